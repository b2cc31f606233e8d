// One round of scripts/reading-kill-test.py: the application's side of typed readings
// against an operator service outside this process, in a home that outlives the process,
// so the script can end it with kill -9 at any moment and start it again. Skipped unless
// the script sets YH_KILL_HOME (the home) and YH_KILL_OPERATOR (the operator's address).
//   YH_KILL_MODE=type   stores YH_KILL_COUNT typed readings (default 1) one after another,
//                       each followed at once by the page's upload, as the entry does;
//   YH_KILL_MODE=open   opens the page: the newest check and what follows from it.
// Either way it then waits (bounded) until no reading is pending and no request is out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/Configuration.h"
#include "monitoring/ReadingSync.h"
#include "platform/core/AppHome.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "services/GetGUID.h"
#include "tests/support/AppTest.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

class ReadingKillRound : public pf::test::AppTest {};

TEST_F(ReadingKillRound, TypesOrOpensAgainstAnOutsideOperator) {
    const std::string home = env("YH_KILL_HOME"), operatorUrl = env("YH_KILL_OPERATOR");
    if (home.empty() || operatorUrl.empty()) GTEST_SKIP() << "played by scripts/reading-kill-test.py";
    pf::AppHome::setRoot(home);
    BloodSugarDatabase::resetForTesting();
    auto& c = Configuration::shared();
    c.set(ConfigKey::kServiceHost, operatorUrl);
    c.set(ConfigKey::kApiHost, operatorUrl);
    c.set(ConfigKey::kServiceNamespace, "http://ws.example-operator.cn/");
    c.set(ConfigKey::kOperatorHosts, operatorUrl.substr(operatorUrl.find("//") + 2, operatorUrl.rfind('/') -
                                                                                      operatorUrl.find("//") - 2));
    GetGUID::RefreshGUIDWithString("GUID-1");
    pf::UserDefaults::standard().setObject("HY1", "SQL__LOCAL_HYBH");

    auto store = BloodSugarDatabase::shareBloodSugarDatabase();
    auto sync = BloodSugarSync::make("CY1", "2", {});
    if (env("YH_KILL_MODE") == "type") {
        const int count = std::max<int>(1, int(pf::Text::integerValue(env("YH_KILL_COUNT"))));
        const std::int64_t first = pf::Text::integerValue(env("YH_KILL_FIRST"));
        for (int i = 0; i < count; ++i) {
            BloodSugarModel m;
            m.setKeyID("0");
            m.setCheckTime(pf::format("2016-06-15T09:%02d:%02d", int((first + i) / 60 % 60), int((first + i) % 60)));
            m.setCreateTime("2016-06-15T10:00:00");
            m.setUserID("HY1");
            m.setPersonID("CY1");
            m.setState("正常");
            m.setMeasure(pf::format("%.02f", 4.0 + double((first + i) % 40) / 10));
            m.setMeasureTime("0");
            m.setSource("L");
            m.setEquipmentID("0");
            m.setIseffective("Y");
            ASSERT_TRUE(store->addItemWithModel(m));
            std::printf("stored %s\n", m.checkTime()->c_str());
            std::fflush(stdout);
            sync->addReadingSuccess();
        }
    } else {
        sync->downLoadLastItem();
    }
    // Done when nothing is pending; then the answers of the last requests are taken in.
    waitFor([&] { return store->selectAllUnloadDataCYBH(std::string("CY1")).empty(); }, 20);
    waitFor([] { return false; }, 1.0);
}

}  // namespace
