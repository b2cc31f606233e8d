/*
 * Checks when a member's reports are due for download again. The times are kept as one array in
 * the user defaults, with the member's tag as its index. The tests fill the array directly or
 * through the manager, then ask whether each tag is due.
 */
#include "records/HRUpdateTimeManager.h"

#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

namespace {

class HRUpdateTimeManagerTest : public pf::test::AppTest {
protected:
    HRUpdateTimeManager& times() { return HRUpdateTimeManager::sharedManager(); }
    static void store(pf::Array list) {
        pf::UserDefaults::standard().setObject(pf::Value(std::move(list)), "AllMember_UpdateTime_List");
    }
    static std::size_t stored() {
        return pf::UserDefaults::standard().arrayForKey("AllMember_UpdateTime_List").value_or(pf::Array{}).size();
    }
};

TEST_F(HRUpdateTimeManagerTest, AMemberIsDueWithoutARecentDownload) {
    // "Now" is 2016-06-15 10:00:00.
    store({pf::Value("2016-06-15 09:00:00"), pf::Value(""), pf::Value("(null)"), pf::Value("<null>"),
           pf::Value("2016-06-14 09:59:59"), pf::Value("2016-06-14 10:00:00"), pf::Value(7)});
    // The limit is one day: a stamp exactly 24 hours old is still recent, one a second older is
    // due. Entries that are empty, null texts or not text at all count as never downloaded.
    const bool due[] = {false, true, true, true, true, false, true};
    for (std::size_t i = 0; i < std::size(due); ++i)
        EXPECT_EQ(times().Update__Current_Members_UpdateTimeWithMemberTag(static_cast<std::int64_t>(i)), due[i]) << i;
    // Tags beyond either end of the seven entries are due as well.
    EXPECT_TRUE(times().Update__Current_Members_UpdateTimeWithMemberTag(7));  // no entry
    EXPECT_TRUE(times().Update__Current_Members_UpdateTimeWithMemberTag(-1));
}

TEST_F(HRUpdateTimeManagerTest, StampDeleteAndClear) {
    EXPECT_EQ(times().getLocalUpdateTime(), "2016-06-15 10:00:00");
    times().stampMemberUpdateTimeWithMemberTag(2);  // the list is filled up to the member
    ASSERT_EQ(stored(), 3u);
    EXPECT_TRUE(times().Update__Current_Members_UpdateTimeWithMemberTag(0));
    EXPECT_FALSE(times().Update__Current_Members_UpdateTimeWithMemberTag(2));
    times().Delete__Current_Members_UpdateTimeWithMemberTag(5);  // outside: nothing
    EXPECT_EQ(stored(), 3u);
    times().Delete__Current_Members_UpdateTimeWithMemberTag(0);
    EXPECT_EQ(stored(), 2u);
    // Deleting entry 0 moves the later ones down, so the stamp made for tag 2 now answers for tag
    // 1.
    EXPECT_FALSE(times().Update__Current_Members_UpdateTimeWithMemberTag(1));
    times().Clearn__AllMembers_UpdateTime();
    // Clearing removes the key itself and does not leave an empty list.
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("AllMember_UpdateTime_List"));
}

}  // namespace
