/*
 * Answers four device requests by method name, from the catalogue's sample bindings and what this
 * run bound. answer holds gMutex for the whole request, so its helpers read the shared list and
 * flag without locking. The list shows the holder's row, the shared monitor's once the flag is
 * set, then the run's bindings. Binding adds to the last group and unbinding removes from it;
 * binding the shared monitor also sets the flag.
 */
#include "tools/DeviceDemoReplies.h"

#include <mutex>
#include <vector>

#include "monitoring/DemoReadings.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/TestResets.h"
#include "tools/DemoData.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace device_demo {

namespace {

// Filled by position in binding() and in HY_BindSn, so the order of the fields matters. AJBH keeps
// the key as it came, perhaps empty; comparisons go through keyOf.
struct Binding {
    std::string CPID, HYBH, AJBH, SN, ZHSYSJ, CYBH, BDXM, CYTX;
};

std::mutex gMutex;
std::vector<Binding> gBindings;  // what the run bound, in binding order
bool gSharedJoined = false;      // the other account's key of the shared monitor is listed

// Registers reset while the program's statics are set up; the constant exists only to make that
// call happen.
[[maybe_unused]] const bool kTestReset = pf::TestResets::add([] { reset(); });

std::string serverTime(const pf::Date& date) {
    pf::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss");
    // A fixed zone, so that the text does not change with the machine's own setting.
    formatter.setTimeZone(pf::TimeZone::named("Asia/Shanghai"));
    return formatter.stringFromDate(date);
}

// Yesterday at 07:42 in Shanghai.
std::string recentMorning() {
    pf::DateFormatter day("yyyy-MM-dd");
    day.setTimeZone(pf::TimeZone::named("Asia/Shanghai"));
    return day.stringFromDate(pf::Date::now().dateByAddingTimeInterval(-86400)) + "T07:42:00";
}

// No key means key 1, so a binding sent without one collides with a binding sent with "1".
std::string keyOf(const std::string& ajbm) { return ajbm.empty() ? "1" : ajbm; }

// The holder's binding, the other account's binding of the shared monitor and the family's
// names are the reply catalogue's part "device-bindings".
const pf::Value& data() { return demo_data::part("device-bindings"); }

Binding binding(const char* which, const char* sn) {
    const pf::Value& b = demo_data::member(data(), which);
    const auto text = [&](const char* key) { return demo_data::text(b, key); };
    return {text("CPID"), text("HYBH"), text("AJBH"), sn, recentMorning(), text("CYBH"), text("BDXM"), text("CYTX")};
}

// A member's name as a binding shows it; the holder's for any member the family does not name.
std::string nameOf(const std::string& member) {
    const pf::Value* name = demo_data::member(data(), "names").get(member);
    return name ? name->description() : demo_data::text(demo_data::member(data(), "holder"), "BDXM");
}

std::string row(const Binding& b) {
    return demo_data::reply("device-binding", {{"CPID", b.CPID},
                                               {"HYBH", b.HYBH},
                                               {"AJBH", b.AJBH},
                                               {"SN", b.SN},
                                               {"ZHSYSJ", b.ZHSYSJ},
                                               {"CYBH", b.CYBH},
                                               {"BDXM", b.BDXM},
                                               {"CYTX", b.CYTX}});
}

std::string message(const char* which) { return demo_data::text(demo_data::member(data(), "messages"), which); }

// Built afresh on each call, so the sample rows' time of last use moves on with the day.
std::vector<Binding> allBindings() {
    std::vector<Binding> all;
    all.push_back(binding("holder", kHolderMeter));
    if (gSharedJoined) all.push_back(binding("shared", kSharedMonitor));
    all.insert(all.end(), gBindings.begin(), gBindings.end());
    return all;
}

// One serial number may be bound several times under different keys; only the same CPID, number
// and key together are taken.
bool taken(const std::string& cpid, const std::string& sn, const std::string& key) {
    // The other account's key of the shared monitor is taken whether listed yet or not.
    const Binding shared = binding("shared", kSharedMonitor);
    if (cpid == shared.CPID && sn == shared.SN && key == keyOf(shared.AJBH)) return true;
    for (const Binding& b : allBindings())
        if (b.CPID == cpid && b.SN == sn && keyOf(b.AJBH) == key) return true;
    return false;
}

}  // namespace

void reset() {
    std::lock_guard lock(gMutex);
    gBindings.clear();
    gSharedJoined = false;
}

std::optional<std::string> answer(const std::string& method, const std::string& body) {
    auto field = [&](const char* name) { return DemoReadings::requestField(body, name); };
    std::lock_guard lock(gMutex);
    if (method == "GetHY_BindList") {
        std::string rows;
        for (const Binding& b : allBindings()) rows += row(b);
        return ops::soap(method, ops::status(0, message("listed")) + demo_data::reply("device-list", {{"rows", rows}}));
    }
    if (method == "GetBDAJBySN") {
        const std::string sn = field("SN");
        if (sn != kFreeMonitor && sn != kSharedMonitor) return ops::soap(method, ops::status(1, message("unknown")));
        const std::string keys =
            sn == kSharedMonitor ? demo_data::reply("device-key", {{"key", keyOf(binding("shared", kSharedMonitor).AJBH)}}) : "";
        return ops::soap(method, ops::status(0, message("listed")) + demo_data::reply("device-keys", {{"keys", keys}}));
    }
    if (method == "HY_BindSn") {
        const std::string sn = field("SN"), key = field("AJBM");
        // Checked before anything is stored. With the sample's CPID and the shared monitor, an
        // empty AJBM counts as "1" and is refused, while "2" is accepted the first time and
        // refused the second.
        if (taken(field("CPID"), sn, keyOf(key))) return ops::refused(method, message("keyTaken"));
        const std::string member = field("CYBH");
        gBindings.push_back({field("CPID"), field("HYBH"), key, sn, serverTime(pf::Date::now()), member,
                             nameOf(member), field("CYGX")});
        // Stays set when the binding is removed again, until reset.
        if (sn == kSharedMonitor) gSharedJoined = true;
        return ops::done(method, message("bound"));
    }
    if (method == "HY_UnBindSn") {
        const std::string sn = field("SN"), key = keyOf(field("AJBM")), member = field("CYBH");
        // Searches only what the run bound, so the sample rows cannot be removed and end in the
        // refusal below.
        for (auto it = gBindings.begin(); it != gBindings.end(); ++it) {
            if (it->CPID == field("CPID") && it->SN == sn && keyOf(it->AJBH) == key && it->CYBH == member) {
                // Erasing ends the iterator's validity, so the loop must not go on; one request
                // removes one binding.
                gBindings.erase(it);
                return ops::done(method, message("unbound"));
            }
        }
        return ops::refused(method, message("notBound"));
    }
    return std::nullopt;
}

}  // namespace device_demo
