// The transaction record paged in: 100 / 1,000 / 10,000 records arriving as GetAccountRecord
// replies of twenty, against its floor.
// - TransactionRecord: each reply read with the XML-to-dictionary reader (SoapReply, as the
//   screen reads it), its records read and appended to the list (the first page reloading the table,
//   each later one inserted below the rows shown) and the table laid out with its visible
//   rows filled (TransactionRecordCell); against the least a list must do:
//   expat building a minimal tree of each reply (ExpatPass.h), its record elements moved into
//   the list, and the rows in view after the first page made into the same cells and laid
//   out (later pages add rows below the view).
// The replies are written before the clock from the demo account's records (the reply
// catalogue's): four kinds of movement with their amounts.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "bench/ExpatPass.h"
#include "foundation/KeyValueFiller.h"
#include "personal/wallet/TransactionRecordCell.h"
#include "personal/wallet/WalletCalls.h"
#include "platform/core/Log.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/TableView.h"
#include "services/SoapReply.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

constexpr int kPageSize = 20;
constexpr double kListWidth = 320, kListHeight = 504;

// Record n: the demo account's records (the reply catalogue's), over and over.
std::string record(int n) {
    static const std::vector<std::string> records = pf::test::ReplyCatalogue::elements(
        pf::test::ReplyCatalogue::shared().part("account-records"), "TAccountRecrd");
    return records[std::size_t(n) % records.size()];
}

std::vector<std::string> replies(int rows) {
    std::vector<std::string> out;
    for (int page = 0; page < rows / kPageSize; ++page) {
        std::string records;
        for (int i = 0; i < kPageSize; ++i) records += record(page * kPageSize + i);
        out.push_back(bench::operatorReply(
            "GetAccountRecord",
            "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><RecordCount>" +
                std::to_string(rows) + "</RecordCount><Records>" + records + "</Records>"));
    }
    return out;
}


struct RecordList : pf::TableViewDataSource, pf::TableViewDelegate {
    std::vector<wallet::Transaction> records;
    int numberOfRows(pf::TableView&, int) override { return int(records.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = std::dynamic_pointer_cast<TransactionRecordCell>(
            table.dequeueReusableCellWithIdentifier(TransactionRecordCell::kReuseIdentifier));
        if (!cell) cell = std::make_shared<TransactionRecordCell>(table.bounds().width());
        cell->show(records[std::size_t(path.row)]);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return TransactionRecordCell::kHeight; }
};

void BM_TransactionRecord_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const int rows = int(state.range(0));
    const auto texts = replies(rows);
    for (auto _ : state) {
        RecordList list;
        pf::TableView table(pf::Rect(0, 0, kListWidth, kListHeight));
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            for (const std::string& text : texts) {
                auto result = SoapReply::read(pf::Bytes(text.begin(), text.end()), "GetAccountRecord",
                                                    reply_contracts::kOperatorStatus, {"TAccountRecrd"});
                pf::Value* value = result.value();
                if (!value) std::abort();
                // As the screen shows a page: the first reloads the list, a later one goes in
                // below the rows shown.
                const std::size_t before = list.records.size();
                wallet::takeTransactions(*value, list.records);
                pf::showRowsAddedBelow(table, 0, before, list.records.size());
                table.layoutIfNeeded();
            }
        });
        if (list.records.size() != std::size_t(rows)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_TransactionRecord_Floor(benchmark::State& state) {
    const int rows = int(state.range(0));
    const auto texts = replies(rows);
    for (auto _ : state) {
        std::vector<bench::XmlNode> records;
        std::vector<std::shared_ptr<TransactionRecordCell>> inView;
        bench::measured([&] {
            for (const std::string& text : texts) {
                bench::XmlNode reply = bench::expatTree(text);
                bench::XmlNode* list = bench::findElement(reply, "Records");
                if (!list) std::abort();
                const bool first = records.empty();
                for (bench::XmlNode& each : list->children)
                    if (each.name == "TAccountRecrd") records.push_back(std::move(each));
                if (!first) continue;
                // The first page fills the rows in view; later pages add rows below them.
                for (std::size_t row = 0; row < records.size() && double(row) * TransactionRecordCell::kHeight < kListHeight; ++row) {
                    pf::Dict fields;
                    for (const bench::XmlNode& field : records[row].children) fields.set(field.name, pf::Value(field.text));
                    auto cell = std::make_shared<TransactionRecordCell>(kListWidth);
                    cell->show(KeyValueFiller::fill<wallet::Transaction>(pf::Value(std::move(fields))));
                    cell->setFrame(pf::Rect(0, double(row) * TransactionRecordCell::kHeight, kListWidth,
                                            TransactionRecordCell::kHeight));
                    cell->layoutIfNeeded();
                    inView.push_back(std::move(cell));
                }
            }
        });
        if (records.size() != std::size_t(rows) || inView.empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

BENCHMARK(BM_TransactionRecord_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionRecord_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
