/*
 * Shows the member's consultations on three pages side by side: free questions, dialogues and
 * phone consultations. The outer two are paged lists filled by server calls, whose answers all
 * pass through pageArrived; the middle one is a plain table over middleArr_, read from
 * IMDialogDataBase. A tap on the slider and a swipe both end in pageChanged, which loads what the
 * page still needs and records it in selectIndex_. Records are shared pointers, so a change made
 * after an evaluation shows once the table reloads. Opening an old question swaps two stored
 * defaults, and viewDidAppear puts them back.
 */
#include "consultation/QRBMyQuestionViewController.h"

#include <algorithm>
#include <cstdlib>

#include "doors/ChatDoors.h"
#include "records/IMDialogDataBase.h"
#include "consultation/QDExpertDetailViewController.h"
#include "consultation/UVSingleTon.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {

constexpr double kSliderHeight = 40;
constexpr double kQuestionRowHeight = 70;
constexpr double kPhoneRowHeight = 185;
constexpr const char* kQuestionCell = "cell_strid1";
constexpr const char* kPhoneCell = "cell_strid2";
constexpr const char* kDialogueCell = "cell_strid3";
constexpr const char* kConsultingKey = "isConsulting";
constexpr const char* kNumberKey = "Doctor_ZXBH";
const pf::Color kSliderLine = pf::Color::rgb(36, 157, 216);

// An absent field reads as an empty text, so callers can compare or parse it directly.
std::string myQuestionText(const QRBDoctorQuestionModel::Text& t) { return t.value_or(""); }

// The evaluation of a phone consultation returns to my consultations, where its row now reads
// 已评价 (the evaluation screen otherwise leaves to the screen below its opener).
class PhoneEvaluation : public ::ViewController {
protected:
    // Pops exactly one screen. evaluateMethod pushes this screen straight from the list, so one
    // step back is the list.
    void leave() override {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }
};

}  // namespace

QRBMyQuestionViewController::QRBMyQuestionViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

// With nobody signed in the number is an empty text, and the calls are still made with it.
std::string QRBMyQuestionViewController::member() const { return SignedInAccount::memberNumber().value_or(""); }

// Before buildViews there is no list. The static empty one gives the returned reference something
// lasting to point to, and row checks against its size then simply fail.
const QRBMyQuestionViewController::Records& QRBMyQuestionViewController::leftArr() const {
    static const Records kNone;
    return left_.list ? left_.list->rows() : kNone;
}

const QRBMyQuestionViewController::Records& QRBMyQuestionViewController::rightArr() const {
    static const Records kNone;
    return right_.list ? right_.list->rows() : kNone;
}

void QRBMyQuestionViewController::makeTable(pf::TableView& table) {
    table.setBackgroundColor(theme::kScreenBackground);
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.setTableFooterView(std::make_shared<pf::View>());
}

// Builds either server page; x is its place in the scroll view. The callbacks capture the side,
// not the list, because left_.list or right_.list is assigned only after this returns. They look
// the page up when they run.
std::shared_ptr<QRBMyQuestionViewController::Consultations> QRBMyQuestionViewController::makeList(double x, bool left) {
    const pf::Rect page = scrView_->bounds();
    paged_list::Options options;
    // Compares the rows held with the total that pageArrived took from the last reply. With a
    // count of 23, 20 rows ask for more and 23 rows end the list with kAllLoaded.
    options.moreWhile = [this, left](const paged_list::PagingState& state) {
        return std::int64_t(state.rows) < (left ? left_ : right_).count;
    };
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = kAllLoaded;
    using Record = std::shared_ptr<QRBDoctorQuestionModel>;
    auto list = std::make_shared<Consultations>(
        pf::Rect(x, 0, page.width(), page.height()), options,
        handles_.bind([this, left](int number, ServiceCallback<Consultations::Page> answer) {
            fetch(left, number, std::move(answer));
        }),
        Consultations::RowMaker{
            .cell = [this, left](pf::TableView& table, const pf::IndexPath& path,
                                 const Record& record) { return consultationCell(left, table, path, record); },
            .height = [left](const Record&, int) { return left ? kQuestionRowHeight : kPhoneRowHeight; },
            .tap = handles_.bind([this, left](pf::TableView&, const pf::IndexPath& path, const Record& record) {
                // A free question is reopened by its row, a phone consultation goes to its detail
                // screen with the record itself.
                if (left) return openQuestion(std::size_t(path.row));
                auto page = std::make_shared<QDExpertDetailViewController>();
                page->setModel(record);
                if (auto* nav = navigationController()) nav->pushViewController(page, true);
            })});
    makeTable(list->table());
    list->setFailureHandler(handles_.bind([this, left](const ServiceResult<Consultations::Page>& result) {
        toastOver((left ? left_ : right_).list->table(), result.failureText());
    }));
    scrView_->addSubview(list);
    return list;
}

