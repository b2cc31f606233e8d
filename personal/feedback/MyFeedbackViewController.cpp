/*
 * Runs a conversation screen: a paged list of feedback rows over an input bar, with a tip page in
 * place of an empty list. The list asks fetchPage() for its pages and reports them to pageShown(),
 * which after page 1 scrolls to the end or puts up the tip page. Sending blocks on the request,
 * then adds a local row without reloading. Input and drag events end in render(), which derives
 * the placeholder's visibility from the text view. buildViews() must run before the other view
 * methods, since the list and the input widgets are created there.
 */
#include "personal/feedback/MyFeedbackViewController.h"

#include <cstdio>
#include <cinttypes>

#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/TypedTextLimits.h"
#include "personal/feedback/FeedBackCell.h"
#include "personal/feedback/FeedbackCalls.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/components/KeyboardManager.h"

namespace {
constexpr const char* kKeyboardWillChange = "UIKeyboardWillChangeFrameNotification";
const pf::Color kTipStrip = pf::Color::rgb(213, 211, 218);
const pf::Color kJoinBackground = pf::Color::rgb(38, 173, 223);
const pf::Color kSendColour{0.13, 0.6, 0.8, 1};
const pf::Color kSendColourPressed{0.8, 0.6, 1.0, 1};
constexpr double kStrip = 4, kTipSide = 20;

// A member number as the stored sign-in record holds it; empty for none or a null marker.
std::string storedMemberNumber() {
    const std::string number = SignedInMember::stored().memberNumber.value_or("");
    // These two strings are how Objective-C prints a nil or a null object, so a stored one counts
    // as no number.
    return number == "(null)" || number == "<null>" ? std::string() : number;
}

// A random identifier in the usual 8-4-4-4-12 form (version 4).
std::string randomIdentifier() {
    std::uint32_t words[4];
    for (auto& w : words) w = pf::Crypto::randomUInt32();
    // The third group's first digit becomes 4, the version: 0x12345678 turns into 0x12344678,
    // printed as 1234-4678.
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;
    // The top two bits become 10, the variant, so the fourth group starts with 8, 9, A or B:
    // 0xFFFFFFFF turns into 0xBFFFFFFF.
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;
    char text[40];
    std::snprintf(text, sizeof text, "%08" PRIX32 "-%04" PRIX32 "-%04" PRIX32 "-%04" PRIX32 "-%04" PRIX32 "%08" PRIX32,
                  words[0], words[1] >> 16, words[1] & 0xFFFFu, words[2] >> 16, words[2] & 0xFFFFu, words[3]);
    return text;
}
}  // namespace

// The observer was added with this object as its key; removing it keeps the centre from holding an
// entry for a screen that is gone.
MyFeedbackViewController::~MyFeedbackViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::string MyFeedbackViewController::installationIdentifier() {
    auto& defaults = pf::UserDefaults::standard();
    // An empty or "(null)" entry counts as none and is replaced. The kept value must stay stable,
    // since feedback sent without a sign-in goes under it.
    if (auto kept = defaults.stringForKey(kInstallationKey); kept && !kept->empty() && *kept != "(null)") return *kept;
    std::string made = randomIdentifier();
    defaults.setObject(pf::Value(made), kInstallationKey);
    return made;
}

std::string MyFeedbackViewController::createModelCodeWithDictionary(const pf::Value& dictionary,
                                                                    const std::string& name) {
    std::string code = "struct " + name + " {\n";
    if (const pf::Dict* dict = dictionary.dict())
        for (const auto& [key, value] : *dict) code += "    std::optional<std::string> " + key + ";\n";
    code += "};\n";
    std::fputs(code.c_str(), stdout);
    return code;
}

// ---- views ----

void MyFeedbackViewController::buildViews() {
    // The resting position, taken before the keyboard can move the content; keyboardWillChange()
    // counts its shifts from here.
    contentTop_ = contentView()->frame().y();
    makeList();
    makeInputBar();
    // The loader answers within the request, so the page handlers can run before load() returns;
    // the views they touch are built by now.
    list_->load();
    pf::NotificationCenter::defaultCenter().addObserver(
        this, kKeyboardWillChange, handles_.bind([this](const pf::Notification& n) { keyboardWillChange(n); }));
}

MyFeedbackViewController::Feedbacks::RowMaker MyFeedbackViewController::rows(std::function<void()> tapped) {
    return Feedbacks::RowMaker{
        .cell = [](pf::TableView& table, const pf::IndexPath&, const FeedBackCellFrame& row) {
            auto cell = std::dynamic_pointer_cast<FeedBackCell>(
                table.dequeueReusableCellWithIdentifier(FeedBackCell::kReuseIdentifier));
            // Nothing to reuse, or a cell of another class, gives a null pointer here, and a new
            // cell is made.
            if (!cell) cell = std::make_shared<FeedBackCell>();
            cell->setFbCellFrame(row);
            return std::shared_ptr<pf::TableViewCell>(cell);
        },
        .height = [](const FeedBackCellFrame& row, int) { return row.cellHeight(); },
        .tap = [tapped = std::move(tapped)](pf::TableView&, const pf::IndexPath&, const FeedBackCellFrame&) {
            if (tapped) tapped();
        }};
}

