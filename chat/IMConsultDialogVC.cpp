/*
 * Runs the chat with one doctor: it asks for the consultation number and, once that has come,
 * builds the header, the list and the input bar. Rows reach the list as pages read from the store
 * or as messages announced by notification; a message sent here is announced the same way as an
 * arriving one, so one method adds both. A send's completion finds its row again by message id.
 * Until the number arrives the list and the bar are null, which is why many methods test for them
 * first.
 */
#include "chat/IMConsultDialogVC.h"

#include <algorithm>
#include <filesystem>

#include "doors/AccountDoors.h"
#include "chat/ChatViewImageCell.h"
#include "chat/ChatViewTextCell.h"
#include "chat/ConsultIMCalls.h"
#include "chat/DeviceDelegateHelper.h"
#include "records/IMDialogDataBase.h"
#include "chat/IMGlobalInfo.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/AppHome.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"

namespace {

const pf::Color kConsultDialogBackground = pf::Color::rgb(238, 239, 243);
constexpr double kPanelAnimation = 0.35, kRestAnimation = 0.3, kSlideAnimation = 0.5;
constexpr double kScrollDelay = 0.3, kLoadMoreDelay = 1;
// The longer sides of the two files savePicture writes: a photo of 4000 x 3000 is scaled to 960 x
// 720, its thumbnail to 90 x 67.5.
constexpr double kPictureSide = 960, kThumbnailSide = 90;
// Finds the spinner again inside a reused cell, see cellAt.
constexpr int kSpinnerTag = 100;

// Milliseconds since 1970 from the message's text. A missing, unreadable or overflowing time
// counts as 0, so the time band comparison never throws while the table is being measured.
std::int64_t millis(const pf::ImMessage& m) {
    try {
        return std::stoll(m.timestamp.value_or("0"));
    } catch (...) {
        return 0;
    }
}

std::string consultDialogLastComponent(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void showAlert(std::optional<std::string> title, const std::string& message) {
    auto alert = pf::AlertView::create(std::move(title), message, nullptr, std::string("确定"));
    alert->show();
}

// The size with the longer side `side`, the shape kept.
pf::Size scaledTo(pf::Size size, double side) {
    // A side of zero or less would make the division below meaningless, so such a size becomes a
    // square. Smaller sizes are scaled up too: 480 x 240 with side 960 gives 960 x 480.
    if (size.width <= 0 || size.height <= 0) return pf::Size{side, side};
    if (size.width >= size.height) return pf::Size{side, side * size.height / size.width};
    return pf::Size{side * size.width / size.height, side};
}

// A picture's file name from the moment it is saved.
std::string consultDialogPictureName() { return pf::DateFormatter::formatDate(pf::Date::now(), "yyyyMMddHHmmssSSS") + ".jpg"; }

// False when there is no image, when encoding gives no data or when the write fails; savePicture
// counts on this to tell whether there is a file to send.
bool writeJpeg(const std::shared_ptr<pf::Image>& image, const std::string& path) {
    auto data = image ? image->jpegData(0.5) : std::nullopt;
    if (!data) return false;
    return pf::AppHome::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

}  // namespace

IMConsultDialogVC::IMConsultDialogVC() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {}

// The list, the input bar and the header are shared objects that may live longer than the screen,
// so their plain pointers to it are cleared. A picture shown once is burnt here as well, since no
// later appearance of this screen will do it.
IMConsultDialogVC::~IMConsultDialogVC() {
    burnShownPicture();
    closeDialogue();
    if (list_) list_->setScrollObserver(nullptr);
    if (IFView_) IFView_->setDelegate(nullptr);
    if (doctorInfoView_) doctorInfoView_->setDelegate(nullptr);
}

// Only the background is set up here; the other views wait for opened(), because without a
// consultation number there is no dialogue to show.
void IMConsultDialogVC::buildViews() {
    view()->setBackgroundColor(kConsultDialogBackground);
    contentView()->setBackgroundColor(kConsultDialogBackground);
    generateZXBH();
}

// ---- opening ----

void IMConsultDialogVC::generateZXBH() {
    showBusy(BusyText::LoadingPleaseWait, contentView().get());
    const QRBDoctorQuestionModel none;
    const QRBDoctorQuestionModel& d = doctorModel_ ? *doctorModel_ : none;
    // The doctor's id becomes the session key and the receiver of the messages, so without it, or
    // without a name, the service is not asked. The busy sign is already up at this point and has
    // to be taken down on this path too.
    if (d.dIdStr().value_or("").empty() || d.dNameStr().value_or("").empty()) {
        hideBusy(contentView().get());
        toast(kNetworkFailure);
        return;
    }
    // A reply without its consultation number opened nothing: the member is told.
    consult_im_calls::open(SignedInAccount::memberNumber(), d.dIdStr(),
                           handles_.bind([this](ServiceResult<std::string> result) {
                               hideBusy(contentView().get());
                               if (const std::string* ZXBH = result.value()) return opened(*ZXBH);
                               toast(result.failureText(kNetworkFailure));
                           }));
}

// Relies on generateZXBH having refused a doctor without an id. The order matters: sessionID_ is
// set before trackDialogue publishes it and before the list loads, because readOlderPage selects
// by it. The first load comes last, when the list exists and has its handlers.
void IMConsultDialogVC::opened(const std::string& ZXBH) {
    doctorZXBH_ = ZXBH;
    sessionID_ = doctorModel_->dIdStr().value_or("");
    trackDialogue();
    const pf::Rect c = contentView()->bounds();
    const double W = c.width(), C = c.height();

    IFView_ = std::make_shared<IMInputFunctionView>(pf::Rect(0, C - kInputBarHeight, W, kInputBarHeight));
    IFView_->setDelegate(this);
    IFView_->setSuperVC(std::static_pointer_cast<pf::ViewController>(shared_from_this()));
    contentView()->addSubview(IFView_);

    doctorInfoView_ = std::make_shared<IMDoctorInfoView>(pf::Rect(0, 0, W, kHeaderHeight));
    doctorInfoView_->setSuperVC(std::static_pointer_cast<pf::ViewController>(shared_from_this()));
    doctorInfoView_->setDelegate(this);
    doctorInfoView_->showDoctorInfo(doctorModel_);
    contentView()->addSubview(doctorInfoView_);

    makeList(pf::Rect(0, kHeaderHeight, W, C - kInputBarHeight - kHeaderHeight));
    list_->load();
}

void IMConsultDialogVC::makeList(pf::Rect frame) {
    paged_list::Options options;
    options.firstPage = 0;
    options.pagesGoAbove = true;
    options.pullUp = false;
    // Every page read counts, an empty one too; older ones may be stored while the last was full.
    options.pageCounts = paged_list::PageCounts::WhenAnswered;
    // A short page ends the reading. When the number of stored messages is an exact multiple of
    // the page size, the last full page still asks for one more; that one comes back empty, and 0
    // rows end it.
    options.moreWhile = [](const paged_list::PagingState& s) { return s.lastPageRows == std::size_t(kPageSize); };
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = "";
    options.emptyPageSaysNoMore = false;
    list_ = std::make_shared<Dialogue>(
        frame, options,
        [this](int page, ServiceCallback<Dialogue::Page> answer) {
            // The mark is where reading in the store stands. The first page has to start from a
            // fresh one, or a reload would go on from the old place and skip the newest messages.
            if (page == 0) pageMark_ = {};
            answer(readOlderPage());
        },
        Dialogue::RowMaker{.cell = [this](pf::TableView& table, const pf::IndexPath& path,
                                          const Row&) { return cellAt(table, std::size_t(path.row)); },
                           .height = [this](const Row&, int row) { return heightAt(std::size_t(row)); },
                           .tap = [this](pf::TableView&, const pf::IndexPath&, const Row&) { rowTapped(); }});
    // A Row without a message stands for the spinner at the top. Code that walks the rows must
    // therefore ask isLoadMore() before it touches row.message.
    list_->setMoreRow(Row{});
    list_->setScrollObserver(this);
    // Only the first page scrolls to the newest message; an older page must leave the reader where
    // they are.
    list_->setPageShownHandler([this](int page, std::size_t) {
        if (page == 0) scrollToEndSoon();
    });
    pf::TableView& table = list_->table();
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.setBackgroundColor(kConsultDialogBackground);
    contentView()->addSubview(list_);
}

// Gives the list's own rows, not a copy, so a reference or iterator must not be kept across a
// change to the list. Before the list exists it is a shared empty vector, which spares the callers
// a null test.
const std::vector<IMConsultDialogVC::Row>& IMConsultDialogVC::messageArray() const {
    static const std::vector<Row> none;
    return list_ ? list_->rows() : none;
}

void IMConsultDialogVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) {
        nav->setNavigationBarHidden(true, false);
        // A sideways swipe drags the list, not the screen away.
        if (auto swipe = nav->interactivePopGestureRecognizer()) swipe->setEnabled(false);
    }
    // Back from the browser: a picture shown once is gone now.
    burnShownPicture();
    // Back in front of a chat opened over it, the dialogue in use is this one again.
    if (list_) trackDialogue();
    auto& nc = pf::NotificationCenter::defaultCenter();
    // A covered screen keeps its message observers, see viewWillDisappear. Without this removal
    // they would be registered a second time on the way back, and each arriving message would be
    // handled twice.
    nc.removeObserver(this);
    observeMessages();
    nc.addObserver(this, kRefreshMoreNotification, handles_.bind([this](const pf::Notification&) { loadMoreMessage(); }));
    nc.addObserver(this, "UIKeyboardWillShowNotification",
                   handles_.bind([this](const pf::Notification& n) { keyboardChange(n, true); }));
    nc.addObserver(this, "UIKeyboardWillHideNotification",
                   handles_.bind([this](const pf::Notification& n) { keyboardChange(n, false); }));
    // The scroll waits until the keyboard is fully up, when the list has its final height and the
    // last row can come to rest above the bar.
    nc.addObserver(this, "UIKeyboardDidShowNotification",
                   handles_.bind([this](const pf::Notification&) { tableViewScrollToBottomAnimated(true); }));
    // The screen moves its bar with the keyboard itself.
    auto& keyboard = pf::KeyboardManager::shared();
    // The earlier setting is remembered and put back in viewWillDisappear, so other screens find
    // the manager as they left it. This counts on the two methods being called in pairs.
    keyboardManagerWasOn_ = keyboard.isEnabled();
    keyboard.setEnable(false);
}

