// Reading replies against the library underneath, on realistic replies with Chinese text
// of 100 / 1,000 / 10,000 items: the XML-to-dictionary reader and the SOAP reply collector
// against a plain expat pass over the same bytes, the JSON reader against nlohmann's
// parse of the same text. Each pair is BM_<Row>_Project / BM_<Row>_Floor.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/ExpatPass.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "services/ClientXMLObject.h"

namespace {

std::string memberListReply(std::int64_t items) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GetMemberListResponse "
        "xmlns=\"http://ws.example-operator.cn/\"><GetMemberListResult><Status><ReturnSuccess>0</ReturnSuccess>"
        "<ReturnMsg>成功</ReturnMsg><ReturnValue /></Status><RecordCount>" +
        std::to_string(items) + "</RecordCount><MemberList>";
    for (std::int64_t i = 0; i < items; ++i) {
        s += pf::format(
            "\n  <HY_JTCY><CYBH>%lld</CYBH><HYBH>HY%08lld</HYBH><CYMC>家庭成员%lld</CYMC><GX>父亲</GX>"
            "<XB>男</XB><CSRQ>1956-03-%02lld</CSRQ><SJHM>1380000%04lld</SJHM><BZ>高血压 二级，每日 监测</BZ></HY_JTCY>",
            static_cast<long long>(i), static_cast<long long>(i), static_cast<long long>(i),
            static_cast<long long>(i % 28 + 1), static_cast<long long>(i % 10000));
    }
    s += "</MemberList></GetMemberListResult></GetMemberListResponse></soap:Body></soap:Envelope>";
    return s;
}

std::string newsListJson(std::int64_t items) {
    std::string s = "{\"ReturnSuccess\":0,\"ReturnMsg\":\"成功\",\"Total\":" + std::to_string(items) + ",\"List\":[";
    for (std::int64_t i = 0; i < items; ++i) {
        if (i) s += ',';
        s += pf::format(
            "{\"NewsID\":%lld,\"Title\":\"春季养生要点第%lld篇\",\"Summary\":\"高血压患者 注意饮食，少盐少油，\\n坚持运动。\","
            "\"Url\":\"http:\\/\\/news.example.cn\\/view\\/%lld\",\"Hits\":%lld,\"Score\":4.5,\"Top\":false,\"Pic\":null}",
            static_cast<long long>(i), static_cast<long long>(i), static_cast<long long>(i),
            static_cast<long long>(i * 7));
    }
    s += "]}";
    return s;
}

void BM_XmlDictionary_Project(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(pf::XmlDictionary::dictionaryFromXml(xml));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_XmlDictionary_Floor(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::expatPass(xml);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_SoapCollector_Project(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    const pf::Bytes bytes(xml.begin(), xml.end());
    ClientXMLObject& client = ClientXMLObject::sharedManager();
    ClientXMLObject::setRequestType(57);
    for (auto _ : state) {
        pf::Array& results = client.dataParserWithData(bytes);
        if (results.size() != 1) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_SoapCollector_Floor(benchmark::State& state) {
    const std::string xml = memberListReply(state.range(0));
    for (auto _ : state) bench::expatPass(xml);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

void BM_Json_Project(benchmark::State& state) {
    const std::string text = newsListJson(state.range(0));
    for (auto _ : state) {
        auto v = pf::Json::parse(text);
        if (!v) std::abort();
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_Json_Floor(benchmark::State& state) {
    const std::string text = newsListJson(state.range(0));
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) std::abort();
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_XmlDictionary_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_XmlDictionary_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SoapCollector_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SoapCollector_Floor)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Json_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Json_Floor)->Arg(100)->Arg(1000)->Arg(10000);
