/*
 * Edits the message in a text view, where a face stands as its name in brackets, and turns names
 * back into codes only when the text goes to the delegate. Typing, face taps, deletion and
 * clearing all end by refreshing the placeholder and the send button from the field's text. The
 * two panels are made on the first tap of either panel button and then kept, and their shown flags
 * change only as an animation completes. The delegate is told of a panel's opening after its
 * animation but of its closing inside it.
 */
#include "chat/IMInputFunctionView.h"

#include <filesystem>

#include "records/IMEmojiConvertor.h"
#include "foundation/SafeFileName.h"
#include "foundation/ui/SmallWidgets.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/AppHome.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/Toast.h"

namespace {

const pf::Color kInputFunctionBackground = pf::Color::rgb(238, 239, 243);
const pf::Color kSendBlue = pf::Color::rgb(38, 173, 223);
pf::Color lightGray(double alpha) {
    pf::Color c = pf::Color::lightGray();
    c.a = alpha;
    return c;
}

// The text without every run of three spaces, from the start, runs not overlapping.
std::string withoutTripleSpaces(std::string text) {
    // The search resumes where the run was cut, so a longer run loses threes until fewer than
    // three spaces remain: seven spaces become one, six become none.
    for (std::size_t at = text.find("   "); at != std::string::npos; at = text.find("   ", at)) text.erase(at, 3);
    return text;
}

}  // namespace

IMPictureChooseView::IMPictureChooseView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(kInputFunctionBackground);
    configChildView();
}

// Both tiles sit in one row, at x 35 and 115, since i / 2 is 0 for each. The order of the two
// arrays matters: the tag is kAlbumTag + i, so the second entry must be the camera for its tag to
// equal kCameraTag.
void IMPictureChooseView::configChildView() {
    const char* const images[] = {"tupian", "paizhao"};
    const char* const texts[] = {"图片", "拍照"};
    for (int i = 0; i < 2; ++i) {
        auto tile = std::make_shared<BtnImageView>(pf::Rect(35 + (i % 2) * 80, 20 + (i / 2) * 100, 45, 80));
        tile->addUpOriginImage(pf::Image::imageNamed(images[i]), 5, pf::Font::systemFont(18), pf::Color::darkGray(),
                               texts[i]);
        tile->setTag(kAlbumTag + i);
        tile->setUserInteractionEnabled(true);
        const int tag = kAlbumTag + i;
        tile->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this, tag](pf::GestureRecognizer&) {
            if (delegate_) delegate_->IMPictureChooseViewClicked(*this, tag);
        }));
        addSubview(tile);
    }
}

// Positions mix the screen's width with the frame's height, so the bar is meant to span the
// screen. With a height of 50 and a width of 375, the round-cornered buttons are 30 high, and the
// text view starts at x 40 and is 230 wide, ending 5 before the face button at 275.
IMInputFunctionView::IMInputFunctionView(pf::Rect frame) : pf::View(frame) {
    const double W = pf::Screen::main().size().width;
    const double H = frame.size.height;
    setBackgroundColor(kInputFunctionBackground);
    layer().setBorderWidth(1);
    layer().setBorderColor(lightGray(0.3));

    addPic_ = std::make_shared<pf::Button>(pf::Rect(5, 10, H - 20, H - 20));
    addPic_->setImage(pf::Image::imageNamed("jiahao"), pf::ControlState::Normal);
    addPic_->addTarget(this, [this](pf::Control&) { choosePictures(); }, pf::ControlEvents::TouchUpInside);
    addSubview(addPic_);

    emoji_ = std::make_shared<pf::Button>(pf::Rect(W - 100, 10, H - 20, H - 20));
    emoji_->setImage(pf::Image::imageNamed("xiaolian"), pf::ControlState::Normal);
    emoji_->layer().setCornerRadius(3);
    emoji_->addTarget(this, [this](pf::Control&) { chooseEmoji(); }, pf::ControlEvents::TouchUpInside);
    addSubview(emoji_);

    send_ = std::make_shared<pf::Button>(pf::Rect(W - 60, 10, 55, H - 20));
    send_->setTitle(std::string("发送"), pf::ControlState::Normal);
    send_->titleLabel()->setFont(pf::Font::systemFont(12));
    send_->layer().setCornerRadius(3);
    send_->addTarget(this, [this](pf::Control&) { sendMessage(); }, pf::ControlEvents::TouchUpInside);
    addSubview(send_);

    const double x = 5 + (H - 20) + 5;
    text_ = std::make_shared<pf::TextView>(pf::Rect(x, 5, (W - 100) - 5 - x, 40));
    text_->setFont(pf::Font::systemFont(15));
    text_->layer().setCornerRadius(4);
    text_->layer().setBorderWidth(1);
    text_->layer().setBorderColor(lightGray(0.4));
    text_->setDelegate(this);
    text_->setTextLimit(typed_limits::kMessage);
    addSubview(text_);
    placeholder_ = std::make_shared<pf::Label>(pf::Rect(5, 0, 150, 35));
    placeholder_->setText("请输入您要咨询的内容");
    placeholder_->setFont(pf::Font::systemFont(15));
    placeholder_->setTextColor(lightGray(0.8));
    text_->addSubview(placeholder_);

    auto line = std::make_shared<pf::View>(pf::Rect(0, 5 + 40 + 5, W, 1));
    line->setBackgroundColor(lightGray(0.3));
    addSubview(line);
    changeSendBtnState(false);
}

