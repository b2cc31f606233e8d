#include "tests/fuzz/FuzzEntries.h"

#include "personal/feedback/FeedBackCellFrame.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"

namespace fuzz {

// A reply read as the feedback page reads GetUserfeedback (its "List" one record or many,
// each laid out as a row of a 320-point screen) and as it judges CommitUserFeedback.
void feedback(const std::uint8_t* data, std::size_t size) {
    const std::optional<pf::Bytes> bytes(pf::Bytes(data, data + size));
    ClientXMLObject& client = ClientXMLObject::sharedManager();

    ClientXMLObject::setRequestType(44);
    client.handleXMLParamerAndWebServiceStausUseReturnData(bytes, "Status");
    const auto list = SoapReply::blocking(ClientXMLObject::resultArray(), "Status");
    check(list.ok() || list.transportError() || list.refusal());
    if (const pf::Value* value = list.value()) {
        pf::Array records;
        if (const pf::Value* l = value->get("List"); l && l->array()) records = *l->array();
        else if (l && l->dict()) records = pf::Array{*l};
        for (const pf::Value& record : records) {
            const FeedBackCellFrame row(FeedBackModel::fromDict(record), 320);
            const bool replied = row.modelFeedback().hasReply();
            // A bubble is at least as high as the picture beside it; the reply's only once
            // there is a reply, and always below the member's.
            check(row.userBackImageViewF().height() >= 57 && row.cellHeight() >= 77);
            check(replied == (row.sysBackImageViewF().height() > 0));
            if (replied) check(row.sysBackImageViewF().y() > row.userBackImageViewF().maxY());
            check(row.cellHeight() >= row.sysBackImageViewF().maxY());
        }
    }

    ClientXMLObject::setRequestType(45);
    client.handleXMLParamerAndWebServiceStausUseReturnData(bytes, "CommitUserFeedbackResult");
    const auto commit = SoapReply::blocking(ClientXMLObject::resultArray(), "CommitUserFeedbackResult");
    check(commit.ok() || commit.transportError() || commit.refusal());
}

}  // namespace fuzz