// The order matters: makeList reads the bounds of scrView_, and dataA needs left_.list. Only the
// first page is loaded here; the others wait until pageChanged brings them up.
void QRBMyQuestionViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    const pf::Rect area = contentView()->bounds();
    sliderView_ = std::make_shared<QRBSliderView>(pf::Rect(0, 0, area.width(), kSliderHeight));
    sliderView_->setBackgroundColor(pf::Color::whiteColor());
    sliderView_->sliderTextArr({"免费咨询", "图文咨询", "电话咨询"}, kSliderLine);
    sliderView_->setDelegate(this);
    contentView()->addSubview(sliderView_);

    // An area lower than the slider gives pages of height 0 instead of a negative one.
    const double pagesHeight = std::max(0.0, area.height() - kSliderHeight);
    scrView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kSliderHeight, area.width(), pagesHeight));
    scrView_->setPagingEnabled(true);
    scrView_->setShowsHorizontalScrollIndicator(false);
    // Three pages wide and exactly as high as the view, so it scrolls only sideways. At a width of
    // 375 the pages start at 0, 375 and 750.
    scrView_->setContentSize(pf::Size{area.width() * 3, pagesHeight});
    scrView_->setDelegate(this);
    contentView()->addSubview(scrView_);

    left_.list = makeList(0, true);
    middleTableView_ = std::make_shared<pf::TableView>(pf::Rect(area.width(), 0, area.width(), pagesHeight));
    makeTable(*middleTableView_);
    middleTableView_->setDataSource(this);
    middleTableView_->setDelegate(this);
    scrView_->addSubview(middleTableView_);
    right_.list = makeList(area.width() * 2, false);
    dataA();
}

// Redraws the rows already held without asking the server or reading the dialogues again. The
// checks allow a call before buildViews has made the tables.
void QRBMyQuestionViewController::render() {
    if (left_.list) left_.list->table().reloadData();
    if (middleTableView_) middleTableView_->reloadData();
    if (right_.list) right_.list->table().reloadData();
}

void QRBMyQuestionViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // Back from a reopened consultation, once it has gone (a reply of its own that comes
    // later changes nothing): the member's open consultation is his again.
    auto& defaults = pf::UserDefaults::standard();
    // There are two levels here. An empty outer value means openQuestion put nothing aside and the
    // defaults are left alone; a set outer with an empty inner means the key had no value then, so
    // it is removed rather than written as empty. The reset makes the restore happen once for each
    // opening.
    if (storedConsulting_) {
        if (*storedConsulting_) defaults.setObject(**storedConsulting_, kConsultingKey);
        else defaults.removeObjectForKey(kConsultingKey);
        storedConsulting_.reset();
    }
    if (storedNumber_) {
        if (*storedNumber_) defaults.setObject(**storedNumber_, kNumberKey);
        else defaults.removeObjectForKey(kNumberKey);
        storedNumber_.reset();
    }
}

// Pages.

void QRBMyQuestionViewController::seletIndex(long index) {
    // The scroll is animated, but the page's loading starts at once through pageChanged and does
    // not wait for the movement to end.
    scrView_->setContentOffset(pf::Point{double(index) * scrView_->bounds().width(), 0}, true);
    pageChanged(index);
}

void QRBMyQuestionViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    // The screen is the delegate of the middle table as well, so only the movement of the page
    // scroller may change the page.
    if (&scrollView != scrView_.get()) return;
    const double width = scrollView.bounds().width();
    // Without a width there is no page to work out, and the division below would be by zero.
    if (width <= 0) return;
    // The fraction is cut off and the result held within the three pages: at a width of 375, an
    // offset of 750 gives page 2, and 1125 would give 3 but is held at 2.
    const long page = std::clamp(long(scrollView.contentOffset().x / width), 0L, 2L);
    sliderView_->selectBtn(page);
    pageChanged(page);
}