void IMConsultDialogVC::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    // Takes away all observers at once, those for the keyboard and the refresh included; only the
    // message observers are put back below, and only if the chat is still on its stack.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    pf::KeyboardManager::shared().setEnable(keyboardManagerWasOn_);
    auto* nav = navigationController();
    if (nav)
        if (auto swipe = nav->interactivePopGestureRecognizer()) swipe->setEnabled(true);
    // Taken off its stack, the chat is closed at once, whoever still holds it; covered, the
    // list keeps following the dialogue while the keyboard and older pages wait.
    const bool onStack = nav && std::any_of(nav->viewControllers().begin(), nav->viewControllers().end(),
                                            [this](const auto& vc) { return vc.get() == this; });
    if (!onStack) return closeDialogue();
    observeMessages();
}

void IMConsultDialogVC::didMoveToParentViewController(pf::ViewController* parent) {
    QRBCustomNavigationViewController::didMoveToParentViewController(parent);
    // Taken off its stack while covered (a sign-out back to the tab roots): closed too.
    if (!parent) closeDialogue();
}

// The flag records that this screen has published its key, so closeDialogue knows there is
// something to take back. Runs on opening and on each return to the front.
void IMConsultDialogVC::trackDialogue() {
    trackingDialogue_ = true;
    DeviceDelegateHelper::sharedInstance().setSessionId(sessionID_);
}

// May run several times, on leaving the stack, on losing the parent and on destruction; the flag
// lets only the first call after trackDialogue touch the shared key. The observers are removed
// before the flag is tested, so they go even when nothing was tracked.
void IMConsultDialogVC::closeDialogue() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (!trackingDialogue_) return;
    trackingDialogue_ = false;
    // Another chat opened since (the last writer wins) keeps its dialogue.
    auto& helper = DeviceDelegateHelper::sharedInstance();
    if (helper.sessionId() == sessionID_) helper.setSessionId("");
}

// The two observers that stay while the chat is covered. They are added without a check for
// earlier ones, so callers remove the old ones first, as both do.
void IMConsultDialogVC::observeMessages() {
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.addObserver(this, DeviceDelegateHelper::kMessageChangedNotification,
                   handles_.bind([this](const pf::Notification& n) { recieveMessageFrom(n); }));
    nc.addObserver(this, IMChatHelper::kSendCompletionNotification,
                   handles_.bind([this](const pf::Notification& n) { sendMessageCompletion(n); }));
}

// ---- the stored dialogue and arriving messages ----

