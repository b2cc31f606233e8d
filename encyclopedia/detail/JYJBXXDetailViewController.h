#pragma once
// The page of one gene disease: its name as the title, the sections 检测说明, 基因与疾病的关系
// (the relation cards) and 健康建议 (JYJBXXDetailView), and the collect-and-share bar at the
// foot. The gene browser and the collected entries set the entry's number and name (the
// collected entries also themselves as the collect delegate) and push the page.
//
// Without a number the page asks for nothing and stays empty under its title. Otherwise
// it shows "正在努力加载" and asks for the record with the member's number, so the record
// tells whether the member has collected it. A reply without the record builds the page
// empty (29-space sections, no cards, not collected); a failed request, or a reply that
// cannot be read, shows "网络不给力" and leaves the page empty.
//
// Collecting and sharing are those of every entry page (EncyDetailViewController).
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailView.h"
#include "platform/core/WeakHandles.h"

class JYJBXXDetailViewController : public EncyDetailViewController {
public:
    static constexpr const char* kCollectType = "0";
    static constexpr const char* kShareType = "2";

    JYJBXXDetailViewController();
    std::string className() const override { return "JYJBXXDetailViewController"; }

    const std::optional<std::string>& JYJBBH() const { return JYJBBH_; }
    void setJYJBBH(std::optional<std::string> v) { JYJBBH_ = std::move(v); }
    const std::optional<std::string>& JYJBMC() const { return JYJBMC_; }
    void setJYJBMC(std::optional<std::string> v) { JYJBMC_ = std::move(v); }

    JYJBXXDetailView* detailView() const { return detailView_.get(); }

private:
    void buildViews() override;
    std::optional<std::string> entryNumber() const override { return JYJBBH_; }
    void showRecord(const GeneDiseaseDetail& record);

    std::optional<std::string> JYJBBH_, JYJBMC_;
    std::shared_ptr<JYJBXXDetailView> detailView_;
    pf::WeakHandles handles_{this};
};
