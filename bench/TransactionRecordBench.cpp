// The transaction record paged in: 1,000 records arriving as 50 GetAccountRecord replies of
// twenty, against its floor.
// - TransactionRecord: each reply read with the XML-to-dictionary reader (SoapReply, as the
//   screen reads it), its records appended to the list and the table reloaded and laid out
//   with its visible rows filled (TransactionRecordCell); against one expat pass over the
//   same replies.
// The replies are written before the clock: four kinds of movement with their amounts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "bench/ExpatPass.h"
#include "personal/wallet/TransactionRecordCell.h"
#include "personal/wallet/TransactionRecordVC.h"
#include "platform/core/Log.h"
#include "platform/ui/TableView.h"
#include "services/SoapReply.h"

namespace {

constexpr int kPages = 50, kPageSize = 20;

std::string record(int n) {
    static const struct {
        const char* kind;
        const char* amount;
        const char* gift;
    } kinds[] = {{"账户充值", "100.00", "0"}, {"电话咨询", "-30.00", "0"}, {"图文咨询", "-10.00", "0"},
                 {"邀请奖励", "0", "5"}};
    const auto& k = kinds[n % 4];
    char time[32];
    std::snprintf(time, sizeof time, "2016-%02d-%02d %02d:%02d:00", 1 + n % 12, 1 + n % 28, n % 24, n % 60);
    return std::string("<TAccountRecrd><JYLX>") + k.kind + "</JYLX><JYSJ>" + time + "</JYSJ><JYJE>" + k.amount +
           "</JYJE><ZSJE>" + k.gift + "</ZSJE></TAccountRecrd>";
}

const std::vector<std::string>& replies() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int page = 0; page < kPages; ++page) {
            std::string records;
            for (int i = 0; i < kPageSize; ++i) records += record(page * kPageSize + i);
            out.push_back(bench::operatorReply(
                "GetAccountRecord",
                "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><RecordCount>" +
                    std::to_string(kPages * kPageSize) + "</RecordCount><Records>" + records + "</Records>"));
        }
        return out;
    }();
    return all;
}

struct RecordList : pf::TableViewDataSource, pf::TableViewDelegate {
    std::vector<pf::Value> records;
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
    const auto& texts = replies();
    for (auto _ : state) {
        RecordList list;
        pf::TableView table(pf::Rect(0, 0, 320, 504));
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            for (const std::string& text : texts) {
                auto result = SoapReply::read(pf::Bytes(text.begin(), text.end()), "GetAccountRecord",
                                                    SoapReply::StatusAt::StatusElement, {"TAccountRecrd"});
                pf::Value* value = result.value();
                if (!value) std::abort();
                TransactionRecordVC::takeRecords(*value, list.records);
                table.reloadData();
                table.layoutIfNeeded();
            }
        });
        if (list.records.size() != std::size_t(kPages * kPageSize)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}

void BM_TransactionRecord_Floor(benchmark::State& state) {
    const auto& texts = replies();
    for (auto _ : state) {
        bench::measured([&] {
            for (const std::string& text : texts) bench::expatPass(text);
        });
    }
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}

}  // namespace

BENCHMARK(BM_TransactionRecord_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionRecord_Floor)->Unit(benchmark::kMillisecond);