IMConsultDialogVC::Dialogue::Page IMConsultDialogVC::readOlderPage() {
    Dialogue::Page page;
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    // Without a store the page is empty, which also ends the search for older pages.
    if (!store) return page;
    const auto records = store->selectOlderItems(sessionID_, SignedInAccount::memberNumber().value_or(""),
                                                 int(kPageSize), pageMark_);
    // The page comes newest first; the list runs oldest first.
    const auto messages = chatHelper_.imMessageObjectsArrayToClientMessageArray(records);
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) page.rows.push_back(Row{*it, {}, {}, {}});
    return page;
}

void IMConsultDialogVC::recieveMessageFrom(const pf::Notification& note) {
    // Offline deliveries come without a message; a message before the list exists, or of
    // another dialogue, is only stored.
    const auto* handle = static_cast<const pf::ImMessagePtr*>(note.object);
    if (!handle || !*handle || !list_) return;
    const pf::ImMessagePtr& message = *handle;
    if (message->sessionId != sessionID_) return;
    // A message delivered again takes the place of its row, as it did in the store.
    const auto& rows = list_->rows();
    const auto listed = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
        // A message that has no id yet never matches, otherwise two unsent ones would replace each
        // other.
        return !r.isLoadMore() && !message->messageId.empty() && r.message->messageId == message->messageId;
    });
    if (listed != rows.end()) {
        const std::size_t at = std::size_t(listed - rows.begin());
        *list_->rowAt(at) = Row{message, {}, {}, {}};
        list_->table().reloadRowsAtIndexPaths({pf::IndexPath{0, int(at)}}, pf::TableViewRowAnimation::None);
        return;
    }
    list_->addRow(Row{message, {}, {}, {}});
    scrollToEndSoon();
}

void IMConsultDialogVC::loadMoreMessage() {
    // One older page at a time, and only for the spinner row that came into view. The page
    // goes in under the spinner row, oldest first; the table measures only its rows and keeps
    // the rows in view where they are. Once nothing older is left the spinner row goes.
    if (!list_ || list_->loading() || !loadMoreAsked_ || !list_->moreRowShown()) return;
    // Clearing the flag makes one load answer one showing of the spinner. Its cell may be asked
    // for several times within the delay, each time with a post to follow; the first post loads,
    // the later ones find the flag down.
    loadMoreAsked_ = false;
    list_->loadMore();
}

// The rows are tested again when the delay is over, inside tableViewScrollToBottomAnimated, since
// the list may have changed by then.
void IMConsultDialogVC::scrollToEndSoon() {
    if (messageArray().empty()) return;
    pf::dispatchAfter(kScrollDelay, handles_.bind([this] { tableViewScrollToBottomAnimated(false); }));
}

void IMConsultDialogVC::tableViewScrollToBottomAnimated(bool animated) {
    // An empty list has no last row: the index would be -1.
    if (!list_ || list_->rows().empty()) return;
    list_->table().scrollToRowAtIndexPath(pf::IndexPath{0, int(list_->rows().size()) - 1},
                                          pf::TableViewScrollPosition::Bottom, animated);
}

// ---- rows ----

bool IMConsultDialogVC::showsTimeBand(std::size_t i) {
    const auto& rows = messageArray();
    if (i >= rows.size() || rows[i].isLoadMore()) return false;
    Row& row = *list_->rowAt(i);
    // The first message always carries the band, and the answer is kept in the row. When an older
    // page later goes in above it, the row keeps its band even if the gap turns out small; its
    // height stays the same and the rows in view do not jump.
    if (i == 0 || rows[i - 1].isLoadMore()) return *(row.showTime = true);
    if (row.showTime) return *row.showTime;
    // The gap must be greater than kTimeBandGap; an equal one shows no band. A message older than
    // the one before it gives a negative difference and shows none either. The answer is kept, so
    // row height and cell agree.
    row.showTime = millis(*row.message) - millis(*rows[i - 1].message) > kTimeBandGap;
    return *row.showTime;
}

// Display code should take the message from here, while sending, matching and copying use
// row.message. A message without a body counts as text and is returned as it is.
pf::ImMessagePtr IMConsultDialogVC::shownMessage(Row& row) {
    const auto kind = row.message->body ? row.message->body->kind : pf::ImBodyKind::Text;
    if (kind == pf::ImBodyKind::Text || kind == pf::ImBodyKind::Image) return row.message;
    // Voice, video and files: a bubble saying the chat cannot show them.
    if (!row.shown) {
        // A copy, so that replacing its body leaves the real message alone. It is made once and
        // kept in the row.
        row.shown = std::make_shared<pf::ImMessage>(*row.message);
        row.shown->body = pf::ImMessageBody::textBody(kUnsupportedText);
    }
    return row.shown;
}

double IMConsultDialogVC::bodyHeight(Row& row) {
    // The height is worked out once for each row. Whoever changes a message's content has to put
    // in a new Row, as recieveMessageFrom does, or the old height stays.
    if (row.bodyHeight) return *row.bodyHeight;
    auto& body = row.message->body;
    if (body && (body->kind == pf::ImBodyKind::Image || body->kind == pf::ImBodyKind::File)) {
        // The file is looked for in the dialogue's folder wherever it was written.
        if (!body->localPath.empty()) {
            // The directory is replaced and the file name kept, so "/old/place/x.jpg" becomes
            // x.jpg in the current picture folder. This changes the message itself: the tap on the
            // bubble later tests this path, and getImageMessageIndex compares it with paths built
            // the same way.
            const std::string name = consultDialogLastComponent(body->localPath);
            body->localPath = (std::filesystem::path(pictureFolder()) / name).string();
        }
        // The name comes from the local path, else from the remote one, and falls back to a fixed
        // text. It has to be set before the height is asked for, since picture cells measure by
        // it.
        if (body->displayName.empty()) {
            const std::string name = consultDialogLastComponent(!body->localPath.empty() ? body->localPath : body->remotePath);
            body->displayName = name.empty() ? "无名字" : name;
        }
    }
    const pf::ImMessagePtr shown = shownMessage(row);
    if (shown->body && shown->body->kind == pf::ImBodyKind::Image)
        row.bodyHeight = ChatViewImageCell::getHightOfCellViewWith(shown->body->displayName);
    else
        row.bodyHeight = ChatViewTextCell::getHightOfCellViewWith(shown->body ? shown->body->text : std::string());
    return *row.bodyHeight;
}

