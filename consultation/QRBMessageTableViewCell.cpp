/*
 * Shows one message of a consultation in a reusable row. The constructor builds the views and
 * wires the taps once; setMessageFrame then repaints them from a layout and its message, so it has
 * to overwrite or clear whatever the previous message left behind. The tap handlers capture no
 * message: they read messageFrame_ when the tap comes, so they act on what the row holds at that
 * moment. A picture tap continues past the handler, through a download, into showPicture.
 */
#include "consultation/QRBMessageTableViewCell.h"

#include "consultation/ConsultTexts.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/QRBImageAvatarBrowser.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/BasesViewController.h"
#include "services/NewsListNetWorkService.h"

namespace {

const pf::Color kEvaluateBlue = pf::Color::rgb(0x36, 0x9C, 0xD9);
// Side of the square mark in points; setMessageFrame uses it both to size the mark and to place
// it.
constexpr double kFailedMark = 20;

// The caps are the margins that keep their shape while the middle stretches, so one image fits a
// bubble of any size. A missing image gives null, which leaves the button without a background.
std::shared_ptr<pf::Image> bubble(const char* name, pf::EdgeInsets caps) {
    auto image = pf::Image::imageNamed(name);
    return image ? image->resizableImage(caps, pf::Image::ResizingMode::Stretch) : nullptr;
}

}  // namespace

QRBMessageContentButton::QRBMessageContentButton() : pf::Button(pf::Rect(), pf::ButtonType::Custom) {
    backImageView_ = std::make_shared<pf::ImageView>();
    backImageView_->layer().setCornerRadius(5);
    backImageView_->setClipsToBounds(true);
    backImageView_->setContentMode(pf::ContentMode::AspectFill);
    // The picture lies over the button, so it must let touches through or the button's tap would
    // not fire.
    backImageView_->setUserInteractionEnabled(false);
    addSubview(backImageView_);
}

// Reads the button's title, not the label the reader sees. setMessageFrame therefore has to keep
// the title filled with the message's text even though it is drawn in a clear colour.
void QRBMessageContentButton::copy() { pf::Pasteboard::general().setString(currentTitle().value_or("")); }

QRBMessageTableViewCell::QRBMessageTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::clear());
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);

    labelTime_ = std::make_shared<pf::Label>();
    labelTime_->setTextAlignment(pf::TextAlignment::Center);
    labelTime_->setFont(pf::Font::systemFont(11));
    contentView()->addSubview(labelTime_);

    headBack_ = std::make_shared<pf::View>();
    headBack_->layer().setCornerRadius(22);
    headBack_->setClipsToBounds(true);
    headBack_->setBackgroundColor(pf::Color::gray().withAlpha(0.4));
    contentView()->addSubview(headBack_);
    btnHeadImage_ = std::make_shared<pf::Button>(pf::Rect(), pf::ButtonType::Custom);
    btnHeadImage_->layer().setCornerRadius(20);
    btnHeadImage_->setClipsToBounds(true);
    btnHeadImage_->addTarget(this, handles_.bind([this](pf::Control&) {
        if (auto* d = delegate_.get(); d && messageFrame_ && messageFrame_->message())
            d->headImageDidClick(*this, messageFrame_->message()->from());
    }), pf::ControlEvents::TouchUpInside);
    headBack_->addSubview(btnHeadImage_);

    labelNum_ = std::make_shared<pf::Label>();
    labelNum_->setTextColor(pf::Color::gray());
    labelNum_->setTextAlignment(pf::TextAlignment::Center);
    labelNum_->setFont(pf::Font::systemFont(11));
    contentView()->addSubview(labelNum_);

    btnContent_ = std::make_shared<QRBMessageContentButton>();
    btnContent_->setTitleColor(pf::Color::gray(), pf::ControlState::Normal);
    btnContent_->titleLabel()->setFont(pf::Font::systemFont(14));
    btnContent_->titleLabel()->setNumberOfLines(0);
    btnContent_->titleLabel()->setLineBreakMode(pf::LineBreakMode::WordWrap);
    btnContent_->addTarget(this, handles_.bind([this](pf::Control&) { btnContentClick(); }),
                           pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(btnContent_);

    evaluateButton_ = std::make_shared<pf::Button>(pf::Rect(), pf::ButtonType::System);
    evaluateButton_->addTarget(this, handles_.bind([this](pf::Control&) {
        if (auto* d = delegate_.get()) d->dealEvaluateClick(*this, *evaluateButton_);
    }), pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(evaluateButton_);

    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFont(pf::Font::systemFont(14));
    // The label covers most of the bubble and must leave the touches to the button below it.
    contentLabel_->setUserInteractionEnabled(false);
    // Being a child of the bubble, the label is placed in the bubble's own coordinates, as
    // separateView_ is.
    btnContent_->addSubview(contentLabel_);

    separateView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("DoctorListCellLine.png"));
    btnContent_->addSubview(separateView_);

    failedMark_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("messageSendFailed"));
    // Hidden until setMessageFrame finds a message of the member's that failed.
    failedMark_->setHidden(true);
    contentView()->addSubview(failedMark_);
}