std::string MyFeedbackViewController::rowKey(const FeedBackCellFrame& row) {
    // A row just sent from this screen has no number, so its key is the empty string.
    return row.modelFeedback().FKBH.value_or("");
}

void MyFeedbackViewController::makeList() {
    const pf::Rect area = contentView()->bounds();
    paged_list::Options options;
    options.pagesGoAbove = true;
    options.pullDown = true;
    options.pullUp = false;
    options.pullDownTitles = {kPullTitle, kReleaseTitle, kLoadingTitle};
    // A pull after a failed first page asks for it again; after that, only a full page has more.
    options.moreWhile = [this](const paged_list::PagingState& s) {
        // With pages of 10, a page that brought 10 rows allows another request and one that
        // brought 7 ends the paging.
        return !firstPageArrived_ || s.lastRowsCame >= static_cast<std::size_t>(kPageSize);
    };
    // The tip page stands in for an empty list; the table shows until then.
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = kNoMore;
    list_ = std::make_shared<Feedbacks>(
        pf::Rect(0, 0, area.width(), area.height() - kInputBarHeight), options,
        [this](int page, ServiceCallback<Feedbacks::Page> answer) { answer(fetchPage(page)); },
        rows([this] {
            view()->endEditing(true);
            render();
        }));
    // Feedback sent since the first page pushes older records onto later pages: a record
    // already shown is not shown twice.
    list_->setRowKey(&MyFeedbackViewController::rowKey);
    list_->setFailureHandler([this](const ServiceResult<Feedbacks::Page>& result) {
        toast(result.failureText(kNetworkFailureMild));
    });
    list_->setPageShownHandler([this](int page, std::size_t added) { pageShown(page, added); });
    // The list's drags end as the text view's do (the placeholder looked at again).
    list_->setScrollObserver(static_cast<pf::TextViewDelegate*>(this));
    pf::TableView& table = list_->table();
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.setBackgroundColor(pf::Color::clear());
    table.setTableFooterView(std::make_shared<pf::View>());
    contentView()->addSubview(list_);
}

void MyFeedbackViewController::makeInputBar() {
    const pf::Rect area = contentView()->bounds();
    inputBar_ = std::make_shared<pf::View>(pf::Rect(0, area.height() - kInputBarHeight, area.width(), kInputBarHeight));
    inputBar_->setBackgroundColor(pf::Color::whiteColor());
    inputBar_->setUserInteractionEnabled(true);
    contentView()->addSubview(inputBar_);

    // On a 375-point width the text view spans 10 to 309 and the 56-point button 309 to 365, which
    // leaves 10 points at the right.
    inputTextView_ = std::make_shared<pf::TextView>(pf::Rect(10, 8, area.width() - 76, 40));
    inputTextView_->layer().setCornerRadius(4);
    inputTextView_->layer().setBorderWidth(1);
    inputTextView_->layer().setBorderColor(pf::Color{0, 0, 0, 0.1});
    inputTextView_->setBackgroundColor(pf::Color::whiteColor());
    inputTextView_->setDelegate(this);
    inputTextView_->setTextLimit(typed_limits::kFeedback);
    inputBar_->addSubview(inputTextView_);

    placeholderImage_ = std::make_shared<pf::ImageView>(pf::Rect(5, 5, 30, 30));
    placeholderImage_->setImage(pf::Image::imageNamed("icon_edit_pencil.png"));
    // As subviews of the text view the pencil and the hint lie over the typing area, so render()
    // must hide them once editing starts.
    inputTextView_->addSubview(placeholderImage_);
    placeholderLabel_ = std::make_shared<pf::Label>(pf::Rect(35, 5, 200, 30));
    placeholderLabel_->setText(kPlaceholder);
    placeholderLabel_->setTextColor(pf::Color{2.0 / 3, 2.0 / 3, 2.0 / 3, 0.8});
    placeholderLabel_->setFont(pf::Font::systemFont(16));
    placeholderLabel_->setBackgroundColor(pf::Color::clear());
    inputTextView_->addSubview(placeholderLabel_);

    sendButton_ = std::make_shared<pf::Button>(pf::Rect(inputTextView_->frame().maxX(), 0, 56, 56));
    sendButton_->setTitle(std::string(kSendTitle), pf::ControlState::Normal);
    sendButton_->setTitleColor(kSendColour, pf::ControlState::Normal);
    sendButton_->setTitleColor(kSendColourPressed, pf::ControlState::Highlighted);
    sendButton_->addTarget(this, [this](pf::Control&) { userSenderMessage(); }, pf::ControlEvents::TouchUpInside);
    inputBar_->addSubview(sendButton_);
}