// Must add up as cellAt draws: both ask showsTimeBand for the same row, so the band's height is
// included exactly when the band is shown.
double IMConsultDialogVC::heightAt(std::size_t i) {
    if (i >= messageArray().size()) return 0;
    if (messageArray()[i].isLoadMore()) return kLoadMoreHeight;
    return (showsTimeBand(i) ? ChatViewCell::kTimeBandHeight : 0) + bodyHeight(*list_->rowAt(i));
}

std::shared_ptr<pf::TableViewCell> IMConsultDialogVC::cellAt(pf::TableView& table, std::size_t i) {
    if (messageArray()[i].isLoadMore()) {
        auto cell = table.dequeueReusableCellWithIdentifier(kLoadMoreIdentifier);
        if (!cell) {
            cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kLoadMoreIdentifier);
            cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
            cell->setBackgroundColor(kConsultDialogBackground);
            cell->contentView()->setBackgroundColor(kConsultDialogBackground);
            auto spinner = std::make_shared<pf::ActivityIndicatorView>(pf::ActivityIndicatorViewStyle::Gray);
            spinner->setTag(kSpinnerTag);
            spinner->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin | pf::Autoresizing::FlexibleRightMargin);
            cell->contentView()->addSubview(spinner);
        }
        // Done for a reused cell as well as a new one: the table's width may have changed, and the
        // spinner is started again each time it is shown.
        const pf::Rect b = cell->contentView()->bounds();
        if (auto* spinner = dynamic_cast<pf::ActivityIndicatorView*>(cell->contentView()->viewWithTag(kSpinnerTag))) {
            spinner->setCenter(pf::Point{table.bounds().width() / 2, std::max(b.height(), kLoadMoreHeight) / 2});
            spinner->startAnimating();
        }
        loadMoreAsked_ = true;
        // The load goes by notification and not by a direct call. A screen covered within the
        // delay has dropped its observer for it and loads nothing; another chat in front reacts
        // only if its own spinner has asked.
        pf::dispatchAfter(kLoadMoreDelay, handles_.bind([] {
            pf::NotificationCenter::defaultCenter().post(kRefreshMoreNotification);
        }));
        return cell;
    }
    Row& row = *list_->rowAt(i);
    const pf::ImMessagePtr shown = shownMessage(row);
    const bool received = shown->state == pf::ImMessageState::Received;
    const pf::ImBodyKind kind = shown->body ? shown->body->kind : pf::ImBodyKind::Text;
    // The reuse name holds the side and the kind, because both are fixed when a cell is made; a
    // cell taken from the pool then has the right class and the right side. The kind is that of
    // the shown message, so voice and files share the text cells.
    const std::string identifier = std::string(received ? "isreceiver" : "issender") + "_" + pf::imBodyKindName(kind) +
                                   "_" + std::to_string(static_cast<int>(kind));
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        std::shared_ptr<ChatViewCell> made;
        if (kind == pf::ImBodyKind::Image) made = std::make_shared<ChatViewImageCell>(!received, identifier);
        else made = std::make_shared<ChatViewTextCell>(!received, identifier);
        // Added only when the cell is made. A reused cell brings its recognizer along; adding one
        // each time would pile them up on the bubble.
        auto press = std::make_shared<pf::LongPressGestureRecognizer>();
        press->addTarget(this, [this](pf::GestureRecognizer& g) { cellHandleLongPress(g); });
        made->bubbleView()->addGestureRecognizer(press);
        cell = made;
    }
    if (auto* chat = dynamic_cast<ChatViewCell*>(cell.get())) {
        const QRBDoctorQuestionModel none;
        chat->bubbleViewWithData(shown, doctorModel_ ? *doctorModel_ : none, showsTimeBand(i));
    }
    return cell;
}

// An open panel is put away first; then editing ends, and a keyboard that was up leaves through
// keyboardChange.
void IMConsultDialogVC::rowTapped() {
    if (isPictureViewSelected_ || isEmojiViewSelected_) inputViewBackToBottom();
    view()->endEditing(true);
}

void IMConsultDialogVC::scrollViewWillBeginDragging(pf::ScrollView&) {
    if (isPictureViewSelected_ || isEmojiViewSelected_) inputViewBackToBottom();
    view()->endEditing(true);
}

void IMConsultDialogVC::scrollViewDidEndDragging(pf::ScrollView& list, bool) {
    if (!list_ || !doctorInfoView_) return;
    // Puts the navigation bar in front, so that the doctor's header slides beneath it and not
    // across it.
    view()->bringSubviewToFront(navigationView().get());
    const double offset = list.contentOffset().y;
    const pf::Rect c = contentView()->bounds();
    const double W = c.width(), C = c.height();
    const double barHeight = IFView_ ? IFView_->frame().height() : kInputBarHeight;
    // The offset at release is compared with the one kept after the last slide. From a kept 0, a
    // release at 120 slides the header away and the list takes its space; 120 is kept, and a
    // release at 40 is not greater, so the header returns. A negative kept offset, from a list
    // pulled beyond its top, brings the header back too.
    const bool slideAway = offset > contentOffSet_ && offset > 0 && !messageArray().empty() && contentOffSet_ >= 0;
    if (slideAway) {
        pf::View::animate(kSlideAnimation, [&] {
            doctorInfoView_->setTransform(pf::AffineTransform::translation(0, -kHeaderHeight));
            list_->setFrame(pf::Rect(0, 0, W, C - barHeight));
        }, handles_.bind([this](bool) {
            view()->bringSubviewToFront(navigationView().get());
            doctorInfoHidden_ = true;
            // Read again after the animation, because the new frame can itself move the offset;
            // this is the value the next drag is measured against.
            contentOffSet_ = list_->table().contentOffset().y;
        }));
    } else {
        pf::View::animate(kSlideAnimation, [&] {
            // The header was moved by a transform and not by its frame, so the identity puts it
            // back exactly.
            doctorInfoView_->setTransform(pf::AffineTransform::identity());
            list_->setFrame(pf::Rect(0, kHeaderHeight, W, C - barHeight - kHeaderHeight));
        }, handles_.bind([this](bool) {
            view()->sendSubviewToBack(navigationView().get());
            contentView()->bringSubviewToFront(doctorInfoView_.get());
            doctorInfoHidden_ = false;
            contentOffSet_ = list_->table().contentOffset().y;
        }));
    }
}

// ---- keyboard and panels ----

void IMConsultDialogVC::setRestFrames(double barHeight, double keyboard) {
    const pf::Rect c = contentView()->bounds();
    const double W = c.width(), C = c.height(), T = listTop();
    IFView_->setFrame(pf::Rect(0, C - barHeight - keyboard, W, barHeight));
    list_->setFrame(pf::Rect(0, T, W, C - barHeight - keyboard - T));
}

