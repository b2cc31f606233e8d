#pragma once
// The quoted earlier floor inside a reply row: "N楼 author 发表的" with the author's name
// in blue, how long ago that floor was written at the right, and its text with faces
// below. Its owner sizes it.
#include <memory>

#include "community/circles/CommunityPostModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CommunitySecondView : public pf::View {
public:
    CommunitySecondView();
    std::string className() const override { return "CommunitySecondView"; }

    void loadData(const CommunityPostModel& model);

    const std::shared_ptr<pf::Label>& positionLabel() const { return positionLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> positionLabel_, timeLabel_, contentLabel_;
};
