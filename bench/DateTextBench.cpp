// Date texts against one ICU formatter built once and reused:
// - DateText: ServiceStore::formatLocalDate with the login-key time pattern;
// - DateExpiry: the login-key expiry test, which reads such a text back.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "foundation/CountTimeInterval.h"
#include "platform/core/Date.h"
#include "services/ServiceStore.h"

namespace {

// Pairs each project call with a bare ICU loop doing comparable work, so the gap between the two
// is the project's overhead. The formatting pair starts from the same instant and steps one second
// per pass, so no two passes ask for the same text. The expiry pair reads one fixed text against
// the current time.
constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";

std::unique_ptr<icu::SimpleDateFormat> reusedFormatter() {
    UErrorCode st = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(kPattern), icu::Locale("zh_CN"), st);
    // createTimeZone hands over ownership, while setTimeZone copies its argument, so the zone may
    // be freed on return.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    f->setTimeZone(*zone);
    // Strict parsing refuses out-of-range fields, such as month 13, instead of rolling them over.
    f->setLenient(false);
    return f;
}

void BM_DateText_Project(benchmark::State& state) {
    double t = 1765670400;
    for (auto _ : state) bench::measured([&] {
        benchmark::DoNotOptimize(ServiceStore::formatLocalDate(pf::Date(t += 1), kPattern));
    });
}
BENCHMARK(BM_DateText_Project);

void BM_DateText_Floor(benchmark::State& state) {
    auto f = reusedFormatter();
    double t = 1765670400;
    for (auto _ : state) {
        bench::measured([&] {
            icu::UnicodeString out;
            // ICU counts milliseconds, hence the factor; the first pass writes 2025-12-14
            // 08:00:01.
            f->format((t += 1) * 1000.0, out);
            std::string text;
            out.toUTF8String(text);
            benchmark::DoNotOptimize(text);
        });
    }
}
BENCHMARK(BM_DateText_Floor);

void BM_DateExpiry_Project(benchmark::State& state) {
    const std::string last = "2026-12-13 08:00:00";
    for (auto _ : state) bench::measured([&] {
        benchmark::DoNotOptimize(CountTimeInterval::countTimeInterValUseLastTime(last));
    });
}
BENCHMARK(BM_DateExpiry_Project);

void BM_DateExpiry_Floor(benchmark::State& state) {
    auto f = reusedFormatter();
    const std::string last = "2026-12-13 08:00:00";
    for (auto _ : state) {
        bench::measured([&] {
            // Parsing starts at this position and advances it, so each pass needs a fresh one.
            icu::ParsePosition pos(0);
            UDate d = f->parse(icu::UnicodeString::fromUTF8(last), pos);
            double now = pf::Date::now().timeIntervalSince1970();
            // Seconds become days: 36 hours past the text gives 1.5, which is true; a text still
            // ahead gives a negative number, false.
            benchmark::DoNotOptimize((now - d / 1000.0) / 86400.0 > 1.0);
        });
    }
}
BENCHMARK(BM_DateExpiry_Floor);

}  // namespace