void IMConsultDialogVC::keyboardChange(const pf::Notification& note, bool showing) {
    if (!IFView_ || !list_) return;
    const auto end = pf::Application::rectFromUserInfo(note.userInfo, "UIKeyboardFrameEndUserInfoKey");
    const pf::Value* d = note.userInfo.get("UIKeyboardAnimationDurationUserInfoKey");
    // The keyboard's own duration keeps the bar in step with it; a fixed one serves when the
    // notification carries none.
    const double duration = d ? d->doubleValue() : pf::Application::kKeyboardAnimationDuration;
    pf::View::animate(duration, [&] {
        if (showing) {
            // A final frame that starts at the view's lower edge means the keyboard is off the
            // screen, so the frames stay as they are.
            if (end && end->y() != view()->bounds().height()) {
                pf::Rect bar = IFView_->frame();
                // The keyboard's position counts from the top of the screen, the bar's from the
                // top of the content view. With the keyboard at 500, a bar of 50 and the content
                // view at 64, the bar goes to 500 - 50 - 64 = 386.
                bar.origin.y = end->y() - kInputBarHeight - contentView()->frame().y();
                IFView_->setFrame(bar);
                const pf::Rect c = contentView()->bounds();
                list_->setFrame(
                    pf::Rect(0, listTop(), c.width(), c.height() - kInputBarHeight - end->height() - listTop()));
            }
            // The keyboard takes the place of an open panel, so both flags go down and the emoji
            // button gets its normal picture back.
            isPictureViewSelected_ = isEmojiViewSelected_ = false;
            IFView_->btnSendEmoji()->setImage(pf::Image::imageNamed("xiaolian"), pf::ControlState::Normal);
        } else if (isPictureViewSelected_) {
            isEmojiViewSelected_ = false;
        } else if (isEmojiViewSelected_) {
            isPictureViewSelected_ = false;
        } else {
            inputViewBackToBottom();
        }
    });
}

void IMConsultDialogVC::shouldShowPictures(IMInputFunctionView& bar, IMPictureChooseView&, bool show) {
    // Closing the panel means going back to typing: the text field takes the focus, and the
    // keyboard's arrival in keyboardChange then clears the flags and places the bar.
    if (!show) {
        bar.TextViewInput()->becomeFirstResponder();
        return;
    }
    // The flags are set before openPanel ends editing. The keyboard's departure reads them, and
    // with both down it would send the bar to the bottom while the panel opens.
    isPictureViewSelected_ = true;
    isEmojiViewSelected_ = false;
    openPanel(true);
}

void IMConsultDialogVC::shouldShowEmoji(IMInputFunctionView& bar, IMEmojiChooseView&, bool show) {
    if (!show) {
        bar.TextViewInput()->becomeFirstResponder();
        return;
    }
    isEmojiViewSelected_ = true;
    isPictureViewSelected_ = false;
    openPanel(false);
}

// Both panels use the same bar height, so the argument makes no difference. The scroll waits for
// the animation to end, when the list has its final height.
void IMConsultDialogVC::openPanel(bool) {
    view()->endEditing(true);
    pf::View::animate(kPanelAnimation, [this] { setRestFrames(kPanelBarHeight); },
                      handles_.bind([this](bool) { tableViewScrollToBottomAnimated(false); }));
}

void IMConsultDialogVC::inputViewBackToBottom() {
    if (!IFView_ || !list_) return;
    if (isPictureViewSelected_ || isEmojiViewSelected_) {
        // An open panel is closed with its own animation, and the flags are cleared before it
        // starts, so a keyboard change during it sees no panel.
        IFView_->btnSendEmoji()->setImage(pf::Image::imageNamed("xiaolian"), pf::ControlState::Normal);
        isPictureViewSelected_ = isEmojiViewSelected_ = false;
        pf::View::animate(kRestAnimation, [this] { setRestFrames(kInputBarHeight); },
                          handles_.bind([this](bool) { tableViewScrollToBottomAnimated(true); }));
    }
    // Also reached with no panel open, for instance from within keyboardChange, whose animation
    // then carries these frames along with the keyboard.
    isPictureViewSelected_ = isEmojiViewSelected_ = false;
    setRestFrames(kInputBarHeight);
    tableViewScrollToBottomAnimated(true);
}

// ---- sending ----

void IMConsultDialogVC::sendMessage(IMInputFunctionView& bar, const std::string& text) {
    bar.clearText();
    sendMessageWithContent(text);
}

void IMConsultDialogVC::sendMessageWithContent(const std::string& text) {
    auto message = pf::ImMessage::make(sessionID_, pf::ImMessageBody::textBody(text));
    message->timestamp = IMChatHelper::nowMillis();
    // The session is set by hand because recieveMessageFrom drops messages of other dialogues, and
    // the store files the row under this key.
    message->sessionId = sessionID_;
    const auto& info = IMGlobalInfo::sharedLoginInfo();
    pf::Dict user;
    if (info.userIcon()) user.set("image", pf::Value(*info.userIcon()));
    if (info.userName()) user.set("name", pf::Value(*info.userName()));
    message->userData = pf::Json::write(pf::Value(std::move(user)));
    auto client = pf::InstantMessagingClient::shared();
    if (client) {
        // The answer may come after the screen is gone. The weak pointer does not keep the screen
        // alive; without it the row is still updated and the completion still posted, only the
        // alerts are left out.
        std::weak_ptr<IMConsultDialogVC> weak = pf::weakAs<IMConsultDialogVC>(this);
        // Holds the id the send call returns, under which the row is first stored. It is filled
        // when the call returns and read in the main-queue block, which comes later because
        // sending starts on the main queue.
        auto given = std::make_shared<std::string>();
        *given = client->sendMessage(message, [weak, given](const pf::ImError& error, const pf::ImMessagePtr& done) {
            // The client answers on its own thread; the store and the list live on the main one.
            pf::dispatchMainAsync([weak, given, error, done] {
                if (auto self = weak.lock()) self->textSendCompleted(error, done, *given);
                else IMChatHelper::sharedIMChatHelper().updateMessageObjectSendState(
                    std::to_string(static_cast<int>(done->state)), done->messageId, done->sessionId, *given);
                pf::NotificationCenter::defaultCenter().post(IMChatHelper::kSendCompletionNotification, nullptr,
                                                             IMChatHelper::completionInfo(error, done));
            });
        });
    }
    const QRBDoctorQuestionModel none;
    // Stored before the post below and before the completion block can run on the main queue, so
    // that block finds a row to update.
    chatHelper_.addNewClientMessageToDataBaseClientmessage(*message, sessionID_, doctorZXBH_,
                                                           doctorModel_ ? *doctorModel_ : none);
    // This screen hears its own post and adds the row in recieveMessageFrom. The object is the
    // address of a local pointer, valid only while the post runs, so an observer has to copy it.
    pf::NotificationCenter::defaultCenter().post(DeviceDelegateHelper::kMessageChangedNotification, &message);
}

