/*
 * Fills one table with the newest message of each kind, followed by the member's stored dialogues.
 * loadIfEmpty starts both sources: a background read of the dialogues and two network fetches, the
 * second begun when the first is answered. Results come back through two WeakHandles, which are
 * invalidated to drop answers that belong to an earlier account or an older read. Rows are
 * addressed by position across items_ and dialogues_, so a change to either is followed by a
 * reload of the table.
 */
#include "reports/archive/HomeMessageList.h"

#include "doors/AccountDoors.h"
#include "reports/archive/ArchiveCalls.h"
#include "doors/ConsultationDoors.h"
#include "platform/core/ConcurrentQueue.h"
#include "platform/core/RunLoop.h"
#include "doors/NewsDoors.h"
#include "platform/ui/NavigationController.h"
#include "records/IMDialogDataBase.h"
#include "platform/ui/components/Toast.h"
#include "screens/BasesViewController.h"
#include "screens/MessageCoverpageTableViewCell.h"
#include "screens/QDCommunicateTableViewCell.h"
#include "screens/Theme.h"
#include "services/JSONParser.h"
#include "services/LoginParameter.h"

namespace {
const char* const kMessageCellId = "message_cell";

// The two kinds of the list, in their rows' order: where each is asked and what it is.
struct MessageKind {
    const char* endpoint;
    const char* memberKey;
    // Stamped on the fetched row as its messageType, which a tap passes on to choose the message
    // list.
    const char* type;
};
// The order must match kReportKind and kNoticeKind, which index this table and rows_ alike.
constexpr MessageKind kMessageKinds[] = {{"MobilePush/List", "u.HYBH", "体检报告"},
                                         {"apiGene/History/HistoryList", "UserID", "通知"}};
}  // namespace

HomeMessageList::HomeMessageList(pf::Rect frame) {
    table_ = std::make_shared<pf::TableView>(frame);
    table_->setBackgroundColor(theme::kScreenBackground);
    table_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table_->registerClass<MessageCoverpageTableViewCell>(kMessageCellId);
    table_->registerClass<QDCommunicateTableViewCell>(QDCommunicateTableViewCell::kDialogueIdentifier);
    // The table calls back into this object, so the list must stay at its address while the table
    // is in use.
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setTableFooterView(std::make_shared<pf::View>());
}

void HomeMessageList::clear() {
    // Comes first so that replies still under way cannot fill the rows emptied below.
    handles_.invalidate();
    // The dropped replies would have reset this at the end of their chain; left true, it would
    // block later fetches.
    loading_ = false;
    failed_ = false;
    for (auto& row : rows_) row.reset();
    items_.clear();
    dialogueReads_.invalidate();
    dialogues_.clear();
    table_->reloadData();
}

void HomeMessageList::reloadDialogues() {
    dialogueReads_.invalidate();  // an older read would show an older list
    const std::string member = account_.value_or("");
    // Without an account nothing is read, and dialogues already shown stay until clear removes
    // them.
    if (member.empty()) return;
    auto show = dialogueReads_.bind([this](std::vector<IMMessageObject> dialogues) {
        dialogues_ = std::move(dialogues);
        table_->reloadData();
    });
    // The worker gets only copies of the member and the bound callback; the list's own fields are
    // touched back on the main thread. A read that gives no result shows as an empty list.
    pf::ConcurrentQueue::global().async([member, show] {
        auto dialogues = IMDialogDataBase::dialoguesOf(member).value_or(std::vector<IMMessageObject>{});
        pf::dispatchMainAsync([show, dialogues = std::move(dialogues)]() mutable { show(std::move(dialogues)); });
    });
}

// Maps a table row to a dialogue. With 2 items and 3 dialogues, rows 0 and 1 give null, row 2
// gives the first dialogue, row 4 the last and row 5 null. The pointer holds only until dialogues_
// changes.
const IMMessageObject* HomeMessageList::dialogueAt(const pf::IndexPath& path) const {
    // The negative check precedes the cast, which would turn -1 into a huge index.
    if (path.row < 0 || std::size_t(path.row) < items_.size()) return nullptr;
    const std::size_t at = std::size_t(path.row) - items_.size();
    return at < dialogues_.size() ? &dialogues_[at] : nullptr;
}

std::vector<std::shared_ptr<pf::TableViewRowAction>> HomeMessageList::editActionsForRow(pf::TableView&,
                                                                                       const pf::IndexPath& path) {
    if (!dialogueAt(path)) return {};
    return {pf::TableViewRowAction::rowActionWithStyle(
        pf::TableViewRowActionStyle::Default, "删除",
        handles_.bind([this](pf::TableViewRowAction&, const pf::IndexPath& at) {
            // Looked up again at the tap, because the rows may have changed since the action was
            // made.
            const IMMessageObject* dialogue = dialogueAt(at);
            if (!dialogue) return;
            // Must precede the erase, which invalidates the reference into dialogues_.
            IMDialogDataBase::forgetDialogue(*dialogue);
            dialogues_.erase(dialogues_.begin() + std::ptrdiff_t(std::size_t(at.row) - items_.size()));
            table_->reloadData();
        }))};
}

