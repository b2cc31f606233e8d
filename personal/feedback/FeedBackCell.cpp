/*
 * Builds one feedback row with the views for both sides of the conversation and fills it from a
 * FeedBackCellFrame. The constructor creates the views once and fetches the member's photo;
 * setFbCellFrame then runs for each record shown, placing the views and setting their texts. As
 * rows are reused, it sets each frame, text and hidden state again, so nothing of the former
 * record stays.
 */
#include "personal/feedback/FeedBackCell.h"

#include "foundation/SignedInMember.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
// Half of 56: a picture framed 56 by 56 becomes a full circle.
constexpr double kPictureRadius = 28;
constexpr const char* kDefaultPhoto = "memListDefault";
// The operator's picture: the application's icon.
constexpr const char* kOperatorPicture = "icon";

std::shared_ptr<pf::ImageView> roundPicture() {
    auto view = std::make_shared<pf::ImageView>();
    view->layer().setCornerRadius(kPictureRadius);
    // Without clipping, the picture would be drawn past the rounded corners.
    view->setClipsToBounds(true);
    return view;
}

// A bubble that takes touches, holding its three slices.
std::shared_ptr<pf::ImageView> bubble(const char* top, const char* middle, const char* bottom,
                                      std::shared_ptr<pf::ImageView>& slice1, std::shared_ptr<pf::ImageView>& slice2,
                                      std::shared_ptr<pf::ImageView>& slice3) {
    auto view = std::make_shared<pf::ImageView>();
    view->setUserInteractionEnabled(true);
    // The slices go back through the references so that setFbCellFrame can place each one. As
    // subviews of the bubble they take frames measured from its corner, and they hide along with
    // it.
    slice1 = std::make_shared<pf::ImageView>(pf::Image::imageNamed(top));
    slice2 = std::make_shared<pf::ImageView>(pf::Image::imageNamed(middle));
    slice3 = std::make_shared<pf::ImageView>(pf::Image::imageNamed(bottom));
    for (const auto& slice : {slice1, slice2, slice3}) view->addSubview(slice);
    return view;
}

std::shared_ptr<FeedbackLabel> bubbleText() {
    auto label = std::make_shared<FeedbackLabel>();
    // 0 means no limit, so a long text wraps over as many lines as it needs.
    label->setNumberOfLines(0);
    // The font comes from FeedBackCellFrame, which also supplies the label's frame; another font
    // here could make the text outgrow that frame.
    label->setFont(FeedBackCellFrame::textFont());
    label->setLineBreakMode(pf::LineBreakMode::WordWrap);
    label->setBackgroundColor(pf::Color::clear());
    return label;
}
}  // namespace

FeedBackCell::FeedBackCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::clear());
    userImageView_ = roundPicture();
    userBackImageView_ = bubble("feedBackUseImage1.png", "feedBackUseImage2.png", "feedBackUseImage3.png", userView1_,
                                userView2_, userView3_);
    userTextLabel_ = bubbleText();
    sysImageView_ = roundPicture();
    sysImageView_->setImage(pf::Image::imageNamed(kOperatorPicture));
    sysBackImageView_ = bubble("feedBackSysImage1.png", "feedBackSysImage2.png", "feedBackSysImage3.png", sysView1_,
                               sysView2_, sysView3_);
    sysTextLabel_ = bubbleText();
    // The order is the drawing order: each text comes after its bubble and lies over it. The texts
    // belong to the row, not to the bubble, so their frames are measured in the row.
    for (const std::shared_ptr<pf::View>& view :
         std::initializer_list<std::shared_ptr<pf::View>>{userImageView_, userBackImageView_, userTextLabel_,
                                                          sysImageView_, sysBackImageView_, sysTextLabel_})
        contentView()->addSubview(view);
    // Needs userImageView_, so it follows the building. setFbCellFrame does not repeat it: a
    // reused row keeps its photo until this is called again.
    getPersonalPhotoImage();
}

void FeedBackCell::getPersonalPhotoImage() {
    auto placeholder = pf::Image::imageNamed(kDefaultPhoto);
    // Set before the address is looked at, so that a member without a portrait still gets a
    // picture.
    userImageView_->setImage(placeholder);
    const std::string address = SignedInMember::stored().portrait.value_or("");
    // Escaping lets an address with spaces or Chinese characters be requested; a space, for
    // example, becomes %20.
    if (!address.empty()) pf::ImageDownloader::setImage(*userImageView_, pf::Text::percentEscape(address), placeholder);
}

void FeedBackCell::setFbCellFrame(const FeedBackCellFrame& frame) {
    userImageView_->setFrame(frame.userImageViewF());
    userBackImageView_->setFrame(frame.userBackImageViewF());
    userView1_->setFrame(frame.userView1F());
    userView2_->setFrame(frame.userView2F());
    userView3_->setFrame(frame.userView3F());
    userTextLabel_->setFrame(frame.userTextLabelF());
    sysImageView_->setFrame(frame.sysImageViewF());
    sysBackImageView_->setFrame(frame.sysBackImageViewF());
    sysView1_->setFrame(frame.sysView1F());
    sysView2_->setFrame(frame.sysView2F());
    sysView3_->setFrame(frame.sysView3F());
    sysTextLabel_->setFrame(frame.sysTextLabelF());

    const FeedBackModel& model = frame.modelFeedback();
    // An absent text becomes an empty one, which also clears what a reused row showed before.
    userTextLabel_->setText(model.FKNR.value_or(""));
    const bool replied = model.hasReply();
    // Reading HFNR relies on hasReply() being true only when HFNR holds a value.
    sysTextLabel_->setText(replied ? *model.HFNR : std::string());
    // Hidden is set both ways, so a row reused for a record with a reply shows these views again.
    // The casts give the list one common type, since it mixes pictures and a label.
    for (pf::View* view : {static_cast<pf::View*>(sysImageView_.get()), static_cast<pf::View*>(sysBackImageView_.get()),
                           static_cast<pf::View*>(sysTextLabel_.get())})
        view->setHidden(!replied);
}
