/*
 * Runs a private chat on one table and one input bar. The history reply and each successful send
 * both end in appendMessage, which decides the time label and stores a row already measured for
 * the screen's width; the table then reloads from cellFrameDatas_ and scrolls to its last row. The
 * person's model has to be set before the views are built, since the title and the history request
 * read it there. Keyboard notifications move the table and the bar together, while the shared
 * keyboard manager is switched off for as long as the screen shows.
 */
#include "community/members/WPGChatVC.h"

#include "screens/CommunityImages.h"
#include "community/circles/ShareData.h"
#include "community/members/MessageCell.h"
#include "community/members/MemberCalls.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/UIImage_Crop.h"
#include "foundation/ui/WPGBaseObject.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/components/KeyboardManager.h"

namespace {
const pf::Color kChatBackground = pf::Color::rgb(235, 235, 235);
constexpr float kMessageSeconds = 0.5f;
// One notification covers the keyboard opening, closing and changing height, so a single handler
// does the whole layout.
constexpr const char* kKeyboardWillChange = "UIKeyboardWillChangeFrameNotification";

void message(const std::string& text) { WPGBaseObject::showHUDTitle(text, "", nullptr, false, kMessageSeconds); }
}  // namespace

// The observer is registered under this pointer in buildViews, so it has to go before the object
// does.
WPGChatVC::~WPGChatVC() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

double WPGChatVC::screenWidth() { return view()->bounds().width(); }

// Compares time texts with the row directly before, whether or not that row shows its own label.
// Times A, A, B, A give shown, hidden, shown, shown. The flag is set before the message moves into
// its row, because the row takes the message and the width together.
void WPGChatVC::appendMessage(std::vector<CellFrameModel>& rows, MessageModel message, double screenWidth) {
    message.showTime = rows.empty() || rows.back().message().time != message.time;
    rows.emplace_back(std::move(message), screenWidth);
}

// The table and the bar are made before the history is requested, because the reply uses
// tableView_ and textField_. The keyboard handler moves both as well, so it is registered last.
void WPGChatVC::buildViews() {
    setBarTitle(caredPesonModel_.nickName());
    loadTableView();
    loadToolBar();
    loadCaredPersonData();
    pf::NotificationCenter::defaultCenter().addObserver(
        this, kKeyboardWillChange, handles_.bind([this](const pf::Notification& n) { keyboardWillChange(n); }));
}

void WPGChatVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // The screen moves its input bar with the keyboard itself.
    auto& keyboard = pf::KeyboardManager::shared();
    // The manager is shared by the whole app, so its state is remembered here and put back in
    // viewWillDisappear rather than simply switched on again.
    keyboardManagerWasOn_ = keyboard.isEnabled();
    keyboard.setEnable(false);
}

void WPGChatVC::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(keyboardManagerWasOn_);
}

void WPGChatVC::loadTableView() {
    auto container = contentView();
    container->setBackgroundColor(kChatBackground);
    const pf::Rect area = container->bounds();
    // The table stops 44 points above the foot of the content area, leaving that strip to the
    // input bar.
    tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, area.width(), area.height() - kInputBarHeight),
                                                 pf::TableViewStyle::Plain);
    tableView_->setBackgroundColor(kChatBackground);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    auto background = std::make_shared<pf::ImageView>(area);
    background->setImage(CommunityImages::named("community_chat_bkg"));
    tableView_->setBackgroundView(background);
    container->addSubview(tableView_);
}