// The free page asks again on each visit until a reply has brought its list, the phone page until
// its first answer of whatever kind, and the dialogues are read anew each time. selectIndex_
// matters beyond this method: the phone row actions run only while it is 2.
void QRBMyQuestionViewController::pageChanged(long index) {
    if (index == 0 && !left_.first) dataA();
    if (index == 1) middleData();
    if (index == 2 && !right_.first) dataB();
    selectIndex_ = index;
}

// Loading.

void QRBMyQuestionViewController::dataA() { left_.list->load(); }

void QRBMyQuestionViewController::dataB() { right_.list->load(); }

// The list's loader for both server pages. The busy sign goes over that page's own table and is
// taken away in pageArrived, which also turns the raw result into what the list expects before
// answer hands it over.
void QRBMyQuestionViewController::fetch(bool left, int page, ServiceCallback<Consultations::Page> answer) {
    showBusy(BusyText::LoadingPleaseWait, &(left ? left_ : right_).list->table());
    auto arrived = handles_.bind([this, left, answer = std::move(answer)](ServiceResult<ConsultRecordPage> result) {
        answer(pageArrived(left, result));
    });
    if (left) return my_consult_calls::questions(member(), page, std::move(arrived));
    my_consult_calls::phoneConsultations(member(), page, std::move(arrived));
}

// Puts a phone reply that is already at hand through the same steps as a fetched one, so the flag,
// the count and the busy sign are treated alike, and then gives it to the list under its page
// number.
void QRBMyQuestionViewController::phoneReplyIn(std::int64_t page, const pf::Value& reply) {
    right_.list->takeAnswer(int(page), pageArrived(false, my_consult_calls::phonePage(reply)));
}

// Sorts an answer into four outcomes: a failed call, a reply without its list, an empty list that
// says kNoRecords, and a page of records. The busy sign is hidden before any of them is decided,
// so no early return can leave it standing.
ServiceResult<QRBMyQuestionViewController::Consultations::Page> QRBMyQuestionViewController::pageArrived(
    bool left, const ServiceResult<ConsultRecordPage>& result) {
    ServerPage& page = left ? left_ : right_;
    hideBusy(&page.list->table());
    // The phone page is asked once, whatever its first answer; the free page until a
    // reply brings its list.
    if (!left) page.first = true;
    const ConsultRecordPage* read = result.value();
    if (!read) return result.failureAs<Consultations::Page>();
    // A reply without its list says its own word, else the list's failure text.
    if (!read->hasResult) return ServiceRefusal::unjudged(read->message);
    // Reached only when a list came, which is what stops the free page from asking again on a
    // later visit. The count must be stored before the page is returned, because moreWhile reads
    // it.
    page.first = true;
    page.count = read->recordCount;
    if (read->records.empty()) return paged_list::saying(kNoRecords);
    return Consultations::Page{read->records, std::nullopt};
}

// The member's dialogues read again, in place of those shown.
void QRBMyQuestionViewController::middleData() {
    // Cleared first, so a read that yields nothing leaves an empty page and not the old dialogues.
    // The reload comes last, as the table takes its row count from middleArr_.
    middleArr_.clear();
    if (auto dialogues = IMDialogDataBase::dialoguesOf(member())) middleArr_ = std::move(*dialogues);
    if (middleArr_.empty()) toastOver(*middleTableView_, kNoRecords);
    middleTableView_->reloadData();
}

// Rows.

// The dialogues' table; the two server pages are their lists' own.
int QRBMyQuestionViewController::numberOfRows(pf::TableView&, int) { return int(middleArr_.size()); }

double QRBMyQuestionViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return kQuestionRowHeight; }

// The cast relies on kDialogueCell being used for this one cell class only. Model and delete
// callback are set on each pass, since a reused cell still has those of another row.
std::shared_ptr<pf::TableViewCell> QRBMyQuestionViewController::cellForRow(pf::TableView& table,
                                                                           const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kDialogueCell);
    if (!cell) cell = std::make_shared<QDCommunicateTableViewCell>(pf::TableViewCellStyle::Default, kDialogueCell);
    auto* row_cell = static_cast<QDCommunicateTableViewCell*>(cell.get());
    row_cell->loadMessageModel(middleArr_[std::size_t(path.row)]);
    // Deleting waits for the member's confirmation. The list may have been read again by then, so
    // deleteDialogue checks the row number once more.
    row_cell->deleteIMMessageIndexPathRow(path.row, handles_.bind([this](int r) {
        auto alert = pf::AlertView::create("", std::string(kDeleteQuestion), nullptr, "取消");
        alert->addButton("确定", handles_.bind([this, r] { deleteDialogue(r); }));
        alert->show();
    }));
    return cell;
}

