#pragma once
// The page of one disease: its name as the title, the header block and eight openable
// sections (JBBKDetailView), and the collect-and-share bar at the foot. Every opener (the
// disease browser, the server search, a category's list, the collected entries) sets the
// disease's number and name and pushes the page.
//
// Without a number the page asks for nothing and stays empty under its title. Otherwise
// it shows "正在努力加载" and asks for the disease's record with the member's number, so
// the record tells whether the member has collected it. A reply without the record builds
// the page empty (no name, 29-space sections, not collected); a failed request, or a reply
// that cannot be read, shows "网络不给力" and leaves the page empty.
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/JBBKDetailView.h"
#include "platform/core/WeakHandles.h"

class JBBKDetailViewController : public EncyDetailViewController {
public:
    static constexpr const char* kCollectType = "1";
    static constexpr const char* kShareType = "3";

    JBBKDetailViewController();
    std::string className() const override { return "JBBKDetailViewController"; }

    const std::optional<std::string>& JBBH() const { return JBBH_; }
    void setJBBH(std::optional<std::string> v) { JBBH_ = std::move(v); }
    const std::optional<std::string>& JBMC() const { return JBMC_; }
    void setJBMC(std::optional<std::string> v) { JBMC_ = std::move(v); }

    JBBKDetailView* detailView() const { return detailView_.get(); }

private:
    void buildViews() override;
    std::optional<std::string> entryNumber() const override { return JBBH_; }
    void showRecord(const DiseaseDetail& record);

    std::optional<std::string> JBBH_, JBMC_;
    std::shared_ptr<JBBKDetailView> detailView_;
    pf::WeakHandles handles_{this};
};
