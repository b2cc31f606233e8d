#pragma once
// The page of one sport entry, opened with the entry's number, its name as the navigation
// title and (from the collected entries) the list to tell after a collect reply.
//
// Loading shows "正在努力加载" and asks for the sport's record (GetYDXXModel). With a record
// the page shows a white card (picture 140 wide, 名称 and 热量 "RL RLDW/SJ SJDW"), the panel
// 运动说明 with its text, and the collect-and-share bar at the foot (collected kind "4",
// shared kind "6"). A reply without the record leaves the page empty without a message; a
// failed request shows "网络不给力".
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/EncyDetailViewController.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class YDBKDetailViewController : public EncyDetailViewController {
public:
    static constexpr double kCardTop = 70, kCardHeight = 120, kPictureWidth = 140, kTitleBar = 37;

    YDBKDetailViewController();
    std::string className() const override { return "YDBKDetailViewController"; }

    const std::optional<std::string>& YDXXBH() const { return YDXXBH_; }
    void setYDXXBH(std::optional<std::string> v) { YDXXBH_ = std::move(v); }

    // "%@%@/%@%@" of the amounts and units (absent values as empty texts).
    static std::string caloriesText(const SportDetail& record);

    pf::ScrollView* scrollView() const { return scrollView_.get(); }
    pf::Label* nameLabel() const { return name_.get(); }
    pf::Label* caloriesLabel() const { return calories_.get(); }
    pf::Label* explanationLabel() const { return explanation_.get(); }
    pf::ImageView* picture() const { return picture_.get(); }

private:
    void buildViews() override;
    std::optional<std::string> entryNumber() const override { return YDXXBH_; }
    void initSubViewWithModelDic(const SportDetail& record);

    std::optional<std::string> YDXXBH_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::ImageView> picture_;
    std::shared_ptr<pf::Label> name_, calories_, explanation_;
    pf::WeakHandles handles_{this};
};