// The text view and the panels are shared objects that someone else may still hold, so they must
// drop their plain pointers to this bar before it goes. The panels may never have been made.
IMInputFunctionView::~IMInputFunctionView() {
    text_->setDelegate(nullptr);
    if (faces_) faces_->setDelegate(nullptr);
    if (pictures_) pictures_->setDelegate(nullptr);
}

void IMInputFunctionView::changeSendBtnState(bool enabled) {
    send_->setEnabled(enabled);
    send_->setUserInteractionEnabled(enabled);
    send_->setBackgroundColor(enabled ? kSendBlue : pf::Color::lightGray());
    // The title colour is set for both control states, so it follows the enabled argument alone.
    send_->setTitleColor(enabled ? pf::Color::whiteColor() : pf::Color::darkGray(), pf::ControlState::Normal);
    send_->setTitleColor(enabled ? pf::Color::whiteColor() : pf::Color::darkGray(), pf::ControlState::Disabled);
}

void IMInputFunctionView::updatePlaceholder() { placeholder_->setHidden(!text_->text().empty()); }

// Text set from code goes through here, so that the placeholder and the button follow it just as
// textViewDidChange makes them follow typing.
void IMInputFunctionView::showText(std::string text) {
    text_->setText(std::move(text));
    updatePlaceholder();
    changeSendBtnState(!text_->text().empty());
}

void IMInputFunctionView::clearText() { showText(std::string()); }

void IMInputFunctionView::textViewDidChange(pf::TextView&) {
    updatePlaceholder();
    changeSendBtnState(!text_->text().empty());
}

// Must run before openPanel or closePanels, which use both panels without a null check. A panel
// that exists is kept, along with its state.
void IMInputFunctionView::makePanels() {
    const double W = pf::Screen::main().size().width;
    if (!pictures_) {
        pictures_ = std::make_shared<IMPictureChooseView>(pf::Rect(0, kPanelTop, W, kPanelHeight));
        pictures_->setDelegate(this);
        addSubview(pictures_);
    }
    if (!faces_) {
        faces_ = std::make_shared<IMEmojiChooseView>(pf::Rect(0, kPanelTop, W, kPanelHeight));
        faces_->setDelegate(this);
        addSubview(faces_);
    }
}

// Lowers both panels, not just the open one: after a switch from one to the other, the first is
// still raised behind the second. The owner's layout changes made in tell are animated together
// with the panels.
void IMInputFunctionView::closePanels(std::function<void()> tell, std::function<void()> closed) {
    pf::View::animate(kAnimation, [this, tell] {
        for (pf::View* v : {static_cast<pf::View*>(pictures_.get()), static_cast<pf::View*>(faces_.get())}) {
            pf::Rect f = v->frame();
            f.origin.y = kPanelTop;
            v->setFrame(f);
        }
        tell();
    }, [closed](bool) { closed(); });
}

// The jump back to 249 happens outside the animation, so the panel rises from its resting place
// even if it was left raised behind the other. It stops at 249 - 195 = 54, just under the dividing
// line at 50. The references stay valid because the bar owns both panels.
void IMInputFunctionView::openPanel(pf::View& panel, pf::View& other, std::function<void()> opened) {
    pf::Rect f = panel.frame();
    f.origin.y = kPanelTop;
    panel.setFrame(f);
    pf::View::animate(kAnimation, [this, &panel, &other] {
        sendSubviewToBack(&other);
        pf::Rect up = panel.frame();
        up.origin.y = kPanelTop - kPanelRise;
        panel.setFrame(up);
    }, [opened](bool) { opened(); });
}

void IMInputFunctionView::choosePictures() {
    makePanels();
    if (picturesShown_) {
        closePanels([this] {
            if (delegate_) delegate_->shouldShowPictures(*this, *pictures_, false);
        }, [this] { picturesShown_ = false; });
        return;
    }
    // Switching straight from the faces skips their closing branch, so the face button gets its
    // closed picture back here.
    if (facesShown_) emoji_->setImage(pf::Image::imageNamed("xiaolian"), pf::ControlState::Normal);
    // Both flags are written together, so after a switch only one panel counts as shown, although
    // the other was never lowered.
    openPanel(*pictures_, *faces_, [this] {
        if (delegate_) delegate_->shouldShowPictures(*this, *pictures_, true);
        picturesShown_ = true;
        facesShown_ = false;
    });
}

