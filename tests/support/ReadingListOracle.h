#pragma once
// A reading-list reply read the general way, as the reference the event reader
// (ReadingListReply) is held to: the reply's whole dictionary first (its names spelt as
// every SOAP reader spells them), then the status and
// the records taken from it as the synchronisation once took them.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/XmlDictionary.h"
#include "services/ReadingListReply.h"
#include "services/ServiceReply.h"
#include "services/SoapReply.h"

namespace pf::test {

template <class Model>
ReadingListReply<Model> readingListThroughDictionary(std::string_view xml, const std::string& method,
                                                     const std::string& record, const std::optional<std::string>& HYBH,
                                                     const std::optional<std::string>& CYBH) {
    ReadingListReply<Model> reply;
    const SoapReply::Names names;
    const auto doc = pf::XmlDictionary::dictionaryFromXml(xml, {}, nullptr, names.get());
    const pf::Value* result = doc ? doc->get("soap:Envelope") : nullptr;
    for (const std::string& step : {std::string("soap:Body"), method + "Response", method + "Result"}) {
        result = result ? result->get(step) : nullptr;
    }
    const pf::Value* status = result ? result->get("Status") : nullptr;
    reply.success = ServiceReply::isSuccess(status);
    reply.message = ServiceReply::message(status);
    const pf::Value* list = result ? result->get("LS") : nullptr;
    const pf::Value* records = list ? list->get(record) : nullptr;
    if (!records) return reply;
    if (const pf::Array* many = records->array()) {
        reply.isList = true;
        for (const auto& r : *many) reply.records.push_back(Model::fromServerRecord(r, HYBH, CYBH));
        reply.firstHasContent = many->front().isDict();
    } else {
        reply.records.push_back(Model::fromServerRecord(*records, HYBH, CYBH));
        reply.firstHasContent = records->isDict();
    }
    return reply;
}

// Every field of a reading, in a fixed order.
template <class Model>
std::vector<std::optional<std::string>> readingFields(const Model& m) {
    std::vector<std::optional<std::string>> out{m.mainKey(), m.userID(), m.personID(), m.addtionStr()};
    for (const auto& f : Model::serverFields()) out.push_back(m.*f.field);
    return out;
}

// Where two readings of a reply differ; empty when they agree.
template <class Model>
std::string differenceBetween(const ReadingListReply<Model>& a, const ReadingListReply<Model>& b) {
    if (a.success != b.success) return "success";
    if (a.message != b.message) return "message";
    if (a.isList != b.isList) return "isList";
    if (a.firstHasContent != b.firstHasContent) return "firstHasContent";
    if (a.records.size() != b.records.size()) return "number of records";
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        if (readingFields(a.records[i]) != readingFields(b.records[i])) return "record " + std::to_string(i);
    }
    return {};
}

}  // namespace pf::test
