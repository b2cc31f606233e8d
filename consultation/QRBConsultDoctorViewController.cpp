/*
 * Runs a written consultation: it pages through the message history, sends the member's texts and
 * pictures, and closes with a request for an evaluation. A history reply passes from askHistory to
 * historyArrived, which gathers the pictures, and then to historyAnswered, which hands the list
 * new rows or tells it to keep its own. The consultation number lives both in doctorZXBH_ and in
 * the user defaults, and the two are brought into line before a follow-up, a picture or an ending
 * is sent. The shared isSendMessge flag decides whether a message continues the consultation or
 * opens a new one.
 */
#include "consultation/QRBConsultDoctorViewController.h"

#include <algorithm>

#include "doors/AccountDoors.h"
#include "consultation/ConsultRows.h"
#include "consultation/ConsultTexts.h"
#include "consultation/DoctorCalls.h"
#include "consultation/MyConsultCalls.h"
#include "consultation/UVSingleTon.h"
#include "foundation/NSDate_Utils.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"

namespace {

// Holds "1" once the member has ended a consultation, or the value the last history reply gave.
// Zero or absent makes askHistory take its number from the defaults.
constexpr const char* kConsultingKey = "isConsulting";
constexpr const char* kNumberKey = "Doctor_ZXBH";
// The member the stored consultation number belongs to. askHistory compares it with the current
// member before using that number.
constexpr const char* kOwnerKey = "local_HYBH";
constexpr double kBar = QRBInputFunctionView::kHeight;
// No doctor has answered the consultation (or the member's list does not hold it): there is
// no one to evaluate.
constexpr const char* kNoDoctorToEvaluate = "暂时无法评价，请稍后再试";
// The consultation kind of this screen's consultations, as the evaluation names it.
constexpr const char* kPictureTextKind = "T";

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// Absent and empty both read as "", so a caller that must tell them apart has to ask objectForKey
// as well.
std::string stored(const char* key) { return defaults().stringForKey(key).value_or(""); }

void store(const char* key, const std::string& value) {
    defaults().setObject(pf::Value(value), key);
    defaults().synchronize();
}

// The integer value of a stored text; absent reads 0.
std::int64_t storedInteger(const char* key) {
    auto v = defaults().objectForKey(key);
    return v ? v->intValue() : 0;
}

// A row added at the foot of the history. The table first takes in the rows it shows (a
// reload told in this same turn, as the first page or a redraw), so that the row going in
// adds up to them.
template <class List, class Row>
void addBelowShown(List& list, Row row) {
    list.table().layoutIfNeeded();
    list.addRow(std::move(row));
}

// The desk's row asking for an evaluation, with its button.
std::shared_ptr<QRBMessageFrame> evaluationRow(const std::string& buttonText, double width) {
    // The row is assembled here and not through buildRow, so the shared timeline_ is left
    // untouched. A "from" of 1 puts it on the desk's side; the member's own rows carry 0.
    auto message = std::make_shared<QRBMessageObject>();
    message->setWithDict(pf::Value(pf::Dict{{"strContent", pf::Value(consult_texts::kEvaluationAsk)},
                                            {"from", pf::Value(1)},
                                            {"type", pf::Value(0)},
                                            {"strTime", pf::Value(NSDate_Utils::stringLoacalDate())},
                                            {"strName", pf::Value(consult_texts::kDeskName)},
                                            {"strEvaluateButton", pf::Value(buttonText)}}));
    message->setShowEvaluateButton(true);
    auto row = std::make_shared<QRBMessageFrame>(width);
    row->showEvaluation = true;
    row->setMessage(message);
    return row;
}

}  // namespace

QRBConsultDoctorViewController::QRBConsultDoctorViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .rightTitle = kEndTitle}) {
    setTitle(std::string(kTitle));
}

// The notification centre knows this screen by its raw address, so the registration must not
// outlive it, even if viewDidDisappear did not run.
QRBConsultDoctorViewController::~QRBConsultDoctorViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// ---------------------------------------------------------------------------------------
// Opening and layout

