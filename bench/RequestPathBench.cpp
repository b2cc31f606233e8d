// What every SOAP request spends on stored state, against the floor of the same work done
// directly with the libraries:
// - RequestAuth: the four authentication values (stored login key and its time, random
//   tag, digest) against a lookup in memory, one reused ICU parse and one MD5;
// - ReplyJudgement: reading and judging a reply of n items against the parse alone.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "bench/NewsTexts.h"
#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "services/ClientXMLObject.h"
#include "services/GetGUID.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"

namespace {

// A home with a fresh login key and the few dozen defaults a signed-in phone holds.
void prepareHome(const std::filesystem::path& dir) {
    pf::AppHome::setRoot(dir);
    pf::UserDefaults::resetForTesting();
    pf::SecureStore::resetForTesting();
    auto& defaults = pf::UserDefaults::standard();
    for (int i = 0; i < 40; ++i) defaults.setObject(pf::Value("值" + std::to_string(i)), "Key_" + std::to_string(i));
    defaults.setObject(pf::Value("1"), "isload");
    defaults.setObject(pf::Value("HY0000123456"), "SQL__LOCAL_HYBH");
    GetGUID::RefreshGUIDWithString(std::string("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
}

void BM_RequestAuth_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::diskFolder("auth-project"));
    prepareHome(dir.path());
    for (auto _ : state) bench::measured([&] {
        benchmark::DoNotOptimize(LoginParameter::getFourBasicLoginParameterUseFunName("GetNewsList"));
    });
}
BENCHMARK(BM_RequestAuth_Project);

void BM_RequestAuth_Floor(benchmark::State& state) {
    UErrorCode st = U_ZERO_ERROR;
    icu::SimpleDateFormat fmt(icu::UnicodeString("yyyy-MM-dd HH:mm:ss"), icu::Locale("zh_CN"), st);
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    fmt.setTimeZone(*zone);
    const std::map<std::string, std::string> secrets{{"GUID", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                                                     {"GUID_Get_Time", "2026-12-14 08:00:00"}};
    for (auto _ : state) {
        bench::measured([&] {
            const std::string& time = secrets.at("GUID_Get_Time");
            icu::ParsePosition pos(0);
            UDate when = fmt.parse(icu::UnicodeString::fromUTF8(time), pos);
            benchmark::DoNotOptimize(when);
            const std::string& guid = secrets.at("GUID");
            std::string tag = std::to_string(pf::Crypto::randomUInt32() % 1000000u) + ",YHNL,IOS,V3.7";
            std::string text = tag + guid + "GetNewsList";
            unsigned char md[EVP_MAX_MD_SIZE];
            unsigned len = 0;
            EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(md);
        });
    }
}
BENCHMARK(BM_RequestAuth_Floor);

// A reply of n news items with the demo's titles and tips (the reply catalogue's).
pf::Bytes reply(std::int64_t items) {
    std::string inner = "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg><ReturnValue>";
    for (std::int64_t i = 0; i < items; ++i)
        inner += "<NewsItem><ID>" + std::to_string(i) + "</ID><Title>" + bench::newsTitle(int(i)) + "</Title><Summary>" +
                 bench::newsTip(int(i)) + "</Summary><PublishTime>2026-12-14 08:00:00</PublishTime></NewsItem>";
    inner += "</ReturnValue>";
    const std::string text = bench::operatorReply("GetNewsList", inner);
    return pf::Bytes(text.begin(), text.end());
}

void BM_ReplyJudgement_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::diskFolder("judgement-project"));
    prepareHome(dir.path());
    const pf::Bytes data = reply(state.range(0));
    auto& client = ClientXMLObject::clientxmlObject();
    for (auto _ : state) {
        bench::measured([&] {
            client.handleXMLParamerAndWebServiceStausUseReturnData(data, "GetNewsListResult");
            benchmark::DoNotOptimize(ClientXMLObject::resultArray().size());
        });
    }
}
BENCHMARK(BM_ReplyJudgement_Project)->Arg(100);

void BM_ReplyJudgement_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::diskFolder("judgement-floor"));
    prepareHome(dir.path());
    const pf::Bytes data = reply(state.range(0));
    auto& client = ClientXMLObject::clientxmlObject();
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(client.dataParserWithData(data).size()); });
}
BENCHMARK(BM_ReplyJudgement_Floor)->Arg(100);

}  // namespace
