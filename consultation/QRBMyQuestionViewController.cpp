#include "consultation/QRBMyQuestionViewController.h"

#include <algorithm>
#include <cstdlib>

#include "doors/ChatDoors.h"
#include "consultation/DoctorListParts.h"
#include "consultation/QDExpertDetailViewController.h"
#include "consultation/UVSingleTon.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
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

std::string text(const QRBDoctorQuestionModel::Text& t) { return t.value_or(""); }

// The evaluation of a phone consultation returns to my consultations, where its row now reads
// 已评价 (the evaluation screen otherwise leaves to the screen below its opener).
class PhoneEvaluation : public ::ViewController {
protected:
    void leave() override {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }
};

}  // namespace

QRBMyQuestionViewController::QRBMyQuestionViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

std::string QRBMyQuestionViewController::member() const { return SignedInAccount::memberNumber().value_or(""); }

std::shared_ptr<pf::TableView> QRBMyQuestionViewController::makeTable(double x, bool withFooter,
                                                                     std::shared_ptr<pf::RefreshFooter>* footer) {
    const pf::Rect page = scrView_->bounds();
    auto table = std::make_shared<pf::TableView>(pf::Rect(x, 0, page.width(), page.height()));
    table->setBackgroundColor(theme::kScreenBackground);
    table->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table->setTableFooterView(std::make_shared<pf::View>());
    table->setDataSource(this);
    table->setDelegate(this);
    if (withFooter) {
        *footer = doctor_list_parts::footer(handles_.bind([this] { footerRereshing(); }));
        table->setRefreshFooter(*footer);
    }
    scrView_->addSubview(table);
    return table;
}

void QRBMyQuestionViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    const pf::Rect area = contentView()->bounds();
    sliderView_ = std::make_shared<QRBSliderView>(pf::Rect(0, 0, area.width(), kSliderHeight));
    sliderView_->setBackgroundColor(pf::Color::whiteColor());
    sliderView_->sliderTextArr({"免费咨询", "图文咨询", "电话咨询"}, kSliderLine);
    sliderView_->setDelegate(this);
    contentView()->addSubview(sliderView_);

    const double pagesHeight = std::max(0.0, area.height() - kSliderHeight);
    scrView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kSliderHeight, area.width(), pagesHeight));
    scrView_->setPagingEnabled(true);
    scrView_->setShowsHorizontalScrollIndicator(false);
    scrView_->setContentSize(pf::Size{area.width() * 3, pagesHeight});
    scrView_->setDelegate(this);
    contentView()->addSubview(scrView_);

    leftTableView_ = makeTable(0, true, &leftFooter_);
    middleTableView_ = makeTable(area.width(), false, nullptr);
    rightTableView_ = makeTable(area.width() * 2, true, &rightFooter_);
    dataA();
}

void QRBMyQuestionViewController::render() {
    if (leftTableView_) leftTableView_->reloadData();
    if (middleTableView_) middleTableView_->reloadData();
    if (rightTableView_) rightTableView_->reloadData();
}

void QRBMyQuestionViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // Back from a reopened consultation, once it has gone (a reply of its own that comes
    // later changes nothing): the member's open consultation is his again.
    auto& defaults = pf::UserDefaults::standard();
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
    scrView_->setContentOffset(pf::Point{double(index) * scrView_->bounds().width(), 0}, true);
    pageChanged(index);
}

void QRBMyQuestionViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    if (&scrollView != scrView_.get()) return;
    const double width = scrollView.bounds().width();
    if (width <= 0) return;
    const long page = std::clamp(long(scrollView.contentOffset().x / width), 0L, 2L);
    sliderView_->selectBtn(page);
    pageChanged(page);
}

void QRBMyQuestionViewController::pageChanged(long index) {
    if (index == 0 && !left_.first) dataA();
    if (index == 1) middleData();
    if (index == 2 && !right_.first) dataB();
    selectIndex_ = index;
}

// Loading.

void QRBMyQuestionViewController::dataA() {
    if (left_.loading) return;
    left_.loading = true;
    showBusy(BusyText::LoadingPleaseWait, leftTableView_.get());
    const std::int64_t page = left_.nextPage;
    my_consult_calls::questions(member(), page, handles_.bind([this, page](ServiceResult<ConsultRecordPage> result) {
        pageArrived(true, page, result);
    }));
}

void QRBMyQuestionViewController::dataB() {
    if (right_.loading) return;
    right_.loading = true;
    showBusy(BusyText::LoadingPleaseWait, rightTableView_.get());
    const std::int64_t page = right_.nextPage;
    my_consult_calls::phoneConsultations(member(), page,
                                         handles_.bind([this, page](ServiceResult<ConsultRecordPage> result) {
                                             pageArrived(false, page, result);
                                         }));
}

void QRBMyQuestionViewController::phoneReplyIn(std::int64_t page, const pf::Value& reply) {
    pageArrived(false, page, my_consult_calls::phonePage(reply));
}

