/*
 * Collects ticked tags and a written reason in form_, which alone decides whether anything may be
 * sent and what. The pre-fill values are read once, in buildViews, so they must be set before the
 * view is built. A tile tap flips its flag in form_ and render repaints the tiles from the flags,
 * while the text view's callbacks copy the typed text back. str3_ holds the reason as of the last
 * finished edit, and form_.text the current one. evaluate checks the form, the sign-in and the
 * doctor's number in that order, then sends and handles the result in the same call.
 */
#include "consultation/UserStarViewController.h"

#include "doors/AccountDoors.h"
#include "consultation/ConsultedDoctorCalls.h"
#include "consultation/DoctorCalls.h"
#include "consultation/OBUserStarView.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/UIView_KView_expend.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"

const std::array<RecommendForm::Tag, 4> RecommendForm::kTags = {{
    {"001", "声音最美", "userStar_1.png"},
    {"002", "服务最好", "userStar_2.png"},
    {"003", "医德最高", "userStar_3.png"},
    {"004", "医术一流", "userStar_4.png"},
}};

namespace {

constexpr const char* kChosenImage = "userStar_Yes.png";
constexpr const char* kUnchosenImage = "userStar_No.png";
constexpr int kFirstTileTag = 2001;
constexpr double kTileWidth = 140, kTileHeight = 50, kTileLeft = 10, kFirstRowY = 80, kRowGap = 20;
constexpr double kReasonTop = 220, kReasonHeight = 145, kReasonInset = 5;
constexpr double kEditingY = -150, kSlideSeconds = 0.3;
const pf::Color kBackground = pf::Color::rgb(238, 239, 243);

// Keeps empty parts: "002,003" gives two parts, "002," gives "002" and "", and an empty text gives
// one empty part.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(by, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// Only switches tags on; it clears none. Codes must match exactly, so empty parts and unknown
// codes are passed over, and so is a code with a space before it.
void RecommendForm::preselect(const std::string& codes) {
    for (const auto& code : split(codes, ','))
        for (std::size_t i = 0; i < kTags.size(); ++i)
            if (code == kTags[i].code) chosen[i] = true;
}

// A tag alone is enough, since the untouched placeholder counts as no reason and is itself far
// below the limit. Characters outside the basic plane count as two units: 50 such emoji make 100
// and pass, 51 make 102 and are refused.
std::optional<std::string> RecommendForm::refusal() const {
    const bool anyTag = chosen[0] || chosen[1] || chosen[2] || chosen[3];
    if (!anyTag && reasonEmpty()) return std::string("请选择推荐理由");
    if (pf::Text::utf16Length(text) > kMaxReason) return std::string("不能超过100个字");
    return std::nullopt;
}

// A written reason replaces the titles altogether; the ticks then reach the server only through
// PJXM. With no reason and the second and third tags chosen the result is "服务最好 医德最高 ", trailing
// space included.
std::string RecommendForm::PJNR() const {
    if (!reasonEmpty()) return text;
    std::string out;
    for (std::size_t i = 0; i < kTags.size(); ++i)
        if (chosen[i]) out += std::string(kTags[i].title) + " ";
    return out;
}

// The first and third tags give "001,003"; no tag gives an empty string, which refusal allows when
// a reason is written.
std::string RecommendForm::PJXM() const {
    std::string out;
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        if (!chosen[i]) continue;
        if (!out.empty()) out += ",";
        out += kTags[i].code;
    }
    return out;
}

UserStarViewController::UserStarViewController() : BasesViewController(ScreenBar{"推荐"}) {}

