#include "tests/fuzz/FuzzEntries.h"

#include "news/messages/MessageDetailTableViewCell.h"
#include "news/messages/MessageItems.h"
#include "news/messages/QRBHealthPushTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/core/XmlDictionary.h"
#include "reports/archive/ArchiveCalls.h"
#include "screens/MessageCoverpageTableViewCell.h"
#include "services/ClientXMLObject.h"

// The report home's readers (the doctors of the cover strip, the newest message of each
// message list, the deletions' answers) and the message centre's pages, each fed the input as
// the reply it reads; what they read is shown in the rows that show it.
namespace fuzz {

namespace {

// The input as a JSON reply, or as an XML one read into a dictionary; nothing when it is
// neither.
std::optional<pf::Value> replyOf(const std::uint8_t* data, std::size_t size) {
    if (auto json = pf::Json::parse(textOf(data, size))) return json;
    return pf::XmlDictionary::dictionaryFromXml(textOf(data, size));
}

// A reader's answer to a reply that came is its value or a refusal, never a failed exchange.
template <class T>
void checkJudged(const ServiceResult<T>& result) {
    check(result.ok() != (result.refusal() != nullptr));
    check(result.transportError() == nullptr);
}

// Whether the reply holds a list of messages under "List" (and says no "error").
bool holdsMessageList(const pf::Value& reply) {
    const pf::Value* list = reply.get("List");
    return !reply.get("error") && list && list->isArray();
}

}  // namespace

void archiveCalls(const std::uint8_t* data, std::size_t size) {
    const auto reply = replyOf(data, size);
    if (reply) {
        // The doctors of the strip: every doctor of a list is read, none is made up.
        const auto doctors = archive_calls::readCoverDoctors(*reply);
        checkJudged(doctors);
        if (const auto* strip = doctors.value(); strip && *strip) {
            const pf::Value* list = reply->get("ResultList");
            const pf::Value* first = list ? list->at(0) : nullptr;
            const pf::Value* items = first ? first->get("YSList") : nullptr;
            check(items && items->array() && items->array()->size() == (*strip)->size());
            for (const auto& doctor : **strip) check(doctor != nullptr);
        }
        // The newest message: only of a reply with its list, its read flag only when asked for.
        for (bool withReadFlag : {false, true}) {
            const auto newest = archive_calls::readNewestMessage(*reply, withReadFlag);
            checkJudged(newest);
            check(newest.ok() == holdsMessageList(*reply));
            if (const auto* message = newest.value(); message && *message && !withReadFlag)
                check(!(*message)->oisread);
        }
        // A hospital service's answer to a deletion: deleted only on its explicit success.
        const auto outside = archive_calls::readOutsideDeletion(*reply);
        if (outside.ok()) check(reply->get("success") != nullptr);
    }
    // The operator's answer to a deletion (DeleteReport), through the blocking client's
    // collector: deleted only on a reply that came.
    const pf::Bytes bytes(data, data + size);
    ClientXMLObject::setRequestType(50);
    ClientXMLObject::sharedManager().handleXMLParamerAndWebServiceStausUseReturnData(bytes, "Status");
    const pf::Array collected = ClientXMLObject::resultArray();
    if (archive_calls::readBlockingDeletion(collected).ok()) check(!collected.empty());
}

void homeMessages(const std::uint8_t* data, std::size_t size) {
    const auto reply = replyOf(data, size);
    if (!reply) return;
    // Each kind's row of the report home: the newest report message (with its read flag) and
    // the newest other message, shown in the message view's row.
    MessageCoverpageTableViewCell row(pf::TableViewCellStyle::Default, "fuzz");
    row.setFrame(pf::Rect(0, 0, 320, 70));
    for (bool reports : {true, false}) {
        const auto newest = archive_calls::readNewestMessage(*reply, reports);
        checkJudged(newest);
        const auto* message = newest.value();
        if (!message || !*message) continue;
        QRBHistoryObject shown = **message;
        shown.messageType = reports ? "体检报告" : "通知";
        row.loadDataWithModel(shown);
        row.layoutSubviews();
        check(row.nameLabel() && row.messageLabel() && row.timeLabel());
    }
}

void messageCentre(const std::uint8_t* data, std::size_t size) {
    const auto reply = replyOf(data, size);
    if (!reply) return;
    MessageDetailTableViewCell reportRow(pf::TableViewCellStyle::Default, MessageDetailTableViewCell::kReuseIdentifier);
    QRBHealthPushTableViewCell tipRow(pf::TableViewCellStyle::Default, QRBHealthPushTableViewCell::kReuseIdentifier);
    reportRow.setFrame(pf::Rect(0, 0, 320, MessageDetailTableViewCell::kHeight));
    tipRow.setFrame(pf::Rect(0, 0, 320, QRBHealthPushTableViewCell::kHeight));
    for (bool reports : {true, false}) {
        const auto page = message_items::readHistoryPage(*reply, reports);
        checkJudged(page);
        const auto* read = page.value();
        if (!read) continue;
        // A page is never made of a reply that says "error".
        check(!reply->get("error"));
        if (!read->items) continue;
        const pf::Value* list = reply->get("List");
        check(list && list->array() && list->array()->size() == read->items->size());
        for (const QRBHistoryObject& item : *read->items) {
            message_items::readFlag(item);
            if (reports) {
                reportRow.loadDataWithModel(item);
                reportRow.layoutSubviews();
            } else {
                tipRow.QRBHealthPushTableViewCellModel(item);
                tipRow.layoutSubviews();
            }
        }
    }
}

}  // namespace fuzz