void WPGChatVC::loadToolBar() {
    const double w = view()->bounds().width();
    // The bar's position counts from the top of the content view, so the navigation bar's height
    // comes off the full view's height as well. keyboardWillChange uses the same sum when the
    // keyboard closes.
    const double top = view()->bounds().height() - kInputBarHeight - QRBCustomNavigationViewController::kBarHeight;
    toolBar_ = std::make_shared<pf::ImageView>(pf::Rect(0, top, w, kInputBarHeight));
    toolBar_->setImage(CommunityImages::named("chat_bottom_bg"));
    // The field and the button are subviews of this image view, so it must accept touches for them
    // to receive any.
    toolBar_->setUserInteractionEnabled(true);
    contentView()->addSubview(toolBar_);
    // Field and button are placed from the screen's width: at 320 points the field runs from 5 to
    // 237 and the button from 249.6 to 306.8. Both are 30 high with 7 above and below in the
    // 44-point bar.
    const pf::Rect fieldFrame(5, 7, w - 88, 30);
    auto fieldBack = std::make_shared<pf::ImageView>(fieldFrame);
    fieldBack->setImage(UIImage_ResizeImage::resizeImage("chat_bottom_textfield"));
    toolBar_->addSubview(fieldBack);
    textField_ = std::make_shared<pf::TextField>(fieldFrame);
    textField_->setLeftView(std::make_shared<pf::View>(pf::Rect(0, 0, 8, 30)));
    textField_->setLeftViewMode(pf::TextFieldViewMode::Always);
    textField_->setDelegate(this);
    textField_->setTextLimit(typed_limits::kMessage);
    toolBar_->addSubview(textField_);
    sendButton_ = std::make_shared<pf::Button>(pf::Rect(w - 70.4, 7, 57.2, 30), pf::ButtonType::System);
    sendButton_->setBackgroundColor(pf::Color::whiteColor());
    sendButton_->layer().setCornerRadius(3);
    sendButton_->layer().setMasksToBounds(true);
    sendButton_->layer().setBorderWidth(1);
    sendButton_->layer().setBorderColor(pf::Color::lightGray());
    sendButton_->setTitle("发送", pf::ControlState::Normal);
    sendButton_->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    sendButton_->addTarget(this, [this](pf::Control&) { sendMessage(); }, pf::ControlEvents::TouchUpInside);
    toolBar_->addSubview(sendButton_);
}

void WPGChatVC::loadCaredPersonData() {
    showBusy(BusyText::None, contentView().get());
    member_calls::conversation(
        caredPesonModel_.userID(),
        handles_.bind([this](ServiceResult<std::vector<member_calls::PrivateMessage>> result) {
            // The busy look goes before the result is examined, so a failed load does not leave it
            // standing.
            hideBusy(contentView().get());
            if (!result.value()) return toast(result.failureText());
            // The signed-in user's id goes into each model, as a message's side depends on who
            // sent it.
            const std::string me = ShareData::sharedData().userIdText();
            for (const member_calls::PrivateMessage& item : *result.value())
                appendMessage(cellFrameDatas_, item.model(me), screenWidth());
            tableView_->reloadData();
            scrollToTableViewBottom();
            textField_->setText("");
        }));
}

void WPGChatVC::sendMessage() {
    const std::string typed = textField_->text();
    // Only a field with no characters is stopped here; one holding just spaces is sent.
    if (typed.empty()) return message("内容不能为空");
    sendButton_->setEnabled(false);
    member_calls::sendMessage(
        caredPesonModel_.userID(), pf::Text::percentEscapeKeeping(typed, "-_.~"),
        handles_.bind([this, typed](ServiceResult<member_calls::SentMessage> result) {
            // Comes before every return below, so the button works again after a failure or a
            // refusal too.
            sendButton_->setEnabled(true);
            const member_calls::SentMessage* reply = result.value();
            if (result.transportError()) return message("发送失败");
            // Without a reply the text is empty and cannot equal kSendSuccess, so the next check
            // returns. Past it, reply is never null and may be dereferenced.
            const std::string said = reply ? reply->message : std::string();
            if (said != kSendSuccess) return toast(said.empty() ? "发送失败" : said);
            MessageModel sent;
            if (!reply->pravateInfo.empty()) {
                // When the reply carries several messages, the last one is taken as the one just
                // sent.
                sent = reply->pravateInfo.back().model(ShareData::sharedData().userIdText());
            } else {
                sent.text = typed;
                // appendMessage compares this text to the second, so two rows built here within
                // one second share a label.
                sent.time = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss");
                sent.type = MessageModel::kMine;
            }
            appendMessage(cellFrameDatas_, std::move(sent), screenWidth());
            message("发送成功");
            tableView_->reloadData();
            scrollToTableViewBottom();
            textField_->setText("");
        }));
}