// The frame is stored before it is checked. With no frame or no message the views keep their old
// look, but the avatar and bubble taps do nothing, since both check messageFrame_ again.
void QRBMessageTableViewCell::setMessageFrame(std::shared_ptr<QRBMessageFrame> frame) {
    messageFrame_ = std::move(frame);
    if (!messageFrame_ || !messageFrame_->message()) return;
    const QRBMessageFrame& F = *messageFrame_;
    const QRBMessageObject& M = *F.message();

    // An absent text becomes an empty one, which also wipes the text of the row's previous
    // message.
    labelTime_->setText(M.strTime().value_or(""));
    labelTime_->setFrame(F.timeF);
    labelTime_->setTextColor(pf::Color::whiteColor());
    labelTime_->setBackgroundColor(pf::Color::lightGray());
    labelTime_->layer().setCornerRadius(7);
    labelTime_->setClipsToBounds(true);

    evaluateButton_->setFrame(F.evaluateFrame);
    evaluateButton_->setTitle(M.strEvaluateButton().value_or(""), pf::ControlState::Normal);
    evaluateButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    evaluateButton_->setBackgroundColor(kEvaluateBlue);
    evaluateButton_->layer().setCornerRadius(5);
    evaluateButton_->setClipsToBounds(true);
    separateView_->setFrame(F.separateViewF);

    headBack_->setFrame(F.iconF);
    // headBack_ already carries the position from iconF, so the button starts at its parent's
    // origin.
    btnHeadImage_->setFrame(pf::Rect(0, 0, QRBMessageFrame::kIcon, QRBMessageFrame::kIcon));
    pf::ImageDownloader::setBackgroundImage(*btnHeadImage_, M.strIcon().value_or(""), pf::ControlState::Normal,
                                            pf::Image::imageNamed(M.from() == 1 ? "women.jpg" : "memListDefault"));

    labelNum_->setText(M.strName().value_or(""));
    const pf::Rect n = F.nameF;
    // The name's x tells the side. Beyond 160 it is a right-hand row and the label moves 10 to the
    // left, so 250 becomes 240; otherwise x is fixed at 1 whatever the layout says. Both get a
    // width of 60 and sit 3 lower than nameF.
    labelNum_->setFrame(n.x() > 160 ? pf::Rect(n.x() - 10, n.y() + 3, 60, n.height())
                                    : pf::Rect(1, n.y() + 3, 60, n.height()));

    // Title and picture are reset before the type is looked at, so a row that last showed a
    // picture does not keep it under a text.
    btnContent_->setTitle("", pf::ControlState::Normal);
    btnContent_->backImageView()->setHidden(true);
    btnContent_->setFrame(F.contentF);
    const bool mine = M.from() == 0;
    // Left of the member's bubble, centred on it.
    failedMark_->setHidden(!(mine && M.sendFailed()));
    // With a bubble at x 100 and a vertical middle of 60, the mark lands at x 74 and y 50, leaving
    // a gap of 6 before the bubble.
    failedMark_->setFrame(pf::Rect(F.contentF.x() - kFailedMark - 6, F.contentF.midY() - kFailedMark / 2, kFailedMark,
                                   kFailedMark));
    btnContent_->setIsMyMessage(mine);
    // The wider margin of 25 lies on the right for the member's bubble and on the left for the
    // other side's. An evaluation row keeps 35 free at the bottom for its button. The member's own
    // message is tested first, so showEvaluateButton counts only for the others. A member's bubble
    // of 200 by 100 leaves the label 160 by 70, starting at 15, 15.
    const pf::EdgeInsets insets = mine ? pf::EdgeInsets{15, 15, 15, 25}
                                  : M.showEvaluateButton() ? pf::EdgeInsets{0, 17, 35, 10}
                                                           : pf::EdgeInsets{15, 25, 15, 15};
    btnContent_->setContentEdgeInsets(insets);
    // The title stays set for copy() but must not be drawn, as contentLabel_ shows the same text
    // on top of it.
    btnContent_->setTitleColor(pf::Color::clear(), pf::ControlState::Normal);
    contentLabel_->setTextColor(mine ? pf::Color::whiteColor() : pf::Color::gray());
    contentLabel_->setFrame(pf::Rect(insets.left, insets.top, F.contentF.width() - insets.left - insets.right,
                                     F.contentF.height() - insets.top - insets.bottom));
    contentLabel_->setText("");
    // Stays null for a picture, and setting null below also takes away the bubble image of an
    // earlier text.
    std::shared_ptr<pf::Image> back;
    if (M.type() != 1)
        back = mine ? bubble("chatto_bg_normal", pf::EdgeInsets{35, 10, 10, 22})
                    : bubble("chatfrom_bg_normal", pf::EdgeInsets{35, 22, 10, 10});
    btnContent_->setBackgroundImage(back, pf::ControlState::Normal);
    btnContent_->setBackgroundImage(back, pf::ControlState::Highlighted);

    // Only the on-duty branch sets styled text, so it is cleared here for the others. This comes
    // before the branches because they fill in the new text.
    btnContent_->setAttributedTitle(std::nullopt, pf::ControlState::Normal);
    contentLabel_->setAttributedText(std::nullopt);
    if (M.type() == 1) {
        btnContent_->backImageView()->setHidden(false);
        btnContent_->backImageView()->setImage(M.picture());
        btnContent_->backImageView()->setFrame(pf::Rect(0, 0, F.contentF.width(), F.contentF.height()));
    } else if (M.strContent() == consult_texts::onDutyTip()) {
        // The tip is recognised by its whole content. The label gets two colours, greeting above
        // note, while the title takes the plain content so that copying still works.
        pf::TextAttributes greeting, note;
        greeting.foregroundColor = pf::Color::gray();
        note.foregroundColor = pf::Color::lightGray();
        pf::AttributedString styled(consult_texts::kOnDutyGreeting, greeting);
        styled.append(std::string("\n") + consult_texts::kOnDutyNote, note);
        btnContent_->setTitle(M.strContent().value_or(""), pf::ControlState::Normal);
        contentLabel_->setAttributedText(styled);
    } else {
        btnContent_->setTitle(M.strContent().value_or(""), pf::ControlState::Normal);
        contentLabel_->setText(M.strContent().value_or(""));
    }
}