void HomeMessageList::loadIfEmpty(std::weak_ptr<pf::ViewController> owner, const std::optional<std::string>& account,
                                  const std::optional<std::string>& mobile) {
    owner_ = std::move(owner);
    // Clears before the new account is stored; reloadDialogues below reads account_ and so has to
    // come after it.
    if (account != account_) clear();
    account_ = account;
    mobile_ = mobile;
    reloadDialogues();
    // Dialogues are read on each call, messages only when needed. If neither kind had a message,
    // items_ is still empty and the next call asks again.
    if ((!items_.empty() && !failed_) || loading_ || !account || account->empty()) return;
    loading_ = true;
    failed_ = false;
    failureText_.clear();
    fetch(kReportKind, [this] {
        fetch(kNoticeKind, [this] {
            loading_ = false;
            if (failed_) BaseScreen::toastOver(*table_, failureText_);
        });
    });
}

// Both outcomes end in then, so a failure of one kind does not stop the chain. After clear the
// reply is dropped and then never runs.
void HomeMessageList::fetch(std::size_t kind, std::function<void()> then) {
    const MessageKind& k = kMessageKinds[kind];
    // The list lives as long as its screen; replies for a dropped list or account are ignored.
    archive_calls::newestMessage(
        account_, mobile_, LoginParameter::randomTag(), LoginParameter::getRightGUID(),
        JSONParser::apiAddress(k.endpoint), std::string(k.memberKey), kind == kReportKind,
        handles_.bind([this, kind, then](ServiceResult<std::optional<QRBHistoryObject>> result) {
            // A failed list (no reply, a reply saying "error", one without its "List") keeps
            // the row it had; the other kind is still asked, and the failure is told once.
            if (!result) {
                failed_ = true;
                // The first failure's text is kept, so a second one does not replace it in the
                // toast.
                if (failureText_.empty()) failureText_ = result.failureText(BaseScreen::kNetworkFailure);
                return then();
            }
            // A successful reply without a message empties the slot, which takes the row away; a
            // failed one returned above and left it alone.
            rows_[kind] = std::move(*result.value());
            if (rows_[kind]) rows_[kind]->messageType = kMessageKinds[kind].type;
            // Shown before the chain goes on, so the report row appears while the other kind is
            // still being asked.
            showRows();
            then();
        }));
}

// Packs the filled slots together: if only the notice exists it becomes row 0 and the dialogues
// start at row 1.
void HomeMessageList::showRows() {
    items_.clear();
    for (const auto& row : rows_)
        if (row) items_.push_back(*row);
    table_->reloadData();
}

std::shared_ptr<pf::TableViewCell> HomeMessageList::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    if (const IMMessageObject* dialogue = dialogueAt(path)) {
        auto row = tv.dequeueReusableCellWithIdentifier(QDCommunicateTableViewCell::kDialogueIdentifier, path);
        // The cast relies on the constructor having registered this class under the identifier.
        static_cast<QDCommunicateTableViewCell&>(*row).loadDialogueModel(*dialogue);
        return row;
    }
    auto cell = tv.dequeueReusableCellWithIdentifier(kMessageCellId, path);
    cell->setBackgroundColor(pf::Color::whiteColor());
    static_cast<MessageCoverpageTableViewCell&>(*cell).loadDataWithModel(items_[static_cast<std::size_t>(path.row)]);
    return cell;
}

void HomeMessageList::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto owner = owner_.lock();
    if (!owner) return;
    // Checked before either kind of row opens, so a signed-out tap leads only to onSignInNeeded.
    if (!AccountDoors::installed().isSignedIn()) {
        if (onSignInNeeded) onSignInNeeded();
        return;
    }
    if (const IMMessageObject* dialogue = dialogueAt(path)) {
        // The chat expects a doctor model, which is put together from what the dialogue stores,
        // without a request.
        auto doctor = std::make_shared<QRBDoctorQuestionModel>();
        doctor->setDIdStr(dialogue->doctorID);
        doctor->setDNameStr(dialogue->doctorName);
        doctor->setDpositionStr(dialogue->doctorZhicheng);
        doctor->setDDoctorType(dialogue->doctorKeshi);
        doctor->setDHeadImgStr(dialogue->doctorImageURL);
        doctor->setDAddressStr(dialogue->doctorHospital);
        return chat_doors::installed().openChat(*owner, std::move(doctor), dialogue->sessionId);
    }
    const QRBHistoryObject& item = items_[static_cast<std::size_t>(path.row)];
    if (item.otitlestr.value_or("").empty()) {
        pf::Toast::makeToast(*owner->view(), "没有系统消息", 2.0, pf::ToastPosition::Center);
        return;
    }
    // An owner outside a navigation controller has nowhere to push the list, so the tap does
    // nothing.
    if (auto* nav = owner->navigationController()) news_doors::installed().openMessages(*nav, item.messageType);
}