void QRBMyQuestionViewController::pageArrived(bool left, std::int64_t page,
                                              const ServiceResult<ConsultRecordPage>& result) {
    PagedList& list = left ? left_ : right_;
    pf::TableView& table = left ? *leftTableView_ : *rightTableView_;
    list.loading = false;
    hideBusy(&table);
    (left ? leftFooter_ : rightFooter_)->endRefreshing();
    // The phone page is asked once, whatever its first answer; the free page until a
    // reply brings its list.
    if (!left) list.first = true;
    const ConsultRecordPage* read = result.value();
    if (!read) {
        if (result.transportError()) return toastOver(table, kNetworkFailure);
        return toastOver(table, result.refusalMessage().value_or(""));
    }
    if (!read->hasResult) return toastOver(table, read->message);
    list.first = true;
    list.count = read->recordCount;
    if (read->records.empty()) return toastOver(table, kNoRecords);
    const std::size_t shown = list.rows.size();
    list.rows.insert(list.rows.end(), read->records.begin(), read->records.end());
    list.nextPage = page + 1;
    // A later page goes below the rows shown, which stay as they are.
    pf::showRowsAddedBelow(table, 0, shown, list.rows.size());
}

// The member's dialogues read again, in place of those shown.
void QRBMyQuestionViewController::middleData() {
    middleArr_.clear();
    if (auto dialogues = chat_doors::dialoguesOf(member())) middleArr_ = std::move(*dialogues);
    if (middleArr_.empty()) toastOver(*middleTableView_, kNoRecords);
    middleTableView_->reloadData();
}

void QRBMyQuestionViewController::footerRereshing() {
    if (selectIndex_ == 1) return;
    PagedList& list = selectIndex_ == 0 ? left_ : right_;
    if (list.loading) return;
    if (std::int64_t(list.rows.size()) < list.count) return selectIndex_ == 0 ? dataA() : dataB();
    (selectIndex_ == 0 ? leftFooter_ : rightFooter_)->endRefreshing();
    toast(kAllLoaded);
}

// Rows.

int QRBMyQuestionViewController::numberOfRows(pf::TableView& table, int) {
    if (&table == leftTableView_.get()) return int(left_.rows.size());
    if (&table == middleTableView_.get()) return int(middleArr_.size());
    return int(right_.rows.size());
}

double QRBMyQuestionViewController::heightForRow(pf::TableView& table, const pf::IndexPath&) {
    return &table == rightTableView_.get() ? kPhoneRowHeight : kQuestionRowHeight;
}

std::shared_ptr<pf::TableViewCell> QRBMyQuestionViewController::cellForRow(pf::TableView& table,
                                                                           const pf::IndexPath& path) {
    const auto row = std::size_t(path.row);
    if (&table == rightTableView_.get()) {
        auto cell = table.dequeueReusableCellWithIdentifier(kPhoneCell);
        if (!cell) cell = std::make_shared<QRBMyQuestionTableViewCell>(pf::TableViewCellStyle::Default, kPhoneCell, 0);
        auto* phone = static_cast<QRBMyQuestionTableViewCell*>(cell.get());
        phone->setDelegate(pf::weakAs<QRBMyQuestionTableViewCellDelegate>(this));
        phone->myQuestionModel(*right_.rows[row]);
        return cell;
    }
    const bool question = &table == leftTableView_.get();
    const char* identifier = question ? kQuestionCell : kDialogueCell;
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = std::make_shared<QDCommunicateTableViewCell>(pf::TableViewCellStyle::Default, identifier);
    auto* row_cell = static_cast<QDCommunicateTableViewCell*>(cell.get());
    if (question) {
        row_cell->setDelegate(pf::weakAs<DeleteCommunicateCellDelegate>(this));
        row_cell->loadDataWithModel(left_.rows[row], path);
    } else {
        row_cell->loadMessageModel(middleArr_[row]);
        row_cell->deleteIMMessageIndexPathRow(path.row, handles_.bind([this](int r) {
            auto alert = pf::AlertView::create("", std::string(kDeleteQuestion), nullptr, "取消");
            alert->addButton("确定", handles_.bind([this, r] { deleteDialogue(r); }));
            alert->show();
        }));
    }
    return cell;
}

void QRBMyQuestionViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = std::size_t(path.row);
    if (&table == leftTableView_.get() && row < left_.rows.size()) return openQuestion(row);
    if (&table == middleTableView_.get() && row < middleArr_.size()) return openDialogue(row);
    if (&table == rightTableView_.get() && row < right_.rows.size()) {
        auto page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(right_.rows[row]);
        if (auto* nav = navigationController()) nav->pushViewController(page, true);
    }
}