void MyFeedbackViewController::render() {
    // The placeholder shows while nothing is typed and the text is not being edited.
    const bool placeholder = inputTextView_->text().empty() && !inputTextView_->isEditing();
    placeholderImage_->setHidden(!placeholder);
    placeholderLabel_->setHidden(!placeholder);
}

void MyFeedbackViewController::showTipInformation() {
    // The pointer also serves as the shown flag: a second call adds no second page, and
    // userSenderMessage() resets it.
    if (showInfBackView_) return;
    auto root = contentView();
    const double width = root->bounds().width();
    showInfBackView_ = std::make_shared<pf::View>();
    showInfBackView_->setUserInteractionEnabled(true);
    showInfBackView_->setBackgroundColor(pf::Color::clear());
    root->addSubview(showInfBackView_);
    showInfBackView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.top.equalTo(0);
        make.width.equalTo(width);
        make.height.equalTo(root->bounds().height() - kInputBarHeight);
    });

    // Adds a thin line under the given view, or at the top of the page when there is none. It
    // captures locals by reference, so it must not outlive this method.
    auto strip = [&](const std::shared_ptr<pf::View>& above) {
        auto line = std::make_shared<pf::View>();
        line->setBackgroundColor(kTipStrip);
        showInfBackView_->addSubview(line);
        line->makeConstraints([&](pf::ConstraintMaker& make) {
            make.left.equalTo(0);
            if (above) make.top.equalTo(pf::ViewAttribute::bottom(above));
            else make.top.equalTo(0);
            make.width.equalTo(width);
            make.height.equalTo(kStrip);
        });
        return line;
    };
    auto top = strip(nullptr);

    auto tip = std::make_shared<pf::Label>();
    tip->setText(kTipText);
    tip->setTextColor(pf::Color::darkGray());
    tip->setFont(pf::Font::systemFont(17));
    tip->setNumberOfLines(0);
    showInfBackView_->addSubview(tip);
    // The text is measured at the label's own width, 40 points less than the page, with a height
    // of 1e6 as good as unlimited; the extra 30 points are spare room around it.
    const double tipHeight =
        pf::TextMeasure::boundingRect(kTipText, tip->font(), pf::Size{width - 2 * kTipSide, 1e6}).height + 30;
    tip->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(kTipSide);
        make.width.equalTo(width - 2 * kTipSide);
        make.top.equalTo(pf::ViewAttribute::bottom(top));
        make.height.equalTo(tipHeight);
    });
    auto bottom = strip(tip);

    auto group = std::make_shared<pf::Label>();
    group->setText("悠衡家园官方交流群:" + Configuration::shared().string(ConfigKey::kQQGroupNumber));
    group->setTextAlignment(pf::TextAlignment::Center);
    group->setFont(pf::Font::systemFont(17));
    showInfBackView_->addSubview(group);
    group->makeConstraints([&](pf::ConstraintMaker& make) {
        make.width.equalTo(width);
        make.height.equalTo(50);
        make.centerX.equalTo(0);
        // The centre lies 50 below the strip and the label is 50 high, so it covers 25 to 75 below
        // it.
        make.centerY.equalTo(pf::ViewAttribute::bottom(bottom)).offset(50);
    });

    auto join = std::make_shared<pf::Button>();
    join->setTitle(std::string(kJoinTitle), pf::ControlState::Normal);
    join->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    join->titleLabel()->setFont(pf::Font::boldSystemFont(17));
    join->setBackgroundColor(kJoinBackground);
    join->layer().setCornerRadius(7);
    join->addTarget(this, [this](pf::Control&) { joinQQGroup(); }, pf::ControlEvents::TouchUpInside);
    showInfBackView_->addSubview(join);
    join->makeConstraints([&](pf::ConstraintMaker& make) {
        make.width.equalTo(120);
        make.height.equalTo(40);
        make.centerX.equalTo(0);
        make.centerY.equalTo(pf::ViewAttribute::bottom(group)).offset(30);
    });
    root->layoutIfNeeded();
}

void MyFeedbackViewController::joinQQGroup() { std::puts(kJoinTitle); }

// ---- loading ----

ServiceResult<MyFeedbackViewController::Feedbacks::Page> MyFeedbackViewController::fetchPage(int page) const {
    return feedback_calls::page(installationIdentifier(), storedMemberNumber(), page, kPageSize)
        .map([this](const std::vector<FeedBackModel>& models) {
            Feedbacks::Page read;
            // Rows are laid out here, while the page is read, so the table can ask for heights
            // without measuring text.
            for (const FeedBackModel& model : models) read.rows.push_back(rowOf(model));
            return read;
        });
}

