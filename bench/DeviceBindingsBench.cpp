// The account's binding list of measuring devices, read as the catalogue and the device list
// read it: a GetHY_BindList reply of 2,000 bindings over 600 serial numbers (most of the
// two-key monitor, some of another account, a few of the meters). BM_DeviceBindings_Project
// reads and judges the reply, takes its rows, marks the catalogue and groups the monitor's
// devices (own rows, then the keys other accounts hold); BM_DeviceBindings_Floor is the plain
// XML-to-dictionary read of the same bytes. The grouping must stay linear in the rows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "devices/DeviceBindings.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "services/TxtReportNetService.h"

namespace {

std::string bindListReply(std::int64_t rows, std::int64_t serials) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GetHY_BindListResponse "
        "xmlns=\"http://ws.example-operator.cn/\"><GetHY_BindListResult><Status><ReturnSuccess>0</ReturnSuccess>"
        "<ReturnMsg>成功</ReturnMsg></Status><LS>";
    for (std::int64_t i = 0; i < rows; ++i) {
        const long long sn = static_cast<long long>(i % serials);
        const bool meter = sn % 10 == 9;
        const bool own = i % 7 != 3;
        s += pf::format(
            "\n  <HYBDSBRetInfo><CPID>%s</CPID><HYBH>%s</HYBH><AJBH>%lld</AJBH><SN>A2231605%04lld</SN>"
            "<ZHSYSJ>2016-06-%02lldT07:%02lld:00</ZHSYSJ><CYBH>%lld</CYBH><BDXM>家庭成员%lld</BDXM><CYTX>%lld</CYTX>"
            "</HYBDSBRetInfo>",
            meter ? "3" : "4", own ? "HY20160001" : "HY20169999", static_cast<long long>(i / serials % 2 + 1), sn,
            static_cast<long long>(i % 28 + 1), static_cast<long long>(i % 60), static_cast<long long>(1000 + i % 5),
            static_cast<long long>(i % 5), static_cast<long long>(i % 7));
    }
    s += "</LS></GetHY_BindListResult></GetHY_BindListResponse></soap:Body></soap:Envelope>";
    return s;
}

void BM_DeviceBindings_Project(benchmark::State& state) {
    const std::string xml = bindListReply(state.range(0), state.range(1));
    const pf::Bytes bytes(xml.begin(), xml.end());
    const EquipmentModel monitor = EquipmentModel::catalogue()[0];
    for (auto _ : state) {
        bench::measured([&] {
            const auto result = TxtReportNetService::readBindingList(bytes);
            const std::vector<DeviceBindingRow>& rows = *result.value();
            auto catalogue = EquipmentModel::catalogue();
            device_bindings::markBound(catalogue, rows);
            benchmark::DoNotOptimize(catalogue);
            benchmark::DoNotOptimize(device_bindings::groupDevices(monitor, rows, "HY20160001"));
        });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_DeviceBindings_Floor(benchmark::State& state) {
    const std::string xml = bindListReply(state.range(0), state.range(1));
    const pf::Bytes bytes(xml.begin(), xml.end());
    for (auto _ : state)
        bench::measured([&] { benchmark::DoNotOptimize(pf::XmlDictionary::dictionaryFromXml(bytes)); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

}  // namespace

BENCHMARK(BM_DeviceBindings_Project)->Args({2000, 600})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeviceBindings_Floor)->Args({2000, 600})->Unit(benchmark::kMicrosecond);
