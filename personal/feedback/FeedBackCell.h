#pragma once
// One row of the feedback conversation (reuse identifier "cellID"), placed by its
// FeedBackCellFrame: the member's round photo at the right edge ("memListDefault" until his
// photo has come, and when he has none) with his text in the light-blue bubble, and, when
// the operator has replied, the operator's round picture (the application's icon) at the
// left edge with the reply in the white bubble below. Without a reply the reply's views are
// hidden. Each bubble is three stretched slices (top, middle, bottom). No selection
// highlight; both texts copy with a long press (FeedbackLabel).
#include <memory>
#include <string>

#include "personal/feedback/FeedBackCellFrame.h"
#include "personal/feedback/FeedbackLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

class FeedBackCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cellID";

    FeedBackCell();
    std::string className() const override { return "FeedBackCell"; }

    // Places every view by the frame's rectangles and shows its record's texts.
    void setFbCellFrame(const FeedBackCellFrame& frame);

    // The member's photo from the stored sign-in record's "ZPURL", fetched into the view
    // ("memListDefault" while it loads and without one).
    void getPersonalPhotoImage();

    pf::ImageView& userImageView() const { return *userImageView_; }
    pf::ImageView& userBackImageView() const { return *userBackImageView_; }
    FeedbackLabel& userTextLabel() const { return *userTextLabel_; }
    pf::ImageView& sysImageView() const { return *sysImageView_; }
    pf::ImageView& sysBackImageView() const { return *sysBackImageView_; }
    FeedbackLabel& sysTextLabel() const { return *sysTextLabel_; }

private:
    std::shared_ptr<pf::ImageView> userImageView_, userBackImageView_, userView1_, userView2_, userView3_;
    std::shared_ptr<FeedbackLabel> userTextLabel_;
    std::shared_ptr<pf::ImageView> sysImageView_, sysBackImageView_, sysView1_, sysView2_, sysView3_;
    std::shared_ptr<FeedbackLabel> sysTextLabel_;
};