// Type 0 opens the copy menu and type 1 fetches the picture. Any other type is drawn as text by
// setMessageFrame but does not react to a tap.
void QRBMessageTableViewCell::btnContentClick() {
    if (!messageFrame_ || !messageFrame_->message()) return;
    const QRBMessageObject& M = *messageFrame_->message();
    if (M.type() == 0) {
        auto& menu = pf::MenuController::shared();
        menu.setMenuItems({pf::MenuItem{"复制", handles_.bind([this] { btnContent_->copy(); })}});
        // The button's frame is in contentView's coordinates, so that view has to be named along
        // with it.
        menu.setTargetRect(btnContent_->frame(), contentView());
        menu.setMenuVisible(true, true);
        return;
    }
    if (M.type() != 1) return;
    if (auto* d = delegate_.get())
        if (pf::View* editing = d->editingView()) editing->endEditing(true);
    auto picture = btnContent_->backImageView();
    // The indicator is attached to the picture view itself; showPicture must clear it from the
    // same view.
    pf::ProgressHUD::showHUDAddedTo(*picture, true);
    const std::string address = NewsListNetWorkService::downUploadPicturesHYBH(SignedInAccount::memberNumber(),
                                                                               M.ZXBH(), M.JLXH());
    pf::ImageDownloader::shared().downloadImage(
        address, handles_.bind([this](std::shared_ptr<pf::Image> image) { showPicture(std::move(image)); }));
}

// Runs for a failed download too, so the indicator goes first. A null image leaves the picture
// from the message in place and that one is shown; the toast appears only when there is neither.
// The fetched image is not written to the message, so the next setMessageFrame sets the message's
// own picture again.
void QRBMessageTableViewCell::showPicture(std::shared_ptr<pf::Image> fetched) {
    auto picture = btnContent_->backImageView();
    pf::ProgressHUD::hideAllHUDsForView(*picture, true);
    if (fetched) picture->setImage(fetched);
    if (picture->image()) return QRBImageAvatarBrowser::showImage(picture);
    BaseScreen::toastOver(*this, BaseScreen::kNetworkFailure);
}