void QRBConsultDoctorViewController::buildViews() {
    auto root = view();
    root->setBackgroundColor(pf::Color::whiteColor());
    const double W = root->bounds().width(), H = root->bounds().height(), N = kBarHeight;
    // The list fills the space between the top bar and the input bar, or down to the bottom edge
    // when input is hidden. With H 600, N 64 and an input bar of 50, that is 486 or 536.
    makeList(pf::Rect(0, N, W, isInputViewHidden_ ? H - N : H - N - kBar));
    // IFView_ does not exist yet at this point, which is why the methods a history reply can reach
    // test it before use.
    list_->load();
    IFView_ = std::make_shared<QRBInputFunctionView>(*this);
    IFView_->setDelegate(this);
    // Takes over the current flag, so a bar that was ruled out before it was created starts
    // hidden.
    IFView_->setHidden(isInputViewHidden_);
    root->addSubview(IFView_);

    if (auto end = rightBarButton()) {
        end->titleLabel()->setFont(pf::Font::systemFont(16));
        const pf::Rect f = end->frame();
        // Shifts the button 50 to the left and makes it 100 wide to fit its title. A button at x
        // 300 ends up spanning 250 to 350.
        end->setFrame(pf::Rect(f.x() - 50, f.y(), 100, f.height()));
    }
}

void QRBConsultDoctorViewController::makeList(pf::Rect frame) {
    paged_list::Options options;
    options.pagesGoAbove = true;
    options.pullDown = true;
    options.pullDownTitles = {"下拉加载更多消息记录", "松开加载更多记录", "正在加载历史记录"};
    // Read once, while the list is being made. Hiding the input bar later does not remove a footer
    // that was created here.
    options.pullUp = !isInputViewHidden_;
    // Older pages while fewer rows are shown than the consultation's record count.
    options.moreWhile = [this](const paged_list::PagingState& s) { return std::int64_t(s.rows) < recordCount_; };
    // A reply that leaves the rows as they are keeps the paging too.
    options.failedReloadKeepsPaging = true;
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = "没有更多记录";
    options.emptyPageSaysNoMore = false;
    list_ = std::make_shared<History>(
        frame, options,
        handles_.bind([this](int page, ServiceCallback<History::Page> answer) { askHistory(page, std::move(answer)); }),
        History::RowMaker{.cell =
                              [this](pf::TableView& table, const pf::IndexPath& path,
                                     const std::shared_ptr<QRBMessageFrame>& row) {
                                  auto cell = table.dequeueReusableCellWithIdentifier(QRBMessageTableViewCell::kReuse, path);
                                  auto& shown = static_cast<QRBMessageTableViewCell&>(*cell);
                                  // Cells are reused, so the delegate and the row are set each
                                  // time one is handed out; otherwise a cell would go on showing
                                  // its previous message.
                                  shown.setDelegate(this);
                                  shown.setMessageFrame(row);
                                  return cell;
                              },
                          .height = [](const std::shared_ptr<QRBMessageFrame>& row, int) { return row->cellHeight; },
                          .tap = [this](pf::TableView&, const pf::IndexPath&,
                                        const std::shared_ptr<QRBMessageFrame>&) { rowTapped(); }});
    // The screen says what a failed or unreadable reply means itself.
    list_->setFailureHandler([](const ServiceResult<History::Page>&) {});
    list_->setPageShownHandler([this](int page, std::size_t) {
        // The first load leaves the list where it is. Once page 1 has been asked for again,
        // footNum_ is above 0 and the newest message is brought into view.
        if (page == 1 && footNum_ > 0) tableViewScrollToBottom();
    });
    list_->setScrollObserver(this);
    if (auto* footer = list_->footer()) {
        footer->setTitle("", pf::RefreshState::Idle);
        footer->setTitle("", pf::RefreshState::Refreshing);
    }
    pf::TableView& table = list_->table();
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.setBackgroundColor(pf::Color::whiteColor());
    table.registerClass<QRBMessageTableViewCell>(QRBMessageTableViewCell::kReuse);
    view()->addSubview(list_);
}

// The empty vector is static because a reference is returned, which must stay valid while there is
// no list.
const std::vector<std::shared_ptr<QRBMessageFrame>>& QRBConsultDoctorViewController::dataSource() const {
    static const std::vector<std::shared_ptr<QRBMessageFrame>> none;
    return list_ ? list_->rows() : none;
}

void QRBConsultDoctorViewController::render() {
    if (list_) list_->table().reloadData();
}

void QRBConsultDoctorViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Clearing first keeps one registration per notification even if the view appears twice
    // without disappearing in between.
    nc.removeObserver(this);
    nc.addObserver(this, "UIKeyboardWillShowNotification",
                   handles_.bind([this](const pf::Notification& n) { keyboardChange(n, true); }));
    nc.addObserver(this, "UIKeyboardWillHideNotification",
                   handles_.bind([this](const pf::Notification& n) { keyboardChange(n, false); }));
    nc.addObserver(this, "UIKeyboardDidShowNotification",
                   handles_.bind([this](const pf::Notification&) { tableViewScrollToBottom(); }));
    // keyboardChange moves the bar and resizes the list itself, so the shared manager is switched
    // off to keep both from adjusting the same views.
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
}

void QRBConsultDoctorViewController::viewDidDisappear(bool animated) {
    QRBCustomNavigationViewController::viewDidDisappear(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void QRBConsultDoctorViewController::keyboardChange(const pf::Notification& note, bool showing) {
    if (isInputViewHidden_ || !IFView_) return;
    auto end = pf::Application::rectFromUserInfo(note.userInfo, "UIKeyboardFrameEndUserInfoKey");
    if (!end) return;
    // K is the top edge of the keyboard's final frame. With K 400, a bar of 50 and N 64, the bar
    // moves to 350 and the list gets a height of 286, so it ends exactly where the bar begins.
    const double K = end->y(), N = kBarHeight;
    const double duration = note.userInfo.get("UIKeyboardAnimationDurationUserInfoKey")
                                ? note.userInfo.get("UIKeyboardAnimationDurationUserInfoKey")->doubleValue()
                                : pf::Application::kKeyboardAnimationDuration;
    pf::View::animate(duration, [&] {
        if (showing) {
            const pf::Rect f = IFView_->frame();
            IFView_->setFrame(pf::Rect(f.x(), K - kBar, f.width(), kBar));
            setTableHeight(K - kBar - N);
        } else {
            // This branch resizes the list without setting the bar's frame. Dragging, tapping a
            // row and the end button put the bar back through lowerInputBar.
            IFView_->setKeyboardIsShowing(false);
            setTableHeight(K - N - kBar);
        }
        view()->layoutIfNeeded();
    });
}

// The origin stays put and the bottom edge moves. Does nothing before the list is made.
void QRBConsultDoctorViewController::setTableHeight(double height) {
    if (!list_) return;
    const pf::Rect f = list_->frame();
    list_->setFrame(pf::Rect(f.x(), f.y(), f.width(), height));
}

void QRBConsultDoctorViewController::lowerInputBar(double duration) {
    const double W = view()->bounds().width(), H = view()->bounds().height();
    pf::View::animate(duration, [&] {
        // The bar has to be placed first, since the next line derives the list's height from the
        // bar's new top.
        IFView_->setFrame(pf::Rect(0, H - kBar, W, kBar));
        setTableHeight(IFView_->frame().y() - kBarHeight);
    });
}

void QRBConsultDoctorViewController::ChangeFrame(QRBInputFunctionView& bar, double changeTime) {
    const double H = view()->bounds().height();
    // Uses the bar's actual height and not kBar, because the bar may have changed size. The scroll
    // waits for the animation to end, when the list has its final height.
    pf::View::animate(changeTime, [&] { setTableHeight(H - kBarHeight - bar.frame().height()); },
                      handles_.bind([this](bool) { tableViewScrollToBottom(); }));
}

void QRBConsultDoctorViewController::scrollViewWillBeginDragging(pf::ScrollView&) {
    // With input hidden there is no keyboard or bar to put away, so the list just takes the full
    // height below the top bar.
    if (isInputViewHidden_) return setTableHeight(view()->bounds().height() - kBarHeight);
    view()->endEditing(true);
    IFView_->setKeyboardIsShowing(false);
    lowerInputBar(0.3);
}

void QRBConsultDoctorViewController::rowTapped() {
    if (isInputViewHidden_) return;
    view()->endEditing(true);
    IFView_->setKeyboardIsShowing(false);
    lowerInputBar(0.3);
}

void QRBConsultDoctorViewController::tableViewScrollToBottom() {
    // An empty list would give row index -1 below. With 5 rows the target is row 4.
    if (!list_ || list_->rows().empty()) return;
    list_->table().scrollToRowAtIndexPath(pf::IndexPath{0, int(list_->rows().size()) - 1},
                                          pf::TableViewScrollPosition::Bottom, true);
}

// ---------------------------------------------------------------------------------------
// Rows

std::shared_ptr<QRBMessageFrame> QRBConsultDoctorViewController::buildRow(const pf::Dict& d,
                                                                          std::shared_ptr<pf::Image> picture,
                                                                          bool advancesTime) {
    // Refreshed before each build, so rows are laid out for the view's present width and not the
    // one at the previous build.
    timeline_.width = view()->bounds().width();
    return consult_rows::build(timeline_, d, std::move(picture), advancesTime);
}

// Overwrites sender, time, name and portrait with the signed-in member's, and leaves content and
// type as the caller set them. Missing account values become "".
pf::Dict QRBConsultDoctorViewController::memberMessage(pf::Dict d) const {
    const SignedInMember account = SignedInMember::stored();
    d.set("from", 0);
    d.set("strTime", NSDate_Utils::stringLoacalDate());
    d.set("strName", account.name.value_or(""));
    d.set("strIcon", account.portrait.value_or(""));
    return d;
}

// The scroll comes last because it aims at the last row of the list, which must already be this
// one.
void QRBConsultDoctorViewController::append(std::shared_ptr<QRBMessageFrame> row) {
    addBelowShown(*list_, std::move(row));
    render();
    tableViewScrollToBottom();
}

std::vector<std::shared_ptr<QRBMessageFrame>> QRBConsultDoctorViewController::pageRows(
    const std::vector<doctor_calls::HistoryMessage>& items, bool storesNumber, const consult_rows::Pictures& pictures) {
    timeline_.width = view()->bounds().width();
    consult_rows::Rows rows;
    // Left empty for an ended consultation, so its messages do not write their number back into
    // the defaults. For a running one each number met is stored, and the last one stays.
    std::function<void(const std::string&)> eachNumber;
    if (storesNumber) eachNumber = [](const std::string& number) { store(kNumberKey, number); };
    consult_rows::insertPage(timeline_, rows, items, eachNumber, pictures);
    return rows;
}

void QRBConsultDoctorViewController::showDoctorTipMessage() {
    pf::Dict d{{"strContent", pf::Value(isWorking_ != 0 ? consult_texts::onDutyTip() : consult_texts::offDutyTip())},
               {"from", pf::Value(1)},
               {"type", pf::Value(0)},
               {"strTime", pf::Value(NSDate_Utils::stringLoacalDate())},
               {"strName", pf::Value(consult_texts::kDeskName)},
               {"strIcon", pf::Value(consult_texts::kDeskIcon)}};
    // The last argument keeps this tip from advancing the timeline, and its date label is then
    // switched on by hand.
    auto row = buildRow(d, nullptr, false);
    row->message()->setShowDateLabel(true);
    addBelowShown(*list_, std::move(row));
    render();
}

// Adds the row without redrawing; endConfirmed renders and scrolls after it has also resized the
// list.
void QRBConsultDoctorViewController::creatGoToEvaluateButton() {
    addBelowShown(*list_, evaluationRow(evaluateButtonText_, view()->bounds().width()));
}

// The flag outlasts this call: keyboard changes, taps and drags all test it and skip the bar from
// then on. It also covers a bar that has not been created yet.
void QRBConsultDoctorViewController::hideInputViewChangeTableViewF() {
    isInputViewHidden_ = true;
    if (IFView_) IFView_->setHidden(true);
    setTableHeight(view()->bounds().height() - kBarHeight);
}

void QRBConsultDoctorViewController::removeEndButton() {
    if (auto end = rightBarButton()) end->setHidden(true);
}

// ---------------------------------------------------------------------------------------
// History

void QRBConsultDoctorViewController::askHistory(int page, ServiceCallback<History::Page> answer) {
    const std::string member = SignedInAccount::memberNumber().value_or("");
    // While no ending is recorded, the stored number replaces the one held. After an ending
    // doctorZXBH_ is kept, so the ended consultation can still be paged through.
    if (storedInteger(kConsultingKey) == 0) {
        doctorZXBH_ = stored(kNumberKey);
        // The absent owner is tested separately because stored() reads it as "", which would match
        // the empty number of a signed-out member.
        if (member != stored(kOwnerKey) || !defaults().objectForKey(kOwnerKey)) {
            doctorZXBH_.clear();
            store(kOwnerKey, member);
        }
    }
    // Counts repeated requests for page 1. The first leaves 0, a refresh makes it 1, and older
    // pages do not count. Several branches of historyAnswered use 0 to mean the first load.
    if (page == 1 && historyAsked_) ++footNum_;
    historyAsked_ = true;
    auto hud = pf::ProgressHUD::showHUDAddedTo(list_->table(), true);
    hud->setLabelText(kLoading);
    hud->setDetailsLabelText(kPleaseWait);
    doctor_calls::consultationHistory(
        page, kPageSize, doctorZXBH_, std::to_string(isConsulting_), member,
        handles_.bind([this, page, answer = std::move(answer)](ServiceResult<doctor_calls::ConsultHistory> r) {
            historyArrived(page, std::move(r), answer);
        }));
}

// Holds the reply back until its pictures are there, so the rows are built with them in one go.
// With two pictures to fetch, waiting climbs from 1 to 3; the closing one() brings it to 2 and the
// two downloads to 0. With none to fetch, the closing call answers at once.
void QRBConsultDoctorViewController::historyArrived(int page, ServiceResult<doctor_calls::ConsultHistory> result,
                                                    ServiceCallback<History::Page> answer) {
    const auto addresses = result.value() ? consult_rows::pictureAddresses(result.value()->messages)
                                          : std::vector<std::string>{};
    struct Pending {
        ServiceResult<doctor_calls::ConsultHistory> result;
        ServiceCallback<History::Page> answer;
        consult_rows::Pictures pictures;
        std::size_t waiting = 1;  // the fetches started, and this turn until all are
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(result), std::move(answer), {}, 1});
    auto one = handles_.bind([this, page, pending] {
        if (--pending->waiting == 0) historyAnswered(page, pending->result, pending->answer, pending->pictures);
    });
    auto& pictures = pf::ImageDownloader::shared();
    for (const auto& address : addresses) {
        // The null placeholder set below counts as present too, so an address used by several
        // messages is fetched once.
        if (pending->pictures.count(address)) continue;
        if (auto held = pictures.imageFromMemoryCache(address)) {
            pending->pictures[address] = std::move(held);
            continue;
        }
        pending->pictures[address] = nullptr;
        ++pending->waiting;
        // Fetched off the main thread; its picture (null on failure) comes back on it.
        pictures.downloadImage(address, [pending, address, one](std::shared_ptr<pf::Image> img) {
            // Stored before one() is called, since the last call builds the rows from this map.
            pending->pictures[address] = std::move(img);
            one();
        });
    }
    one();
}

// Closes the screen for writing as well as reporting the failure: without a history reply it is
// not known whether the consultation is still running.
void QRBConsultDoctorViewController::historyFailed(const std::string& text) {
    pf::ProgressHUD::hideAllHUDsForView(list_->table(), true);
    hideInputViewChangeTableViewF();
    removeEndButton();
    toast(text);
}

// Sorts the reply into failed, refused, running, ended or empty. Each path calls the answer
// exactly once, either with a page or through keepRows, and a new branch must do the same.
void QRBConsultDoctorViewController::historyAnswered(int page,
                                                     const ServiceResult<doctor_calls::ConsultHistory>& result,
                                                     const ServiceCallback<History::Page>& answer,
                                                     const consult_rows::Pictures& pictures) {
    // The rows stay as they are (the list lets its controls go and asks that page again next).
    const auto keepRows = [&answer] { answer(ServiceRefusal{}); };
    if (result.transportError()) {
        historyFailed(result.failureText());
        return keepRows();
    }
    pf::ProgressHUD::hideAllHUDsForView(list_->table(), true);
    auto& shared = UVSingleTon::shareInstance();
    const doctor_calls::ConsultHistory* history = result.value();
    if (!history) {
        // Refused, or a reply without its record: the stored consultation stays as it was.
        toast(result.failureText());
        if (footNum_ == 0) showDoctorTipMessage();
        return keepRows();
    }
    const auto& items = history->messages;
    recordCount_ = history->recordCount();
    isWorking_ = history->isWork();
    // Removing the key when the reply lacks the value makes it read as 0, so the next request
    // takes its number from the defaults again.
    if (history->SFJS) store(kConsultingKey, *history->SFJS);
    else defaults().removeObjectForKey(kConsultingKey);
    const std::int64_t S = history->ended();
    shared.isConsulting = int(S);
    // True needs at least one record and no ending. A text sent afterwards goes out as a
    // follow-up; when false, it opens a new consultation.
    shared.isSendMessge = recordCount_ >= 1 && S == 0;
    // The consultation ended while its number was still stored as the current one, so the member
    // can no longer write here.
    if (S == 1 && !stored(kNumberKey).empty()) {
        shared.isSendMessge = false;
        hideInputViewChangeTableViewF();
    }
    // Refreshing an ended consultation keeps the rows on screen, which may include the evaluation
    // row added when it ended.
    if (S == 1 && footNum_ >= 1) return keepRows();
    if (recordCount_ >= 1 && S == 0) {
        // The newest page again replaces the rows (the list empties them as it comes).
        return answer(History::Page{.rows = pageRows(items, true, pictures), .total = recordCount_});
    }
    // A number is held but none is stored as current, so this is a past consultation being read.
    // Its rows are built without storing their number.
    if (S == 1 && !doctorZXBH_.empty() && stored(kNumberKey).empty()) {
        auto hud = pf::ProgressHUD::showHUDAddedTo(list_->table(), true);
        // Opened from the consultation list and not yet evaluated: the evaluation row under
        // the first page, on the first load only.
        auto rows = pageRows(items, false, pictures);
        if (page == 1 && evaluateButtonText_ == "去评价") rows.push_back(evaluationRow(evaluateButtonText_, view()->bounds().width()));
        answer(History::Page{.rows = std::move(rows), .total = recordCount_});
        // An empty page leaves the end button and the input bar as they are.
        if (!items.empty()) {
            removeEndButton();
            hideInputViewChangeTableViewF();
        }
        render();
        hud->hide(true, 0.5);
        return;
    }
    // Reached when nothing is recorded, or when an ended consultation did not fit the case above.
    // On the first load the tip is shown and the stored number emptied, so a later load does not
    // pick up the old one.
    if (footNum_ == 0) {
        showDoctorTipMessage();
        store(kNumberKey, "");
    }
    keepRows();
}

// ---------------------------------------------------------------------------------------
// Sending

std::optional<std::string> QRBConsultDoctorViewController::memberOrSignIn() {
    // An empty result tells the caller to stop, with the sign-in screen already open.
    auto member = doctor_calls::signedInMember();
    if (!member) AccountDoors::installed().openSignIn(*this);
    return member;
}

void QRBConsultDoctorViewController::sendMessage(QRBInputFunctionView& bar, const std::string& text) {
    // Tested before the field is cleared, so a signed-out member keeps the typed text. Once
    // cleared, the text comes back through restoreText if sending fails.
    if (!memberOrSignIn()) return;
    bar.clearText();
    addSpecifiedItem(pf::Dict{{"strContent", pf::Value(text)}, {"type", pf::Value(0)}}, nullptr);
    tableViewScrollToBottom();
    render();
}

void QRBConsultDoctorViewController::sendPicture(QRBInputFunctionView&, std::shared_ptr<pf::Image> picture) {
    if (!memberOrSignIn() || !picture) return;
    pf::Dict d{{"type", pf::Value(1)}};
    // In a running consultation the picture's row appears at once and is uploaded behind it.
    // Otherwise the picture opens a consultation, and its row waits for the server.
    if (UVSingleTon::shareInstance().isSendMessge) addPictureItem(std::move(d), std::move(picture));
    else addSpecifiedItem(std::move(d), std::move(picture));
    tableViewScrollToBottom();
    render();
}

// Sends a text follow-up or a first question. The row is built beforehand to supply the outgoing
// content, but joins the list only after the server accepts it, so a refused message leaves no
// row.
void QRBConsultDoctorViewController::addSpecifiedItem(pf::Dict d, std::shared_ptr<pf::Image> picture) {
    const bool isPicture = picture != nullptr;
    auto row = buildRow(memberMessage(std::move(d)), picture);
    const auto member = doctor_calls::signedInMember().value_or("");
    // All three conditions must hold for a follow-up. A list showing just the desk's tip has rows,
    // but the flag is false, so the text still opens a new consultation.
    if (!list_->rows().empty() && UVSingleTon::shareInstance().isSendMessge && !isPicture) {
        doctorZXBH_ = stored(kNumberKey);
        const std::string text = row->message()->strContent().value_or("");
        doctor_calls::sendFollowUp(doctorZXBH_, text,
                                   handles_.bind([this, row, text](ServiceResult<doctor_calls::Accepted> r) {
                                       if (!r) {
                                           // The text goes back in the field, to be sent again.
                                           if (IFView_) IFView_->restoreText(text);
                                           // Comes after the text is restored, so the member's
                                           // words are kept even when the session has ended.
                                           if (doctor_calls::endedSession(r)) return;
                                           return toast(r.transportError() ? r.failureText() : "消息发送失败");
                                       }
                                       store(kNumberKey, doctorZXBH_);
                                       toast("发送成功");
                                       append(row);
                                   }));
        return;
    }
    if (isPicture) {
        auto hud = pf::ProgressHUD::showHUDAddedTo(list_->table(), true);
        hud->setLabelText("正在上传.....");
        hud->setLabelFont(pf::Font::systemFont(12));
    }
    // The kind passed here runs opposite to the message's own "type": a picture is 0 here and 1
    // there, a text 1 here and 0 there.
    doctor_calls::askQuestion(member, isPicture ? 0 : 1, row->message()->outgoing(),
                              handles_.bind([this, row, isPicture](ServiceResult<doctor_calls::OpenedConsultation> r) {
                                  firstQuestionAnswered(r, row, isPicture);
                              }));
}

void QRBConsultDoctorViewController::firstQuestionAnswered(
    const ServiceResult<doctor_calls::OpenedConsultation>& result, std::shared_ptr<QRBMessageFrame> row, bool picture) {
    const doctor_calls::OpenedConsultation* opened = result.value();
    if (!opened) {
        // Refused, or accepted without opening a consultation: the question went nowhere, and
        // its text goes back in the field.
        pf::ProgressHUD::hideAllHUDsForView(list_->table(), true);
        if (!picture && IFView_) IFView_->restoreText(row->message()->strContent().value_or(""));
        if (doctor_calls::endedSession(result)) return;
        return toast(result.transportError() ? result.failureText() : "留言失败");
    }
    auto& shared = UVSingleTon::shareInstance();
    // From here on texts are sent as follow-ups. The number and its owner are stored together, so
    // that the next askHistory finds them matching and keeps the number.
    shared.isSendMessge = true;
    shared.isConsulting = 0;
    doctorZXBH_ = opened->ZXBH;
    store(kNumberKey, doctorZXBH_);
    store(kOwnerKey, SignedInAccount::memberNumber().value_or(""));
    // A text can be shown now. A picture keeps its upload notice until the download below has come
    // back.
    if (!picture) return append(row);
    const std::string JLXH = opened->JLXH;
    pf::ImageDownloader::shared().downloadImage(
        opened->TPLJ, handles_.bind([this, row, JLXH](std::shared_ptr<pf::Image> image) {
            pf::ProgressHUD::hideAllHUDsForView(list_->table(), true);
            auto message = row->message();
            message->setJLXH(JLXH);
            message->setZXBH(doctorZXBH_);
            // If the download brought nothing, the message keeps the picture the member chose, and
            // the row is still added.
            if (image) message->setPicture(image);
            row->setMessage(message);
            toast("图片上传成功");
            append(row);
        }));
}

void QRBConsultDoctorViewController::addPictureItem(pf::Dict d, std::shared_ptr<pf::Image> picture) {
    doctorZXBH_ = stored(kNumberKey);
    // Set before the row is built, so the message carries the consultation it belongs to.
    d.set("ZXBH", doctorZXBH_);
    auto row = buildRow(memberMessage(std::move(d)), picture);
    addBelowShown(*list_, row);
    tableViewScrollToBottom();
    auto hud = pf::ProgressHUD::showHUDAddedTo(list_->table(), true);
    hud->setDetailsLabelText("正在上传图片...");
    // Held weakly, so a reply still to come does not keep the notice alive; each use checks that
    // it still exists.
    std::weak_ptr<pf::ProgressHUD> weakHud = hud;
    // The row stays whatever the outcome; one the server did not take carries the failed mark.
    auto failed = [this, row] {
        row->message()->setSendFailed(true);
        render();
    };
    doctor_calls::sendConsultPicture(
        doctorZXBH_, row->message()->outgoing().picture,
        handles_.bind([this, weakHud, failed](ServiceResult<doctor_calls::SentPicture> r) {
            auto hud = weakHud.lock();
            if (!r) {
                // A refusal that ended the session is the account's to tell: nothing is said here.
                const bool ended = doctor_calls::endedSession(r);
                // A transport failure or an ended session hides the notice at once. Any other
                // refusal shows its failure text for one second first.
                if (hud && (r.transportError() || ended)) hud->hide(true);
                else if (hud) hud->setLabelText("发送失败"), hud->hide(true, 1);
                // The refusal's own word is not the member's: the hud said what failed.
                if (!ended) toast(kNetworkFailure);
                return failed();
            }
            // The downloaded picture is not used, as the row already shows the member's own. The
            // download just times the end of the notice and the success message, which follow even
            // if it brought nothing.
            pf::ImageDownloader::shared().downloadImage(
                r.value()->TPLJ,
                handles_.bind([this, weakHud](std::shared_ptr<pf::Image>) {
                    if (auto h = weakHud.lock()) h->hide(true);
                    toast("图片上传成功");
                }));
        }));
}

// ---------------------------------------------------------------------------------------
// Ending and evaluating

void QRBConsultDoctorViewController::rightBarButtonClick(pf::Button&) {
    if (IFView_ && !isInputViewHidden_) lowerInputBar(0.25);
    auto alert = pf::AlertView::create(std::nullopt, "确定要结束咨询吗?", nullptr, "取消");
    alert->setTag(11111);
    alert->addButton("确定", handles_.bind([this] { endConfirmed(); }));
    alert->show();
}

// Nothing is changed until the server accepts the ending; a refusal leaves the consultation open
// and the screen as it was.
void QRBConsultDoctorViewController::endConfirmed() {
    if (!memberOrSignIn()) return;
    doctorZXBH_ = stored(kNumberKey);
    doctor_calls::endConsultation(doctorZXBH_, handles_.bind([this](ServiceResult<doctor_calls::Accepted> r) {
        if (!r) return doctor_calls::endedSession(r) ? void() : toast(r.transportError() ? r.failureText() : "未能结束");
        store(kConsultingKey, "1");
        // With messages and a stored number the member stays here and is asked to evaluate.
        // Otherwise there is nothing to evaluate and the screen closes.
        if (!list_->rows().empty() && !stored(kNumberKey).empty()) {
            // Just the stored number is emptied. doctorZXBH_ keeps its value, because the
            // evaluation opened from the new row still needs it.
            store(kNumberKey, "");
            evaluateButtonText_ = "去评价";
            view()->endEditing(true);
            creatGoToEvaluateButton();
            hideInputViewChangeTableViewF();
            if (auto end = rightBarButton()) end->setEnabled(false);
            render();
            tableViewScrollToBottom();
            return;
        }
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }));
}

void QRBConsultDoctorViewController::dealEvaluateClick(QRBMessageTableViewCell&, pf::Button&) {
    // Once the doctor is known, by an earlier lookup or because it was already set, the evaluation
    // opens without asking the server.
    if (!doctorYSBH_.empty()) return openEvaluation();
    // Put to the desk: the doctor who answered is the one the member's list names for this
    // consultation.
    const auto member = memberOrSignIn();
    if (!member || lookingForDoctor_) return;
    // Keeps repeated clicks from starting a second lookup. The reply clears it before looking at
    // the result, so a failed lookup can be tried again.
    lookingForDoctor_ = true;
    showBusy();
    my_consult_calls::consultationDoctor(*member, doctorZXBH_, handles_.bind([this](ServiceResult<std::string> result) {
        lookingForDoctor_ = false;
        hideBusy();
        const std::string* doctor = result.value();
        if (!doctor) return doctor_calls::endedSession(result) ? void() : toast(result.failureText());
        // An empty text is a successful reply that names no doctor, so it gets its own message
        // instead of a failure text.
        if (doctor->empty()) return toast(kNoDoctorToEvaluate);
        doctorYSBH_ = *doctor;
        openEvaluation();
    }));
}

void QRBConsultDoctorViewController::openEvaluation() {
    auto evaluation = std::make_shared<::ViewController>();
    evaluation->setYSBH(doctorYSBH_);
    evaluation->setZXBH(doctorZXBH_);
    evaluation->setZXLB(kPictureTextKind);
    // Handed over weakly, so the evaluation screen does not own this one. shared_from_this
    // requires that this screen is itself held by a shared_ptr.
    evaluation->setSuccessDelegate(std::weak_ptr<EvalutionSuccessDelegate>(
        std::static_pointer_cast<QRBConsultDoctorViewController>(shared_from_this())));
    if (auto* nav = navigationController()) nav->pushViewController(evaluation, true);
}

void QRBConsultDoctorViewController::evalutionSuccess() {
    // Passes the news on to the screen's own delegate, if there still is one; nothing on this
    // screen changes.
    if (auto* d = stateDelegate_.get()) d->changeEvalutionState();
}

void QRBConsultDoctorViewController::headImageDidClick(QRBMessageTableViewCell&, std::int64_t userFrom) {
    // 0 marks the member's own messages, as memberMessage sets it. A click on the desk's or
    // doctor's portrait does nothing.
    if (userFrom == 0) AccountDoors::installed().openPersonalInformation(*this);
}