// A silenced member gets only the fixed alert; other failures show a toast and the service's own
// words. The store is updated in every case, moving the row from the id given at the send to the
// id and state the message ends with.
void IMConsultDialogVC::textSendCompleted(const pf::ImError& error, const pf::ImMessagePtr& message,
                                          const std::string& oldId) {
    if (IMChatHelper::isMutedCode(error.code)) {
        showAlert(std::nullopt, "您已被禁言");
    } else if (!error.ok()) {
        toast("发送不成功");
        showAlert(std::nullopt, error.description);
    }
    IMChatHelper::sharedIMChatHelper().updateMessageObjectSendState(std::to_string(static_cast<int>(message->state)),
                                                                    message->messageId, message->sessionId, oldId);
}

void IMConsultDialogVC::sendMessageCompletion(const pf::Notification& note) {
    const pf::Value* m = note.userInfo.get("kmessagekey");
    if (!m || !list_ || m->text("sessionId").value_or("") != sessionID_) return;
    const std::string id = m->text("msgID").value_or("");
    const pf::Value* state = m->get("state");
    const auto& rows = list_->rows();
    // Searches from the end, where a message just sent usually stands. The test comes before the
    // decrement takes effect: three rows are visited as 2, 1, 0, and the unsigned index never
    // wraps inside the loop.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (rows[i].isLoadMore() || rows[i].message->messageId != id) continue;
        // Only the state changes, so the values kept in the row stay valid and reloading this one
        // row is enough.
        if (state) rows[i].message->state = static_cast<pf::ImMessageState>(state->intValue());
        list_->table().reloadRowsAtIndexPaths({pf::IndexPath{0, int(i)}}, pf::TableViewRowAnimation::None);
        break;
    }
}

// ---- pictures ----

std::string IMConsultDialogVC::pictureFolder() const {
    // Empty when there is no folder; savePicture and saveGifToDocument then save nothing.
    return CommonTools::getIMSessionPictureSavePath(sessionID_).value_or("");
}

// The tag says which source was chosen. It travels through the permission question, so the chosen
// source opens as soon as access is granted.
void IMConsultDialogVC::viewTag(IMInputFunctionView&, int tag) {
    switch (pf::CameraAccess::status()) {
        case pf::CameraAuthorization::Authorized: openPictureSource(tag); break;
        case pf::CameraAuthorization::Restricted:
        case pf::CameraAuthorization::Denied:
            showAlert(std::string("无法使用相机"), "请在“设置-隐私-相机”选项中允许访问你的相机");
            break;
        case pf::CameraAuthorization::NotDetermined:
            pf::CameraAccess::requestAccess([handle = handles_.handle(), this, tag](bool granted) {
                // The answer comes on a system thread; the screen acts on the main one.
                pf::dispatchMainAsync(handle.bind([this, tag, granted] {
                    if (granted) openPictureSource(tag);
                    else showAlert(std::string("无法使用相机"), "请在“设置-隐私-相机”选项中允许访问你的相机");
                }));
            });
            break;
    }
}

void IMConsultDialogVC::openPictureSource(int tag) {
    if (tag == IMPictureChooseView::kCameraTag) willaddCarema();
    else if (tag == IMPictureChooseView::kAlbumTag) willopenPicLibrary();
}

void IMConsultDialogVC::willaddCarema() {
    if (!pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::Camera)) {
        showAlert(std::string("温馨提示"), "您的设备没有相机");
        return;
    }
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(pf::ImagePickerSourceType::Camera);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void IMConsultDialogVC::willopenPicLibrary() {
    if (!pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::PhotoLibrary)) return;
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(pf::ImagePickerSourceType::PhotoLibrary);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void IMConsultDialogVC::imagePickerDidCancel(pf::ImagePickerController& picker) {
    // The picker holds a plain pointer to this screen and lives on during the dismissal, so the
    // pointer is cleared first.
    picker.setDelegate(nullptr);
    picker.dismissViewControllerAnimated(true);
}

void IMConsultDialogVC::imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) {
    // The user's cropped version goes before the original.
    const auto image = media.editedImage ? media.editedImage : media.originalImage;
    picker.setDelegate(nullptr);
    picker.dismissViewControllerAnimated(true);
    const std::string url = media.referenceURL.value_or("");
    // An animated picture is recognised by its extension in any letter case and fetched as its
    // original bytes; encoding it as JPEG would leave a single frame.
    if (pf::Text::lowercase(std::filesystem::path(url).extension().string()) == ".gif") return saveGifToDocument(url);
    if (!image) return;
    // Scaled, encoded and written on the picture queue (in the order picked); the message
    // goes once its file is there.
    auto saved = handles_.bind([this](std::optional<std::string> path) {
        if (!path) return toast("图片保存失败");
        sendMediaMessage(pf::ImMessageBody::imageBody(*path, consultDialogLastComponent(*path)));
    });
    // Folder and name are worked out here, before the work is queued, so the queue reads no member
    // of the screen. The name therefore carries the moment of picking.
    pf::ImageDownloader::pictureQueue().async([image, folder = pictureFolder(), name = consultDialogPictureName(), saved] {
        auto path = savePicture(image, folder, name);
        pf::dispatchMainAsync([saved, path = std::move(path)] { saved(path); });
    });
}