void QRBMyQuestionViewController::openQuestion(std::size_t row) {
    selectedQuestion_ = left_.rows[row];
    const QRBDoctorQuestionModel& record = *selectedQuestion_;
    auto screen = std::make_shared<QRBConsultDoctorViewController>();
    screen->setDoctorZXBH(text(record.dpositionStr()));
    screen->setIsConsulting(1);
    screen->setPreviousTime(std::nullopt);
    screen->setIsInputViewHidden(true);
    screen->setEvaluateButtonText(text(record.dEvaluateStr()) == "未评价" ? "去评价" : "已评价");
    screen->setStateDelegate(this);
    screen->setDoctorYSBH(text(record.dIdStr()));
    auto& shared = UVSingleTon::shareInstance();
    shared.isConsulting = 1;
    shared.doctorYSBH = text(record.dIdStr());
    shared.consultType = "T";
    // The member's own open consultation is kept aside while the old one shows.
    auto& defaults = pf::UserDefaults::standard();
    storedConsulting_ = defaults.objectForKey(kConsultingKey);
    storedNumber_ = defaults.objectForKey(kNumberKey);
    defaults.setObject(pf::Value("1"), kConsultingKey);
    defaults.setObject(pf::Value(""), kNumberKey);
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void QRBMyQuestionViewController::openDialogue(std::size_t row) {
    const IMMessageObject& summary = middleArr_[row];
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(summary.doctorID);
    doctor->setDNameStr(summary.doctorName);
    doctor->setDpositionStr(summary.doctorZhicheng);
    doctor->setDDoctorType(summary.doctorKeshi);
    doctor->setDHeadImgStr(summary.doctorImageURL);
    doctor->setDAddressStr(summary.doctorHospital);
    chat_doors::openChat(*this, std::move(doctor), summary.sessionId);
}

// Deleting and evaluating.

void QRBMyQuestionViewController::deleteCommunicateWithModel(const QRBDoctorQuestionModel& model,
                                                             const pf::IndexPath& indexPath) {
    const auto row = std::size_t(indexPath.row);
    if (row >= left_.rows.size() || left_.rows[row].get() != &model) return;
    auto record = left_.rows[row];
    auto alert = pf::AlertView::create("", std::string(kDeleteQuestion), nullptr, "取消");
    alert->addButton("确定", handles_.bind([this, record] { deleteRecord(true, record); }));
    alert->show();
}

void QRBMyQuestionViewController::deletapMethod(QRBMyQuestionTableViewCell& cell) {
    if (selectIndex_ != 2) return;
    auto path = rightTableView_->indexPathForCell(cell);
    if (!path || std::size_t(path->row) >= right_.rows.size()) return;
    deleteRecord(false, right_.rows[std::size_t(path->row)]);
}

void QRBMyQuestionViewController::deleteRecord(bool left, std::shared_ptr<QRBDoctorQuestionModel> record) {
    const std::string number = left ? text(record->dpositionStr()) : text(record->dZXFWFS());
    my_consult_calls::deleteRecord(number, left ? "T" : "D",
                                   handles_.bind([this, left, record](ServiceResult<pf::Value> result) {
        pf::TableView& table = left ? *leftTableView_ : *rightTableView_;
        if (result.transportError()) return toastOver(table, kNetworkFailure);
        if (!result.value()) return toastOver(table, "删除失败");
        toastOver(table, "删除成功");
        Records& rows = left ? left_.rows : right_.rows;
        rows.erase(std::remove(rows.begin(), rows.end(), record), rows.end());
        table.reloadData();
    }));
}

void QRBMyQuestionViewController::deleteDialogue(int row) {
    if (row < 0 || std::size_t(row) >= middleArr_.size()) return;
    chat_doors::forgetDialogue(middleArr_[std::size_t(row)]);
    middleArr_.erase(middleArr_.begin() + row);
    middleTableView_->reloadData();
}

void QRBMyQuestionViewController::evaluateMethod(QRBMyQuestionTableViewCell& cell) {
    if (selectIndex_ != 2) return;
    auto path = rightTableView_->indexPathForCell(cell);
    if (!path || std::size_t(path->row) >= right_.rows.size()) return;
    auto record = right_.rows[std::size_t(path->row)];
    if (std::strtoll(text(record->dEvaluateStr()).c_str(), nullptr, 10) != 0) return;
    evaluatedPhone_ = record;
    auto screen = std::make_shared<PhoneEvaluation>();
    screen->setZXBH(text(record->dZXFWFS()));
    screen->setYSBH(text(record->dIdStr()));
    screen->setZXLB("D");
    screen->setSuccessDelegate(pf::weakAs<EvalutionSuccessDelegate>(this));
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void QRBMyQuestionViewController::changeEvalutionState() {
    if (!selectedQuestion_) return;
    selectedQuestion_->setDEvaluateStr(std::string("已评价"));
    leftTableView_->reloadData();
}

void QRBMyQuestionViewController::evalutionSuccess() {
    if (!evaluatedPhone_) return;
    evaluatedPhone_->setDEvaluateStr(std::string("1"));
    evaluatedPhone_.reset();
    rightTableView_->reloadData();
}