FeedBackCellFrame MyFeedbackViewController::rowOf(FeedBackModel model) const {
    // Takes the content view's width instead of the main screen's, so rows fit the list they are
    // shown in.
    return FeedBackCellFrame(std::move(model), contentView()->bounds().width());
}

void MyFeedbackViewController::pageShown(int page, std::size_t) {
    // Later pages go in above the rows shown, and scrolling would take the reader away from his
    // place.
    if (page != 1) return;
    // Set for an empty page too: from now on moreWhile goes by the size of the last page.
    firstPageArrived_ = true;
    if (!list_->rows().empty()) return scrollTotableViewBottomAnimate(true);
    list_->table().setHidden(true);
    showTipInformation();
}

// ---- sending ----

void MyFeedbackViewController::userSenderMessage() {
    const std::string text = inputTextView_->text();
    // Trimming serves the test alone: a text of blanks is not sent, while " hi " goes out with its
    // blanks.
    if (pf::Text::trimmedView(text).empty()) return;
    view()->endEditing(true);
    const std::string member = storedMemberNumber();
    // Being signed in is not enough: with no stored member number the feedback goes under the
    // installation's identifier.
    const std::string keyId = AccountDoors::installed().isSignedIn() && !member.empty() ? member : installationIdentifier();
    const auto result = feedback_calls::send(keyId, text);
    if (!result.value()) {
        // The typed text stays for another try.
        toast(result.failureText(kNetworkFailureMild));
        return render();
    }
    // The local record holds the text alone. Its empty reply makes hasReply() false, so the row is
    // laid out with just the member's bubble.
    FeedBackModel sent;
    sent.FKNR = text;
    sent.HFNR = std::string();
    list_->table().setHidden(false);
    if (showInfBackView_) {
        showInfBackView_->removeFromSuperview();
        // Clearing the pointer lets showTipInformation() build the page again if it is called
        // later.
        showInfBackView_.reset();
    }
    // The row goes in before the scroll, which aims at the last row the list holds.
    list_->addRow(rowOf(std::move(sent)));
    scrollTotableViewBottomAnimate(true);
    inputTextView_->setText("");
    render();
}

// ---- keyboard, list and input ----

void MyFeedbackViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The screen rides on the keyboard itself.
    auto& keyboard = pf::KeyboardManager::shared();
    // The manager is shared beyond this screen, so its setting is remembered for
    // viewWillDisappear() to restore.
    keyboardManagerWasOn_ = keyboard.isEnabled();
    keyboard.setEnable(false);
}

void MyFeedbackViewController::viewWillDisappear(bool animated) {
    BasesViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(keyboardManagerWasOn_);
}

void MyFeedbackViewController::keyboardWillChange(const pf::Notification& notification) {
    const auto end = pf::Application::rectFromUserInfo(notification.userInfo, "UIKeyboardFrameEndUserInfoKey");
    if (!end) return;
    const pf::Value* duration = notification.userInfo.get("UIKeyboardAnimationDurationUserInfoKey");
    const double height = view()->bounds().height();
    // In a view 667 high, a keyboard whose top ends at 409 gives a shift of -258; one that leaves
    // the screen ends at 667 and gives 0. The minimum keeps the content from moving below its
    // resting place.
    const double shift = std::min(0.0, end->y() - height);
    pf::View::animate(duration ? duration->doubleValue() : 0, [this, shift] {
        pf::Rect frame = contentView()->frame();
        // Counted from the resting position, not from the current frame, so several notifications
        // in a row do not add up.
        frame.origin.y = contentTop_ + shift;
        contentView()->setFrame(frame);
    });
}

void MyFeedbackViewController::scrollTotableViewBottomAnimate(bool animated) {
    // An empty list would give row -1; with 12 rows the target is row 11 of section 0.
    if (list_->rows().empty()) return;
    list_->table().scrollToRowAtIndexPath(pf::IndexPath::forRow(static_cast<int>(list_->rows().size()) - 1, 0),
                                          pf::TableViewScrollPosition::Bottom, animated);
}

void MyFeedbackViewController::touchesBegan(const pf::Touches& touches) {
    // With rows in the list a tap on one closes the keyboard; without them there is none to tap,
    // so a touch on the screen does it.
    if (list_->rows().empty()) view()->endEditing(true);
    BasesViewController::touchesBegan(touches);
}

void MyFeedbackViewController::scrollViewDidEndDragging(pf::ScrollView&, bool) { render(); }

void MyFeedbackViewController::textViewDidBeginEditing(pf::TextView&) {
    render();
    scrollTotableViewBottomAnimate(false);
}

void MyFeedbackViewController::textViewDidEndEditing(pf::TextView&) { render(); }

void MyFeedbackViewController::textViewDidChange(pf::TextView&) { render(); }