void IMInputFunctionView::chooseEmoji() {
    makePanels();
    if (facesShown_) {
        emoji_->setImage(pf::Image::imageNamed("xiaolian"), pf::ControlState::Normal);
        closePanels([this] {
            if (delegate_) delegate_->shouldShowEmoji(*this, *faces_, false);
        }, [this] { facesShown_ = false; });
        return;
    }
    emoji_->setImage(pf::Image::imageNamed("jianpan"), pf::ControlState::Normal);
    openPanel(*faces_, *pictures_, [this] {
        if (delegate_) delegate_->shouldShowEmoji(*this, *faces_, true);
        facesShown_ = true;
        picturesShown_ = false;
    });
}

void IMInputFunctionView::IMPictureChooseViewClicked(IMPictureChooseView&, int tag) {
    if (delegate_) delegate_->viewTag(*this, tag);
}

void IMInputFunctionView::IMEmojiChooseViewClicked(IMEmojiChooseView&, const std::string& code) {
    // A code the convertor doesn't know adds nothing, and the text is then shown again unchanged.
    const auto name = IMEmojiConvertor::sharedEmojiConvertor().emojiTextToEmojiNameString(code);
    std::string next = text_->text() + name.value_or("");
    // A face goes in whole, or not at all once the message would pass its limit.
    if (const auto& limit = text_->textLimit(); limit && !limit->admits(next)) return;
    showText(std::move(next));
    // The caret position is counted in UTF-16 units while the string holds UTF-8 bytes, so the
    // length has to be converted. The text is read from the field again because next was moved
    // away.
    const pf::Rect caret = text_->caretRectForPosition(pf::Text::utf16Length(text_->text()));
    text_->scrollRectToVisible(caret, false);
}

void IMInputFunctionView::deleteSelectedEmojiString(const std::string*) {
    std::string text = text_->text();
    const auto open = text.rfind('[');
    // A closing bracket at the very end means a face name, removed back to the last opening
    // bracket: "hi[ab]" becomes "hi". Without an opening bracket, the "]" is deleted like an
    // ordinary character.
    if (!text.empty() && text.back() == ']' && open != std::string::npos) {
        text.erase(open);
    } else if (!text.empty()) {
        // The last character (a face name without its "[" too): one UTF-16 unit, or the
        // whole of a character outside the basic plane, never half of one.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // UTF-8 continuation bytes were stepped over, so end is at the character's first byte:
        // with a three-byte character ending a five-byte text, end goes from 4 to 2 and two bytes
        // stay.
        text.erase(end);
    }
    showText(std::move(text));
}

void IMInputFunctionView::sendMessage() {
    const std::string& text = text_->text();
    // Text that is empty or only spaces stops here with a toast, shown if the screen still exists,
    // and the delegate isn't called.
    if (text.empty() || text.find_first_not_of(' ') == std::string::npos) {
        if (auto screen = superVC_.lock(); screen && screen->view())
            pf::Toast::makeToast(*screen->view(), "不能发送空白内容", 2, pf::ToastPosition::Center);
        return;
    }
    // The outgoing text is a separate string, so the delegate may call clearText while handling
    // it. The field isn't emptied here; that is left to the owner.
    const std::string out =
        IMEmojiConvertor::sharedEmojiConvertor().getCustomEmojTextFromNameString(withoutTripleSpaces(text));
    if (delegate_) delegate_->sendMessage(*this, out);
}

std::shared_ptr<pf::Image> IMUpdateImgTool::imageWithImageSimple(const std::shared_ptr<pf::Image>& image,
                                                                 pf::Size size) {
    // A width of zero would divide by zero below, so such an image is returned as it is. Otherwise
    // the ratio is kept: 400 × 300 redrawn to width 200 becomes 200 × 150, at the screen's scale.
    if (!image || image->size().width <= 0) return image;
    const double height = image->size().height * size.width / image->size().width;
    pf::ImageContext context(pf::Size{size.width, height}, false, pf::Screen::main().scale());
    context.context().drawImage(*image, pf::Rect(0, 0, size.width, height));
    return context.image();
}

std::string IMUpdateImgTool::saveImage(const std::shared_ptr<pf::Image>& image, const std::string& name) {
    if (!image) return {};
    auto data = image->pngData();
    if (!data) data = image->jpegData(1.0);
    const auto path = SafeFileName::pathInFolder(pf::AppHome::caches(), name);
    if (!data || !path) return {};
    std::error_code ec;
    // The error code keeps this call from throwing. A folder that couldn't be made shows up as a
    // failed write, which returns the empty string.
    std::filesystem::create_directories(pf::AppHome::caches(), ec);
    const std::string_view bytes(reinterpret_cast<const char*>(data->data()), data->size());
    return pf::AppHome::writeFileAtomically(*path, bytes) ? path->string() : std::string();
}

std::string IMUpdateImgTool::generateNameString() {
    // The cast drops the fraction of a millisecond, so the name has digits only before its
    // extension. Two calls within the same millisecond give the same name.
    return std::to_string(static_cast<long long>(pf::Date::now().timeIntervalSince1970() * 1000.0)) + ".jpg";
}
