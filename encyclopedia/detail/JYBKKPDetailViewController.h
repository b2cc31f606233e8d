#pragma once
// The page of one gene popular-science article, always titled "基因百科": the article's
// title line and its parts as openable sections (JYBKKPDetailView), and the
// collect-and-share bar at the foot. The gene browser and the collected entries set the
// article's number and title (the collected entries also themselves as the collect
// delegate) and push the page.
//
// Without a number the page asks for nothing and stays empty under its title. Otherwise
// it shows "正在努力加载" and asks for the article's parts with the member's number; whether
// the member has collected it is the reply's own IsSC (beside the parts, not in them). A
// reply without parts builds the title line alone; a failed request, or a reply that
// cannot be read, shows "网络不给力" and leaves the page empty.
//
// Collecting and sharing are those of every entry page (EncyDetailViewController).
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailView.h"
#include "platform/core/WeakHandles.h"

class JYBKKPDetailViewController : public EncyDetailViewController {
public:
    static constexpr const char* kCollectType = "5";
    static constexpr const char* kShareType = "0";

    JYBKKPDetailViewController();
    std::string className() const override { return "JYBKKPDetailViewController"; }

    const std::optional<std::string>& JYKPBH() const { return JYKPBH_; }
    void setJYKPBH(std::optional<std::string> v) { JYKPBH_ = std::move(v); }
    const std::optional<std::string>& JYKPMC() const { return JYKPMC_; }
    void setJYKPMC(std::optional<std::string> v) { JYKPMC_ = std::move(v); }

    JYBKKPDetailView* detailView() const { return detailView_.get(); }

private:
    void buildViews() override;
    std::optional<std::string> entryNumber() const override { return JYKPBH_; }
    void showArticle(const GeneArticle& article);

    std::optional<std::string> JYKPBH_, JYKPMC_;
    std::shared_ptr<JYBKKPDetailView> detailView_;
    pf::WeakHandles handles_{this};
};
