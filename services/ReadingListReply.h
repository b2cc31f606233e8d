#pragma once
// A reply to a reading-list request (XT_GetList, XY_GetList), read into readings straight
// from the XML parser's events, without first building the reply's whole dictionary.
//
// What it reads is what the reply's dictionary (pf::XmlDictionary) gives the callers:
//   <soap:Envelope><soap:Body><M Response><M Result>, each the only one of its name below
//   the one before, holds <Status> with <ReturnSuccess> and <ReturnMsg>, and <LS> with
//   the record elements.
//   - success is an explicit ReturnSuccess 0 (ServiceReply's rule); message the ReturnMsg
//     text. Either needs the only Status, and is read only from an only child of it that
//     is a text (neither child elements nor a nil mark; other attributes are passed over).
//   - The records are the record elements directly under the only LS, in document order.
//     Each field is the trimmed text (Unicode spaces such as U+3000 and line ends trimmed)
//     of the only element of its name directly under the record, when that element is a
//     text and its text is not empty; otherwise "(null)". Other elements, attributes and
//     text are passed over.
//   - A record element that is a text counts in a list but holds no fields ("(null)"
//     throughout); alone or first in the list it is no record.
// A reply that is not well formed (nesting too deep and declared entities included, see
// pf::XmlParser) reads as a failure without message or records.
//
// judged() gives the reply as the one result of its request (TxtReportNetService's list
// requests hand it so): the list for a success, otherwise the refusal its status makes by
// the same rule, without a verdict when the reply gave no status or could not be read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"
#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"

template <class Model>
struct ReadingListReply {
    bool success = false;
    std::optional<std::string> message;
    // Every record element of the list, each filed under the account's and the member's
    // numbers given to read().
    std::vector<Model> records;
    // The list held more than one record element (a list of one arrives unwrapped).
    bool isList = false;
    // The first (or only) record element had child elements or a nil mark.
    bool firstHasContent = false;
    // The ReturnSuccess and ReturnMsg read from the only Status, as a dictionary holding
    // those of them that are texts; nothing when the reply has no such Status.
    std::optional<pf::Value> status;

    // The single record, or the first of a list, when it is a record with content.
    const Model* first() const { return !records.empty() && firstHasContent ? &records.front() : nullptr; }

    // method: "XT_GetList" or "XY_GetList"; record: the record element's name.
    static ReadingListReply read(std::string_view xml, std::string_view method, std::string_view record,
                                 const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH);
    // This reply as its request's result (see above).
    ServiceResult<ReadingListReply> judged() &&;
};

extern template struct ReadingListReply<BloodSugarModel>;
extern template struct ReadingListReply<BloodpressureModel>;