// Each side has its own reuse identifier because the cell classes differ, and the casts depend on
// the two never being mixed.
std::shared_ptr<pf::TableViewCell> QRBMyQuestionViewController::consultationCell(
    bool left, pf::TableView& table, const pf::IndexPath& path, const std::shared_ptr<QRBDoctorQuestionModel>& record) {
    if (!left) {
        auto cell = table.dequeueReusableCellWithIdentifier(kPhoneCell);
        if (!cell) cell = std::make_shared<QRBMyQuestionTableViewCell>(pf::TableViewCellStyle::Default, kPhoneCell, 0);
        auto* phone = static_cast<QRBMyQuestionTableViewCell*>(cell.get());
        phone->setDelegate(pf::weakAs<QRBMyQuestionTableViewCellDelegate>(this));
        phone->myQuestionModel(*record);
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kQuestionCell);
    if (!cell) cell = std::make_shared<QDCommunicateTableViewCell>(pf::TableViewCellStyle::Default, kQuestionCell);
    auto* row_cell = static_cast<QDCommunicateTableViewCell*>(cell.get());
    row_cell->setDelegate(pf::weakAs<DeleteCommunicateCellDelegate>(this));
    row_cell->loadDataWithModel(record, path);
    return cell;
}

// Serves the dialogues only; the server pages take their taps through the row makers in makeList.
// The range check here is the one openDialogue relies on.
void QRBMyQuestionViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (std::size_t(path.row) < middleArr_.size()) openDialogue(std::size_t(path.row));
}

