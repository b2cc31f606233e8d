#pragma once
// Replies and floors the benchmarks share: an operator web method's reply, the pages of a
// list of the encyclopedia web methods, of the consultation JSON service and of a SOAP list
// web method, and the floors that only read such replies (the reader alone, against which
// a list's whole work is set).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/core/XmlDictionary.h"
#include "platform/ui/TableView.h"
#include "services/SoapReply.h"
#include "tests/support/SoapReplies.h"

namespace bench {

// The namespace of the operator's web services.
inline const std::string kOperatorNamespace = "http://ws.example-operator.cn/";

// A reply of an operator web method: its result element holding `inner`, in the envelope.
inline std::string operatorReply(const std::string& method, const std::string& inner) {
    return SoapReply::envelope(method, kOperatorNamespace, inner);
}

// A page of an encyclopedia list web method: ReturnSuccess 0 and ReturnMsg "成功" in the
// result element itself, then the records inside <list>.
inline std::string encyclopediaListPage(const std::string& method, const std::string& list,
                                        const std::string& records) {
    return operatorReply(method, "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg><" + list + ">" +
                                     records + "</" + list + ">");
}

// One page of a list of the consultation JSON service: ReturnSuccess 0, ReturnMsg when
// there is a message, and a ResultList of one record holding Recordcount, `fields` in
// their order and the page's items under `listKey`.
inline std::string consultListPage(const std::optional<std::string>& message, int recordCount, const char* listKey,
                                   pf::Array items, const pf::Dict& fields = {}) {
    pf::Dict result{{"Recordcount", pf::Value(recordCount)}};
    for (const auto& [key, value] : fields) result.set(key, value);
    result.set(listKey, pf::Value(std::move(items)));
    pf::Dict reply{{"ReturnSuccess", pf::Value(0)}};
    if (message) reply.set("ReturnMsg", pf::Value(*message));
    reply.set("ResultList", pf::Value(pf::Array{pf::Value(std::move(result))}));
    return pf::Json::write(pf::Value(std::move(reply)));
}

// A consultation list of `pages` pages of `pageSize` items, `item(n)` the list's nth item
// (from 0) and `total` the Recordcount every page gives.
template <class Item>
std::vector<std::string> consultListPages(int pages, int pageSize, const std::optional<std::string>& message,
                                          int total, const char* listKey, Item item, const pf::Dict& fields = {}) {
    std::vector<std::string> out;
    for (int page = 0; page < pages; ++page) {
        pf::Array items;
        for (int i = 0; i < pageSize; ++i) items.push_back(item(page * pageSize + i));
        out.push_back(consultListPage(message, total, listKey, std::move(items), fields));
    }
    return out;
}

// The items of a consultation list page as read.
inline const pf::Array& consultListItems(const pf::Value& reply, const char* listKey) {
    return *reply.get("ResultList")->at(0)->get(listKey)->array();
}

// The floor of a consultation list: each page parsed and its items counted, `items` in all.
inline void consultListFloor(benchmark::State& state, const std::vector<std::string>& pages, const char* listKey,
                             std::size_t items) {
    for (auto _ : state) {
        std::size_t read = 0;
        measured([&] {
            for (const std::string& text : pages) {
                const auto reply = pf::Json::parse(text);
                if (!reply) std::abort();
                read += consultListItems(*reply, listKey).size();
            }
        });
        if (read != items) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(items));
}

// A consultation list paged in, as its screen takes each page: the reply parsed, `take(list,
// reply)` adding its rows to `list` (the table's source and delegate, fresh each iteration)
// and the table (320 by 504, first given to `prepare`) reloaded and laid out; `items` rows
// in all.
template <class List, class Prepare, class Take>
void consultListProject(benchmark::State& state, const std::vector<std::string>& pages, std::size_t items,
                        Prepare prepare, Take take) {
    pf::Log::setQuiet(true);
    for (auto _ : state) {
        List list;
        pf::TableView table(pf::Rect(0, 0, 320, 504));
        prepare(table);
        table.setDataSource(&list);
        table.setDelegate(&list);
        measured([&] {
            for (const std::string& text : pages) {
                const auto reply = pf::Json::parse(text);
                if (!reply) std::abort();
                take(list, *reply);
                table.reloadData();
                table.layoutIfNeeded();
            }
        });
        if (list.rows.size() != items) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(items));
}

// A page of a SOAP list web method: status 0 "成功" and the records inside <list>.
inline pf::Bytes soapListPage(const std::string& method, const std::string& list, const std::string& records) {
    const std::string text =
        pf::test::soapReply(method, pf::test::statusBlock(0, "成功") + "<" + list + ">" + records + "</" + list + ">");
    return pf::Bytes(text.begin(), text.end());
}

// The floor of a SOAP list: the XML-to-dictionary parser reading each page and nothing
// more; `items` the records in all.
inline void xmlDictionaryFloor(benchmark::State& state, const std::vector<pf::Bytes>& pages, std::size_t items) {
    for (auto _ : state) {
        std::size_t parsed = 0;
        measured([&] {
            for (const pf::Bytes& reply : pages) {
                const auto document = pf::XmlDictionary::dictionaryFromXml(reply);
                if (!document) std::abort();
                ++parsed;
            }
        });
        if (parsed != pages.size()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(items));
}

}  // namespace bench