void IMConsultDialogVC::saveGifToDocument(const std::string& referenceURL) {
    const std::string folder = pictureFolder();
    if (folder.empty()) return;
    const std::string name = pf::DateFormatter::formatDate(pf::Date::now(), "yyyyMMddHHmmssSSS") + ".gif";
    // The block holds only copies of the folder and the name, so it can finish even if the screen
    // has closed by then.
    pf::PhotoLibrary::shared().fetchData(referenceURL, [folder, name](std::optional<pf::Bytes> bytes) {
        if (!bytes) return;
        const auto path = IMChatHelper::freeFilePath(folder, name);
        if (!path) return;
        pf::AppHome::writeFileAtomically(*path,
                                         std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    });
}

std::optional<std::string> IMConsultDialogVC::saveToDocument(const std::shared_ptr<pf::Image>& image) {
    return savePicture(image, pictureFolder(), consultDialogPictureName());
}

// Uses no member of the screen and may therefore run on the picture queue. Nothing is returned
// without an image, a folder, a free name or a written main file.
std::optional<std::string> IMConsultDialogVC::savePicture(const std::shared_ptr<pf::Image>& image,
                                                          const std::string& folder, const std::string& name) {
    if (!image || folder.empty()) return std::nullopt;
    // Turned upright before it is measured: a portrait photo stored lying on its side would
    // otherwise be scaled with width and height exchanged.
    const auto upright = image->uprightImage();
    const auto path = IMChatHelper::freeFilePath(folder, name);
    if (!path || !upright) return std::nullopt;
    const pf::Size size = upright->size();
    if (!writeJpeg(CommonTools::compressImage(upright, scaledTo(size, kPictureSide)), *path)) return std::nullopt;
    // The thumbnail lies beside the picture with a suffix after the extension, x.jpg_thum. Its
    // outcome is not checked, so a picture without a thumbnail is still sent.
    writeJpeg(CommonTools::compressImage(upright, scaledTo(size, kThumbnailSide)), *path + "_thum");
    return path;
}

void IMConsultDialogVC::sendMediaMessage(pf::ImMessageBody body) {
    const QRBDoctorQuestionModel none;
    // The helper has already stored the message and posts the outcome itself; here it only has to
    // be announced so that the list gets its row.
    auto message = IMChatHelper::sharedIMChatHelper().sendMediaMessage(std::move(body), sessionID_, doctorZXBH_,
                                                                      doctorModel_ ? *doctorModel_ : none);
    pf::NotificationCenter::defaultCenter().post(DeviceDelegateHelper::kMessageChangedNotification, &message);
}

// ---- message actions ----

void IMConsultDialogVC::dispatchCustomEventWithName(const std::string& name, const CustomEventUserInfo& userInfo) {
    auto messageIn = [&]() -> pf::ImMessagePtr {
        auto it = userInfo.find(ChatViewCell::kMessageKey);
        if (it == userInfo.end()) return nullptr;
        // The pointer form of any_cast gives null for a value of another type instead of throwing,
        // so an event with a missing or unexpected entry is ignored.
        const auto* m = std::any_cast<pf::ImMessagePtr>(&it->second);
        return m ? *m : nullptr;
    };
    if (name == ChatViewCell::kResendEvent) {
        auto it = userInfo.find(ChatViewCell::kCellKey);
        if (it == userInfo.end()) return;
        auto* const* cell = std::any_cast<ChatViewCell*>(&it->second);
        if (cell && *cell && (*cell)->displayMessage()) confirmResend((*cell)->displayMessage());
    } else if (name == ChatViewCell::kPortraitEvent) {
        if (auto m = messageIn()) portraitTapped(m);
    } else if (name == ChatViewCell::kImageBubbleEvent) {
        if (auto m = messageIn()) imageCellBubbleViewTap(m);
    }
}

void IMConsultDialogVC::confirmResend(const pf::ImMessagePtr& message) {
    auto alert = pf::AlertView::create(std::nullopt, std::string("重发该消息？"), nullptr, std::string("取消"));
    alert->setTag(kResendAlertTag);
    alert->addButton("重发", handles_.bind([this, message] {
        // The row moves to the end, keeping what was worked out for it: the rows after it
        // move up one and the list is shown again (a row taken out and put in again in one
        // turn would not add up for the table).
        IMChatHelper::sharedIMChatHelper().resendMessage(message);
        if (!list_) return;
        const auto& rows = messageArray();
        // Looked for by object and not by id, because a resend may change the id. With rows A B C
        // D and B sent again, a copy of B is taken, C and D move up and B is put last: A C D B.
        auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.message == message; });
        if (at == rows.end()) return list_->addRow(Row{message, {}, {}, {}});
        const std::size_t last = rows.size() - 1;
        Row moved = *at;
        for (auto i = static_cast<std::size_t>(at - rows.begin()); i < last; ++i) *list_->rowAt(i) = *list_->rowAt(i + 1);
        *list_->rowAt(last) = std::move(moved);
        list_->table().reloadData();
    }));
    alert->show();
}

void IMConsultDialogVC::cellHandleLongPress(pf::GestureRecognizer& press) {
    // A long press reports several states as it goes on; acting on the first alone opens the menu
    // once.
    if (press.state() != pf::GestureState::Began || !list_) return;
    pf::TableView& table = list_->table();
    const auto path = table.indexPathForRowAtPoint(press.locationInView(&table));
    if (!path || std::size_t(path->row) >= list_->rows().size()) return;
    auto cell = table.cellForRowAtIndexPath(*path);
    auto* chat = dynamic_cast<ChatViewCell*>(cell.get());
    if (!chat || !chat->displayMessage()) return;
    // On this platform the menu is shown for the first responder, so the cell takes that role
    // before the menu is made visible.
    chat->becomeFirstResponder();
    longPressIndexPath_ = std::size_t(path->row);
    // Only a text offers a menu (复制); a stand-in bubble copies nothing.
    const Row& row = list_->rows()[std::size_t(path->row)];
    const bool text = !row.isLoadMore() && row.message->body && row.message->body->kind == pf::ImBodyKind::Text;
    auto& menu = pf::MenuController::shared();
    if (!text) {
        menu.setMenuItems({});
        return;
    }
    menu.setMenuItems({pf::MenuItem{"复制", handles_.bind([this] { copyMenuAction(); })}});
    pf::View* bubble = chat->bubbleView();
    menu.setTargetRect(bubble->frame(), bubble->superview());
    menu.setMenuVisible(true, true);
}

void IMConsultDialogVC::copyMenuAction() {
    pf::MenuController::shared().setMenuItems({});
    const auto& rows = messageArray();
    // The menu stays open for a while and the list may change in the meantime, so the remembered
    // index is tested again before it is used.
    if (longPressIndexPath_ && *longPressIndexPath_ < rows.size() && !rows[*longPressIndexPath_].isLoadMore()) {
        const auto& body = rows[*longPressIndexPath_].message->body;
        pf::Pasteboard::general().setString(body ? body->text : std::string());
    }
    longPressIndexPath_.reset();
}