// Shows an old free question in the consultation screen, without its input field.
// selectedQuestion_ points to the very record in the list, so changeEvalutionState can later mark
// it there.
void QRBMyQuestionViewController::openQuestion(std::size_t row) {
    if (row >= leftArr().size()) return;
    selectedQuestion_ = leftArr()[row];
    const QRBDoctorQuestionModel& record = *selectedQuestion_;
    auto screen = std::make_shared<QRBConsultDoctorViewController>();
    // For a free question, dpositionStr() supplies the consultation number; deleteRecord reads it
    // the same way.
    screen->setDoctorZXBH(myQuestionText(record.dpositionStr()));
    screen->setIsConsulting(1);
    screen->setPreviousTime(std::nullopt);
    screen->setIsInputViewHidden(true);
    // Only the exact text 未评价 offers 去评价. Anything else, a missing value included, reads 已评价.
    screen->setEvaluateButtonText(myQuestionText(record.dEvaluateStr()) == "未评价" ? "去评价" : "已评价");
    screen->setStateDelegate(this);
    // A consultation no doctor answered yet has none ("(null)" in the record): none is handed.
    screen->setDoctorYSBH(QRBDoctorQuestionModel::shownText(record.dIdStr()));
    auto& shared = UVSingleTon::shareInstance();
    shared.isConsulting = 1;
    // The member's own open consultation is kept aside while the old one shows.
    auto& defaults = pf::UserDefaults::standard();
    // Both old values have to be read before the two writes below replace them; viewDidAppear puts
    // them back.
    storedConsulting_ = defaults.objectForKey(kConsultingKey);
    storedNumber_ = defaults.objectForKey(kNumberKey);
    defaults.setObject(pf::Value("1"), kConsultingKey);
    defaults.setObject(pf::Value(""), kNumberKey);
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

// Expects a row already checked by the caller. The chat takes a doctor record, so one is built
// from the dialogue's summary; here dpositionStr receives doctorZhicheng, not a consultation
// number as in the free questions.
void QRBMyQuestionViewController::openDialogue(std::size_t row) {
    const IMMessageObject& summary = middleArr_[row];
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(summary.doctorID);
    doctor->setDNameStr(summary.doctorName);
    doctor->setDpositionStr(summary.doctorZhicheng);
    doctor->setDDoctorType(summary.doctorKeshi);
    doctor->setDHeadImgStr(summary.doctorImageURL);
    doctor->setDAddressStr(summary.doctorHospital);
    chat_doors::installed().openChat(*this, std::move(doctor), summary.sessionId);
}

// Deleting and evaluating.

void QRBMyQuestionViewController::deleteCommunicateWithModel(const QRBDoctorQuestionModel& model,
                                                             const pf::IndexPath& indexPath) {
    const auto row = std::size_t(indexPath.row);
    // The row must still hold this same object, compared by address, so a call with an outdated
    // position is ignored.
    if (row >= leftArr().size() || leftArr()[row].get() != &model) return;
    // The question keeps the record and not its row number, so rows that shift while the alert is
    // open do not change what gets deleted.
    auto record = leftArr()[row];
    auto alert = pf::AlertView::create("", std::string(kDeleteQuestion), nullptr, "取消");
    alert->addButton("确定", handles_.bind([this, record] { deleteRecord(true, record); }));
    alert->show();
}

// The cell knows no record, so its current position in the table is looked up and checked against
// the rows held. The request then goes out without an alert from this method.
void QRBMyQuestionViewController::deletapMethod(QRBMyQuestionTableViewCell& cell) {
    if (selectIndex_ != 2) return;
    auto path = rightTableView()->indexPathForCell(cell);
    if (!path || std::size_t(path->row) >= rightArr().size()) return;
    deleteRecord(false, rightArr()[std::size_t(path->row)]);
}

// The row stays until the server accepts, and is then found by identity instead of position, since
// the list may have grown or changed during the call. The number comes from a different field on
// each side, and the letter tells the server call which kind it is: T for free questions, D for
// phone consultations.
void QRBMyQuestionViewController::deleteRecord(bool left, std::shared_ptr<QRBDoctorQuestionModel> record) {
    const std::string number = left ? myQuestionText(record->dpositionStr()) : myQuestionText(record->dZXFWFS());
    my_consult_calls::deleteRecord(number, left ? "T" : "D",
                                   handles_.bind([this, left, record](ServiceResult<doctor_calls::Accepted> result) {
        Consultations& list = *(left ? left_ : right_).list;
        if (!result) {
            // An ended session returns without a toast from here. Otherwise a transport error
            // shows its own text and a refusal shows 删除失败.
            if (doctor_calls::endedSession(result)) return;
            return toastOver(list.table(), result.transportError() ? result.failureText() : "删除失败");
        }
        toastOver(list.table(), "删除成功");
        list.removeRows([&record](const std::shared_ptr<QRBDoctorQuestionModel>& row) { return row == record; });
    }));
}

// A negative row has to be caught before the conversion to an unsigned type. The dialogue is
// forgotten in the database before the erase, while its entry still exists, and the table reloads
// only when the array is final.
void QRBMyQuestionViewController::deleteDialogue(int row) {
    if (row < 0 || std::size_t(row) >= middleArr_.size()) return;
    IMDialogDataBase::forgetDialogue(middleArr_[std::size_t(row)]);
    middleArr_.erase(middleArr_.begin() + row);
    middleTableView_->reloadData();
}

void QRBMyQuestionViewController::evaluateMethod(QRBMyQuestionTableViewCell& cell) {
    if (selectIndex_ != 2) return;
    auto path = rightTableView()->indexPathForCell(cell);
    if (!path || std::size_t(path->row) >= rightArr().size()) return;
    auto record = rightArr()[std::size_t(path->row)];
    // Missing, empty or non-numeric text parses as 0 and counts as not yet evaluated. A value such
    // as 1, which evalutionSuccess writes, ends the method here.
    if (std::strtoll(myQuestionText(record->dEvaluateStr()).c_str(), nullptr, 10) != 0) return;
    // Remembered so that evalutionSuccess, which gets no argument, knows which record to mark.
    evaluatedPhone_ = record;
    auto screen = std::make_shared<PhoneEvaluation>();
    screen->setZXBH(myQuestionText(record->dZXFWFS()));
    screen->setYSBH(myQuestionText(record->dIdStr()));
    screen->setZXLB("D");
    screen->setSuccessDelegate(pf::weakAs<EvalutionSuccessDelegate>(this));
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

// Marks the record shared with the list, so a reload is enough to show it. selectedQuestion_ stays
// set, and calling this again writes the same text.
void QRBMyQuestionViewController::changeEvalutionState() {
    if (!selectedQuestion_) return;
    selectedQuestion_->setDEvaluateStr(std::string("已评价"));
    leftTableView()->reloadData();
}

// Phone records keep their state as a number, so 1 is written here where a free question gets 已评价.
// The reset makes a second call do nothing until another evaluation is opened.
void QRBMyQuestionViewController::evalutionSuccess() {
    if (!evaluatedPhone_) return;
    evaluatedPhone_->setDEvaluateStr(std::string("1"));
    evaluatedPhone_.reset();
    rightTableView()->reloadData();
}
