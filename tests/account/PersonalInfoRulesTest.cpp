/*
 * Checks account rules that need no screen: accepted names, birthday text and wheels, real dates,
 * the stored gesture pattern and the code countdown. The rules are called directly with tables of
 * values, and a refusal is compared by the exact text a member would read. The date and countdown
 * cases rely on the test clock, which stands at a fixed day and moves only through advance(). The
 * wheels offer days that a month may lack, so the date check is what completes them.
 */
#include <gtest/gtest.h>

#include "account/GesturePasswordStore.h"
#include "account/PersonalInfoRules.h"
#include "account/SmsCodeCountdown.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

using namespace personalinfo;

namespace {
class PersonalInfoRulesTest : public pf::test::AppTest {};
}  // namespace

// Length is counted in characters, not bytes: the 17 Chinese characters are refused like 17
// letters, and the two in "张三" are enough. The length cases are told with their own texts, apart
// from the one for wrong characters or a leading digit.
TEST_F(PersonalInfoRulesTest, NamesAreTwoToSixteenLettersDigitsOrChineseStartingWithALetter) {
    const struct {
        const char* typed;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"a1", nullptr},
        {"张三", nullptr},
        {"abcdefghijklmnop", nullptr},                          // 16
        {"abcdefghijklmnopq", "用户名长度不能超过16位"},          // 17
        {"张三李四王五赵六钱七孙八周九吴十郑", "用户名长度不能超过16位"},  // 17 Chinese characters
        {"a", "用户名长度不能少于2位"},
        {"", "用户名长度不能少于2位"},
        {"1a", "昵称只能由中文、字母或数字组成"},
        {" ab", "昵称只能由中文、字母或数字组成"},
        {"ab ", "昵称只能由中文、字母或数字组成"},
        {"a b", "昵称只能由中文、字母或数字组成"},
        {"ab'--", "昵称只能由中文、字母或数字组成"},
    };
    for (const auto& c : cases) {
        auto refusal = nameRefusal(c.typed);
        if (c.refusal) EXPECT_EQ(refusal, c.refusal) << c.typed;
        else EXPECT_FALSE(refusal) << c.typed;
    }
}

// The shown text and the wheels' start are separate results. An unusable date such as 1980-13-01
// is still shown as stored, while the wheels fall back to today.
TEST_F(PersonalInfoRulesTest, TheWheelsStartAtAUsableStoredBirthdayElseToday) {
    // The fixed test clock is 2016-06-15.
    const struct {
        std::optional<std::string> stored;
        const char* shown;
        const char* start;
    } cases[] = {
        {"1980-02-29", "1980-02-29", "1980-02-29"},
        {"1975-11-03T00:00:00", "1975-11-03", "1975-11-03"},  // a time part is left out
        {std::nullopt, "", "2016-06-15"},  // no made-up date
        {"", "", "2016-06-15"},
        {"1888-01-01", "1888-01-01", "2016-06-15"},            // before the first wheel year
        {"1980-13-01", "1980-13-01", "2016-06-15"},
        {"19800101", "19800101", "2016-06-15"},
        {"abcd-ef-gh", "abcd-ef-gh", "2016-06-15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(birthdayText(c.stored), c.shown);
        auto w = birthdayWheels(c.stored);
        EXPECT_EQ(w.yearText() + "-" + w.monthText() + "-" + w.dayText(), c.start) << c.shown;
        EXPECT_EQ(w.years.front(), "1900");
        // The day wheel has 31 rows whatever the month, so a choice like 30 February can be made
        // and has to be refused afterwards.
        EXPECT_EQ(w.days.size(), 31u);
    }
    // The wheel years run from 1900 to 2280, not just to the current year.
    EXPECT_EQ(birthdayWheels("1980-01-01").years.back(), "2280");
}

// Covers the century rule too: 1900 divides by 100 but not by 400 and has no 29 February, while
// 2000 divides by 400 and has one.
TEST_F(PersonalInfoRulesTest, DaysTheMonthDoesNotHaveAreRefused) {
    EXPECT_TRUE(isRealDate(2016, 2, 29));
    EXPECT_TRUE(isRealDate(2000, 2, 29));
    EXPECT_FALSE(isRealDate(2015, 2, 29));
    EXPECT_FALSE(isRealDate(1900, 2, 29));
    EXPECT_FALSE(isRealDate(2016, 2, 30));
    EXPECT_FALSE(isRealDate(2016, 4, 31));
    EXPECT_FALSE(isRealDate(2016, 11, 31));
    EXPECT_TRUE(isRealDate(2016, 12, 31));
}

TEST_F(PersonalInfoRulesTest, TheGesturePatternIsASecretAndEmptyOrNullMeansNone) {
    EXPECT_FALSE(GesturePasswordStore::loadPassword());
    ASSERT_TRUE(GesturePasswordStore::savePassword("1235"));
    EXPECT_EQ(GesturePasswordStore::loadPassword(), "1235");
    EXPECT_EQ(pf::SecureStore::shared().get("lock"), "1235");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("lock"));
    // Both the empty string and the text "(null)" count as no pattern, so the check cannot simply
    // ask whether something is stored.
    for (const char* none : {"", "(null)"}) {
        GesturePasswordStore::savePassword(std::string(none));
        EXPECT_FALSE(GesturePasswordStore::hasPassword()) << none;
    }
    GesturePasswordStore::savePassword(std::nullopt);
    EXPECT_FALSE(pf::SecureStore::shared().get("lock"));
}

// The callback gets the tick number starting at 1, and tick 61 is the last.
TEST_F(PersonalInfoRulesTest, TheCodeCountdownTicksSixtyOneTimesAndStopsWithItsOwner) {
    std::vector<int> ticks;
    {
        SmsCodeCountdown countdown;
        countdown.start([&](int n) { ticks.push_back(n); });
        advance(1);
        EXPECT_EQ(ticks, (std::vector<int>{1}));
        advance(60);
        EXPECT_EQ(ticks.back(), 61);
        EXPECT_FALSE(countdown.isRunning());
        advance(5);
        EXPECT_EQ(ticks.size(), 61u);
        // The same object can be started again, and the numbering begins anew: after two seconds
        // the last tick is 2, not 63.
        countdown.start([&](int n) { ticks.push_back(n); });
        advance(2);
        EXPECT_EQ(ticks.back(), 2);
    }
    // Leaving the block destroyed the running countdown. A later tick would still call a lambda
    // that adds to the vector, so the last value must stay 2.
    advance(5);  // gone with its owner
    EXPECT_EQ(ticks.back(), 2);
}