void IMConsultDialogVC::portraitTapped(const pf::ImMessagePtr& message) {
    auto* nav = navigationController();
    if (!nav) return;
    const auto member = SignedInAccount::memberNumber();
    // The member's own photo opens the member's page, any other photo the page of this chat's
    // doctor.
    if (member && message->from == *member) AccountDoors::installed().openPersonalInformation(*this);
    else if (doctorModel_) consultation_doors::installed().openDoctorPage(*nav, doctorModel_);
}

void IMConsultDialogVC::headerClicked(IMDoctorInfoView&, const QRBDoctorQuestionModel&) {
    if (auto* nav = navigationController(); nav && doctorModel_) consultation_doors::installed().openDoctorPage(*nav, doctorModel_);
}

void IMConsultDialogVC::imageCellBubbleViewTap(const pf::ImMessagePtr& message) {
    if (!message->body || message->body->kind == pf::ImBodyKind::Text) return;
    const pf::ImMessageBody& body = *message->body;
    const bool onceOnly = ChatViewImageCell::isOnceOnlyMessage(*message);
    std::error_code ec;
    // A file already on the disk is shown without asking the service, whoever sent it. bodyHeight
    // has pointed the path at the current folder before the row could be tapped.
    if (!body.localPath.empty() && std::filesystem::exists(body.localPath, ec)) {
        if (onceOnly) showOnceOnly(message);
        else showPhotoBrowser(getImageMessageLocalPath(), getImageMessageIndex(body));
        return;
    }
    // A true value stored under the message's id stops the fetch, as does a message that was not
    // received or has no remote address; the tap then does nothing.
    const bool read = pf::UserDefaults::standard().boolForKey(message->messageId);
    if (message->state != pf::ImMessageState::Received || body.remotePath.empty() || read) return;
    auto hud = pf::ProgressHUD::showHUDAddedTo(*contentView(), true);
    hud->setLabelText("正在获取文件");
    hud->setRemoveFromSuperViewOnHide(true);
    IMChatHelper::sharedIMChatHelper().downloadMediaMessage(
        message, handles_.bind([this, hud, onceOnly](const pf::ImError& error, const pf::ImMessagePtr& done) {
            hud->hide(true);
            if (error.ok()) {
                const std::string path = done && done->body ? done->body->localPath : std::string();
                const std::string ext = pf::Text::lowercase(std::filesystem::path(path).extension().string());
                if (ext != ".jpg" && ext != ".png") return;
                // The helper updates the row before it calls this completion, so the paths read
                // from the store already include the file that has just arrived.
                if (onceOnly) showOnceOnly(done);
                else showPhotoBrowser(getImageMessageLocalPath(), getImageMessageIndex(*done->body));
                return;
            }
            // A picture shown once that never came has not been seen: it may be opened again.
            if (onceOnly && done) {
                pf::UserDefaults::standard().setBool(false, done->messageId);
                pf::UserDefaults::standard().synchronize();
                if (list_) list_->table().reloadData();
            }
            auto failed = pf::ProgressHUD::showHUDAddedTo(*contentView(), true);
            failed->setMode(pf::ProgressHUDMode::Text);
            failed->setLabelText("获取文件失败");
            failed->setMargin(10);
            failed->setRemoveFromSuperViewOnHide(true);
            failed->hide(true, 2);
        }));
}

void IMConsultDialogVC::showOnceOnly(const pf::ImMessagePtr& message) {
    // Only one such picture is remembered, so the one before is burnt before its place is taken.
    // The message must have a body with a local path.
    burnShownPicture();
    shownOnce_ = message;
    showPhotoBrowser({message->body->localPath}, 0, false);
}

void IMConsultDialogVC::burnShownPicture() {
    // Runs on return to the screen, before another such picture and on destruction. Clearing the
    // pointer makes a second call harmless.
    if (!shownOnce_) return;
    ChatViewImageCell::burnPicture(*shownOnce_);
    shownOnce_.reset();
}

void IMConsultDialogVC::showPhotoBrowser(const std::vector<std::string>& paths, std::size_t index, bool keepable) {
    auto* nav = navigationController();
    if (!nav) return;
    if (!paths.empty()) {
        photos_.clear();
        // The photos are kept in a member because the browser asks for them one by one through
        // photoAtIndex after this method has returned.
        for (const auto& p : paths) photos_.push_back(pf::BrowserPhoto::photoWithFile(p));
    }
    auto browser = std::make_shared<pf::PhotoBrowser>(this);
    auto& s = browser->settings();
    // A picture not to be kept gets neither the action button nor the save handler; both hang on
    // the same flag and should be changed together.
    s.displayActionButton = keepable;
    s.displayNavArrows = s.displaySelectionButtons = s.enableGrid = s.startOnGrid = false;
    s.enableSwipeToDismiss = s.alwaysShowControls = false;
    s.zoomPhotosToFill = true;
    s.longPressSaves = false;
    if (keepable) browser->onSavePhoto = [](std::shared_ptr<pf::Image> image) { pf::PhotoLibrary::shared().addImage(image); };
    browser->setCurrentPhotoIndex(index);
    nav->pushViewController(browser, true);
}

std::shared_ptr<pf::BrowserPhoto> IMConsultDialogVC::photoAtIndex(pf::PhotoBrowser&, std::size_t index) {
    // An index past the end gives null.
    return index < photos_.size() ? photos_[index] : nullptr;
}

std::vector<std::string> IMConsultDialogVC::getImageMessageLocalPath() const {
    std::vector<std::string> paths;
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    if (!store) return paths;
    const auto records = store->selectImageItemsWithSessionID(sessionID_, SignedInAccount::memberNumber().value_or(""));
    const std::filesystem::path folder = pictureFolder();
    // The records are walked backwards, from the oldest to the newest like the chat. Each path is
    // the current folder plus the stored file name, the same form bodyHeight gives a message,
    // which lets getImageMessageIndex compare plain strings.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // A doctor's picture to be shown once is never paged to from another picture.
        if (it->from != IMMessageFromMe && ChatViewImageCell::carriesOnceOnlyMark(it->extraData)) continue;
        if (!it->strWJXZDZ.empty()) paths.push_back((folder / consultDialogLastComponent(it->strWJXZDZ)).string());
    }
    return paths;
}

std::size_t IMConsultDialogVC::getImageMessageIndex(const pf::ImMessageBody& body) const {
    // Reads the same list again, so the index fits the paths handed to the browser beside it. The
    // search starts at the end, so the latest of several equal paths wins; a path that is not
    // listed gives 0, the first picture.
    const auto paths = getImageMessageLocalPath();
    for (std::size_t i = paths.size(); i-- > 0;)
        if (paths[i] == body.localPath) return i;
    return 0;
}