void UserStarViewController::buildViews() {
    auto root = view();
    root->setBackgroundColor(kBackground);
    const double w = root->bounds().size.width;

    // Covers the whole view but is added first, so it lies under the tiles and the reason view and
    // gets only the touches that miss them.
    auto closer = std::make_shared<pf::Control>(root->bounds());
    closer->setBackgroundColor(pf::Color::clear());
    closer->addTarget(this, [this](pf::Control&) { ClickCloseTextViewKeyboard(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(closer);

    auto tick = std::make_shared<pf::Button>(pf::Rect(0, 0, 50, 50));
    tick->setImage(pf::Image::imageNamed("z_hook_hot"), pf::ControlState::Normal);
    tick->setImage(pf::Image::imageNamed("z_hook_hot"), pf::ControlState::Highlighted);
    tick->addTarget(this, [this](pf::Control&) { evaluate(); }, pf::ControlEvents::TouchUpInside);
    auto space = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FixedSpace);
    // A negative width pulls the tick 10 points nearer the screen's edge.
    space->setWidth(-10);
    navigationItem().setRightBarButtonItems({space, pf::BarButtonItem::withCustomView(tick)});

    form_.preselect(myPJXM_);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // Even tiles hug the left margin, odd ones the right, and the whole-number i / 2 is the
        // row. At w = 320 the last tile (i = 3) lies at x = 320 - 140 - 10 = 170 and y = 80 + 1 *
        // 70 = 150, ending at 200, above the reason view at 220.
        const double x = i % 2 == 0 ? kTileLeft : w - kTileWidth - kTileLeft;
        const double y = kFirstRowY + double(i / 2) * (kTileHeight + kRowGap);
        auto tile = OBUserStarView::creatWithFrame(pf::Rect(x, y, kTileWidth, kTileHeight), RecommendForm::kTags[i].title,
                                                   kUnchosenImage, RecommendForm::kTags[i].icon);
        tile->setTag(kFirstTileTag + int(i));
        tile->setDelegate(static_cast<OBViewDelegate*>(this));
        root->addSubview(tile);
        tiles_[i] = tile;
    }

    // The placeholder is real text in the view, not a hint drawn over it, which is why reasonEmpty
    // has to compare against it.
    form_.text = str3_.empty() ? RecommendForm::kPlaceholder : str3_;
    textView_ = UIView_KView_expend::getTextViewWithFrame(
        pf::Rect(kReasonInset, kReasonTop, w - 2 * kReasonInset, kReasonHeight), form_.text, pf::Color::black(),
        pf::Color::clear(), true, this, 15);
    textView_->setTextLimit(typed_limits::kRecommendation);
    textView_->layer().setCornerRadius(3);
    textView_->layer().setBorderWidth(2);
    textView_->layer().setBorderColor(pf::Color::whiteColor());
    auto bar = std::make_shared<pf::Toolbar>(pf::Rect(0, 0, pf::Screen::main().size().width, 30));
    bar->setItems({pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FlexibleSpace),
                   pf::BarButtonItem::withTitle("完成", pf::BarButtonItemStyle::Done,
                                                [this](pf::BarButtonItem&) { ClickCloseTextViewKeyboard(); })});
    textView_->setInputAccessoryView(bar);
    root->addSubview(textView_);
}

void UserStarViewController::render() {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setOBTitleCode(form_.chosen[i] ? RecommendForm::kTags[i].code : "");
        tiles_[i]->setCheckImage(form_.chosen[i] ? kChosenImage : kUnchosenImage);
    }
}

void UserStarViewController::OBView_index_model(OBView& view, int, const std::any&) {
    // The tag gives the slot (2001 is 0, 2004 is 3), and the pointer comparison makes sure the
    // view really is the tile in that slot before its flag is flipped.
    const int index = view.tag() - kFirstTileTag;
    if (index < 0 || index >= int(tiles_.size()) || tiles_[std::size_t(index)].get() != &view) return;
    form_.chosen[std::size_t(index)] = !form_.chosen[std::size_t(index)];
    render();
}

// str3_ never receives the placeholder from buildViews, so putting it into the view removes the
// placeholder on a first edit and keeps the earlier reason on a later one.
void UserStarViewController::textViewDidBeginEditing(pf::TextView& textView) {
    form_.text = str3_;
    textView.setText(str3_);
    slideTo(kEditingY);
}

// Followed at every change because the tick can be tapped while the keyboard is still up, before
// str3_ is brought up to date.
void UserStarViewController::textViewDidChange(pf::TextView& textView) { form_.text = textView.text(); }

void UserStarViewController::textViewDidEndEditing(pf::TextView& textView) {
    form_.text = textView.text();
    str3_ = form_.text;
}

void UserStarViewController::ClickCloseTextViewKeyboard() {
    view()->endEditing(true);
    slideTo(0);
}

// y is an absolute position, so repeated calls do not add up. At -150 the reason view's top moves
// from 220 to 70, away from the keyboard.
void UserStarViewController::slideTo(double y) {
    auto root = view();
    pf::View::animate(kSlideSeconds, [root, y] {
        auto frame = root->frame();
        frame.origin.y = y;
        root->setFrame(frame);
    });
}

void UserStarViewController::evaluate() {
    if (auto why = form_.refusal()) return toast(*why);
    const auto member = doctor_calls::signInReplyMember();
    if (!member) {
        view()->endEditing(true);
        return AccountDoors::installed().openSignIn(*this);
    }
    if (str1_.empty()) return toast("暂时无法评价，请稍后再试");
    // The arguments run against the fields' numbering: str2_, the consultation, comes before
    // str1_, the doctor. The call returns the result itself, so nothing below runs until the
    // exchange is over.
    const auto result = consulted_doctor_calls::evaluate(str2_, str1_, form_.PJNR(), *member, form_.PJXM());
    if (result.value()) {
        // The delegate hears of the success before the screen is popped; both the delegate and the
        // navigation controller may be absent.
        if (auto* d = delegate()) d->evaluationSuccess();
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    toast(result.failureText(kNetworkFailureMild));
}

void UserStarViewController::viewWillDisappear(bool animated) {
    BasesViewController::viewWillDisappear(animated);
    auto& defaults = pf::UserDefaults::standard();
    // Set without asking whether a recommendation was sent, so simply going back leaves the mark
    // too.
    defaults.setObject(pf::Value("1"), kReturnToReviewsKey);
    defaults.synchronize();
}