// Works out both frames from the view's height instead of shifting the current ones, so repeated
// notifications do not add up. Without an end frame the layout stays as it is; without a duration
// the change takes no time.
void WPGChatVC::keyboardWillChange(const pf::Notification& n) {
    view()->bringSubviewToFront(navigationView().get());
    const double h = view()->bounds().height(), bar = QRBCustomNavigationViewController::kBarHeight;
    const pf::Value* duration = n.userInfo.get("UIKeyboardAnimationDurationUserInfoKey");
    const auto end = pf::Application::rectFromUserInfo(n.userInfo, "UIKeyboardFrameEndUserInfoKey");
    if (!end) return;
    const pf::Rect keyboard = *end;
    pf::View::animate(duration ? duration->doubleValue() : 0, [this, h, bar, keyboard] {
        pf::Rect table = tableView_->frame();
        pf::Rect input = toolBar_->frame();
        // A keyboard whose top is at or below the view's foot is closed, and the resting layout
        // returns.
        if (keyboard.y() >= h) {
            table.size.height = h - kInputBarHeight - bar;
            input.origin.y = h - kInputBarHeight - bar;
        } else {
            // With a view 568 high, a navigation bar of 64 and a keyboard of 216, the table gets
            // 568 - 44 - 64 - 216 = 244 points and the input bar starts right under it.
            table.size.height = h - kInputBarHeight - bar - keyboard.height();
            input.origin.y = table.maxY();
        }
        tableView_->setFrame(table);
        toolBar_->setFrame(input);
    });
    const double tableHeight = tableView_->frame().height();
    // Shows the last table-height of content: 1000 points of rows in a 244-point table give the
    // stretch from 756 to 1000, so the newest messages stay above the keyboard.
    tableView_->scrollRectToVisible(
        pf::Rect(0, tableView_->contentSize().height - tableHeight, screenWidth(), tableHeight), false);
}

void WPGChatVC::scrollToTableViewBottom() {
    // With no rows the index below would be -1.
    if (cellFrameDatas_.empty()) return;
    tableView_->scrollToRowAtIndexPath(pf::IndexPath::forRow(static_cast<int>(cellFrameDatas_.size()) - 1, 0),
                                       pf::TableViewScrollPosition::Bottom, true);
}

std::shared_ptr<pf::TableViewCell> WPGChatVC::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MessageCell>(tv.dequeueReusableCellWithIdentifier(MessageCell::kReuseIdentifier));
    // An empty reuse queue and a cell of another class both end as null after the cast, and a new
    // cell is made.
    if (!cell) cell = std::make_shared<MessageCell>(pf::TableViewCellStyle::Default, MessageCell::kReuseIdentifier);
    if (path.row >= 0 && path.row < static_cast<int>(cellFrameDatas_.size()))
        cell->setCellFrame(cellFrameDatas_[static_cast<std::size_t>(path.row)]);
    return cell;
}

double WPGChatVC::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    // The row measured itself when it was appended, so this is only a lookup; an index outside the
    // list gets no height.
    if (path.row < 0 || path.row >= static_cast<int>(cellFrameDatas_.size())) return 0;
    return cellFrameDatas_[static_cast<std::size_t>(path.row)].cellHeght();
}

// Rows have no action of their own; a tap on one closes the keyboard.
void WPGChatVC::didSelectRow(pf::TableView&, const pf::IndexPath&) { view()->endEditing(true); }

bool WPGChatVC::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}
