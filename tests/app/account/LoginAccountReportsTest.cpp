// A sign-in brings the members' reports up to date through the report archive.
#include "tests/account/LoginAccountFixture.h"

using namespace accounttest;

TEST_F(LoginAccountTest, PasswordSignInStoresTheStateAndFillsMembersAndReports) {
    signIn();

    // Signed in at once; the password is a secret, the login key moves to its own store.
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    EXPECT_EQ(loginDefaults().stringForKey("SQL__LOCAL_HYBH"), ops::kAccount);
    EXPECT_EQ(loginDefaults().stringForKey("APP_Mobile_Number"), ops::kMobile);
    EXPECT_FALSE(loginDefaults().objectForKey("APP_Register_PassWord"));
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), ops::kPassword);
    EXPECT_EQ(ServiceStore::loginKey(), "0B8E3C51-7D2A-4F6E-9C14-5A3D2E8F7B60");
    EXPECT_EQ(loginDefaults().integerForKey("HealthReport_SelectedTag"), 0);

    const pf::Value stored = loginDefaults().objectForKey("DoctorDict").value_or(pf::Value());
    EXPECT_EQ(stored.text("XM"), "张伟");
    EXPECT_FALSE(stored.get("GUID"));
    // QQHM arrived as nil: both it and the e-mail go.
    EXPECT_FALSE(stored.get("DZYX"));
    EXPECT_FALSE(stored.get("QQHM"));

    ASSERT_TRUE(settled());
    EXPECT_EQ(requestsFor("GetMemberList"), 1u);
    EXPECT_EQ(members(), (std::vector<std::string>{"1001:张伟", "1002:刘芳", "1003:张小明"}));
    const auto counts = loginDefaults().arrayForKey("Return_Report_Number").value_or(pf::Array{});
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].text("CYBH"), "1001");
    EXPECT_EQ(counts[0].text("BGSL"), "3");
    EXPECT_EQ(loginDefaults().arrayForKey("AllMember_UpdateTime_List")->size(), 3u);
    // The holder's report list was asked for his server number and stored.
    const auto request = server.requests().back();
    EXPECT_NE(request.bodyText().find("<CYBH>1001</CYBH>"), std::string::npos);
    EXPECT_EQ(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(ops::kAccount)).size(), 3u);
}

TEST_F(LoginAccountTest, TheSameAccountSignedInAgainOnlyRefreshesItsFirstMember) {
    signIn();
    ASSERT_TRUE(settled());
    server.clear();

    signIn();
    // Blocking: the report list was asked for before the call returned; no member list.
    EXPECT_EQ(requestsFor("GetMemberList"), 0u);
    EXPECT_EQ(requestsFor("GetReportList"), 1u);
    EXPECT_NE(server.requests().back().bodyText().find("<CYBH>1001</CYBH>"), std::string::npos);
}

TEST_F(LoginAccountTest, ADifferentAccountWhileSignedInAsksForItsOwnMembers) {
    signIn();
    ASSERT_TRUE(settled());
    server.clear();

    answerSoap("YHJK_BGLR.asmx", "GetMemberList",
               ops::soap("GetMemberList", ops::status(0, "成功") + "<MemberList>" +
                                              ops::member("2001", "王芳", "女", "19900101", "自己", "0", "0", "HY2") +
                                              "</MemberList>"));
    signIn("HY2");
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestsFor("GetMemberList"), 1u);
    EXPECT_EQ(members("HY2"), std::vector<std::string>{"2001:王芳"});
    EXPECT_EQ(members().size(), 3u);  // the first account's members stay where they were
}

TEST_F(LoginAccountTest, AMemberListWithoutHolderWritesHimFromTheReply) {
    // One member, as a single element, none of relation "0".
    answerSoap("YHJK_BGLR.asmx", "GetMemberList",
               ops::soap("GetMemberList", ops::status(0, "成功") + "<MemberList>" +
                                              ops::member("1002", "刘芳", "女", "19830917", "夫妻", "1", "1") +
                                              "</MemberList>"));
    signIn();
    ASSERT_TRUE(settled());
    EXPECT_EQ(members(), (std::vector<std::string>{"0:自己", "1002:刘芳"}));
    EXPECT_NE(server.requests().back().bodyText().find("<CYBH>0</CYBH>"), std::string::npos);
    auto holder = PersonManager::sharedManager().personInfoWithPersonId(std::string("0"), std::string(ops::kAccount));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->personCSNY(), "1981年04月12日");
    EXPECT_EQ(holder->age(), 36);  // 2016 - 1981 + 1
}

TEST_F(LoginAccountTest, AHolderReadBeforeTheMemberListCameIsListedOnceAndTheStoreAnnouncesTheList) {
    // What an observer of the member store finds each time it is told of a change.
    std::vector<std::vector<std::string>> told;
    pf::NotificationCenter::defaultCenter().addObserver(this, PersonManager::kMembersDidChangeNotification,
                                                        [&](const pf::Notification&) { told.push_back(members()); });
    signIn();
    // A screen reads the members before the list is answered: the holder is made from the reply.
    EXPECT_EQ(members(), std::vector<std::string>{"0:自己"});
    ASSERT_TRUE(settled());
    const std::vector<std::string> family{"1001:张伟", "1002:刘芳", "1003:张小明"};
    EXPECT_EQ(members(), family);
    EXPECT_EQ(loginDefaults().arrayForKey("AllMember_UpdateTime_List")->size(), 3u);
    // Told once per turn of the main queue (the holder's entry, the whole list), the last
    // time with the family in.
    ASSERT_FALSE(told.empty());
    EXPECT_LE(told.size(), 2u);
    EXPECT_EQ(told.back(), family);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}
