// The personal-information screen as a member uses it, against a loopback operator
// service: name, birthday, sex, photo and logout.
#include "tests/account/PersonalInformationFixture.h"

#include "foundation/SignedInMember.h"
#include "platform/core/NotificationCenter.h"

using namespace pf::test;
using namespace accounttest;

TEST_F(PersonalInformationTest, TheRowsShowTheStoredAccount) {
    signIn();
    auto screen = open();
    EXPECT_EQ(navigationStackTitles(window()).back(), "个人信息");
    EXPECT_EQ(screen->topView()->userNameBtn()->currentTitle(), "张伟");
    EXPECT_EQ(visibleCellTexts(*screen->tableView()),
              (std::vector<std::string>{"生日", "性别", "所在城市", "登录手机", "修改密码", "退出登录"}));
    // The stored "1981-04-12 00:00:00" is shown without its time part.
    EXPECT_EQ(detailOfRow(*screen, 0, 0), "1981-04-12");
    EXPECT_EQ(detailOfRow(*screen, 0, 2), "浙江省杭州市");
    EXPECT_EQ(detailOfRow(*screen, 1, 0), "13800138000");
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    // The switch being on stands for 男, the sex that signIn() stores.
    EXPECT_TRUE(sex->isOn());
    auto shot = render("personal-information");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(5, 300), pf::Color::whiteColor())) << "the header";

    // Section 1 holds the phone in row 0 and the password change in row 1, so these index paths
    // depend on the order of the rows listed above.
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{1, 1}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ModifyPasswordViewController");
    EXPECT_EQ(defaults().stringForKey("APP_Check_RegOrPwd"), "2040");
    goBack(window());
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{1, 0}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "LoginIphoneVC");
}

TEST_F(PersonalInformationTest, WithoutABirthdayTheRowShowsNoDateAndTheWheelsToday) {
    signIn(std::nullopt);
    auto screen = open();
    EXPECT_EQ(textOfRow(*screen, 0, 0), "生日");
    // A member who gave no birthday is shown none, never a made-up date.
    EXPECT_EQ(detailOfRow(*screen, 0, 0), "");
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, 0}));
    drain();
    ASSERT_NE(screen->picker(), nullptr);
    // Without a stored birthday the wheels start at the test clock's day, 2016-06-15, while the
    // row itself stays empty.
    EXPECT_EQ(screen->picker()->titleForRow(screen->picker()->selectedRowInComponent(0), 0), "2016");
    EXPECT_EQ(screen->picker()->titleForRow(screen->picker()->selectedRowInComponent(1), 1), "06");
    EXPECT_EQ(screen->picker()->titleForRow(screen->picker()->selectedRowInComponent(2), 2), "15");
    // The wheels lie whole inside what holds them: a finger reaches their middle band.
    for (const auto& finding : pf::driver::checkLayout(window()))
        EXPECT_EQ(finding.view.find("PickerView"), std::string::npos) << pf::driver::describeFinding(finding);
    render("personal-information-birthday");
}

// Impossible dates are stopped on the screen before any request; real ones are saved. The cases
// run on one screen, so each has to leave the wheels closed for the next.
TEST_F(PersonalInformationTest, TheTwentyNinthOfFebruaryIsKeptOnlyInLeapYears) {
    signIn();
    auto screen = open();
    const struct {
        int year, month, day;
        bool accepted;
    } cases[] = {
        {2015, 2, 29, false}, {2016, 2, 30, false}, {2016, 4, 31, false}, {1900, 2, 29, false},
        {2016, 2, 29, true},  {2000, 2, 29, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, 0}));
        drain();
        ASSERT_NE(screen->picker(), nullptr);
        // Counted per case, because accepted dates add requests and a refused one must add none.
        const auto saves = requestsFor("UpdateConsultorBaseInfo").size();
        pickDate(*screen, c.year, c.month, c.day);
        confirmDate(*screen);
        // Builds the date as the service gets it: 2016, 2, 29 becomes "2016-02-29". Only the month
        // needs a leading zero, as the days in the table have two digits.
        const std::string date = std::to_string(c.year) + (c.month < 10 ? "-0" : "-") + std::to_string(c.month) +
                                 "-" + std::to_string(c.day);
        if (c.accepted) {
            EXPECT_EQ(screen->picker(), nullptr) << date;
            EXPECT_EQ(sent("UpdateConsultorBaseInfo", "CSRQ"), date);
            EXPECT_EQ(stored("CSRQ"), date);
            EXPECT_EQ(detailOfRow(*screen, 0, 0), date);
        } else {
            EXPECT_NE(screen->picker(), nullptr) << date << ": the wheels stay open";
            EXPECT_EQ(requestsFor("UpdateConsultorBaseInfo").size(), saves) << date;
            // The two texts differ in their last mark: a wrong day in February ends with two
            // exclamation marks, 31 April with three.
            EXPECT_EQ(lastToast(), c.month == 2 ? "错误日期格式!!" : "错误日期格式!!!");
            // The button of the same tag on the left closes the wheels without saving, so the next
            // case can open them from the row.
            ASSERT_TRUE(tap(*dynamic_cast<pf::Button*>(findView(*screen->view(), [](const pf::View& v) {
                return v.tag() == 500 && v.frame().minX() < 100;
            }))));
            EXPECT_EQ(screen->picker(), nullptr);
        }
    }
    // A save that does not touch the phone number or the password sends these elements empty.
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "SJHM"), "") << "the service's \"unchanged\"";
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "HYMM"), "");
}

TEST_F(PersonalInformationTest, TheSwitchSendsTheSex) {
    signIn();
    auto screen = open();
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    ASSERT_TRUE(tap(*sex));
    // The switch flips at the tap and its new position is what gets sent: off is 女.
    EXPECT_FALSE(sex->isOn());
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "女");
    EXPECT_EQ(stored("XB"), "女");

    reply("UpdateConsultorBaseInfo", status(-1, "系统繁忙"));
    ASSERT_TRUE(tap(*sex));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "男");
    EXPECT_EQ(lastToast(), "网络不给力哦");
    // The second tap sent 男 but was refused, so the stored account keeps the value of the last
    // accepted save.
    EXPECT_EQ(stored("XB"), "女");
}

// A refused value must not linger in the screen's own state, because a save sends the other fields
// along and would slip the refused one in.
TEST_F(PersonalInformationTest, ARefusedSexOrBirthdayIsNotSentAgainWithTheNextSave) {
    signIn();
    auto screen = open();
    reply("UpdateConsultorBaseInfo", status(-1, "系统繁忙"));
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    ASSERT_TRUE(tap(*sex));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "女");
    // The tap had turned the switch off; the refusal turns it back on, in line with the stored 男.
    EXPECT_TRUE(sex->isOn()) << "the switch shows the sex the service kept";
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, 0}));
    drain();
    // 29 February 2016 is a real date, so it passes the local check and it is the service that
    // refuses it.
    pickDate(*screen, 2016, 2, 29);
    confirmDate(*screen);
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "CSRQ"), "2016-02-29");
    EXPECT_EQ(detailOfRow(*screen, 0, 0), "1981-04-12") << "the row shows the birthday the service kept";

    // The next save, of the name, sends the sex and birthday the service holds.
    reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
    typeName(*screen, "李娜");
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XM"), "李娜");
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "男");
    // The stored birthday goes back as it was, time part included, not in the shortened form that
    // the row shows.
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "CSRQ"), "1981-04-12 00:00:00");
    EXPECT_EQ(stored("XB"), "男");
    EXPECT_EQ(stored("CSRQ"), "1981-04-12 00:00:00");
}

// The logout row is tapped twice: cancelling must leave the member signed in, and only confirming
// clears the account.
TEST_F(PersonalInformationTest, LogoutAsksAndSignsOutToTheRoot) {
    signIn();
    auto screen = open();
    // Logout is the last row, so the page is scrolled up by 200 points to bring it within reach of
    // a tap.
    dragScroll(*findFirst<pf::ScrollView>(*screen->view()), pf::Point{0, -200});  // the page, to its end
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{2, 0}));
    drain();
    EXPECT_EQ(dialogTitle(), "提 示");
    EXPECT_EQ(dialogMessage(), "您确定要退出当前账号？");
    ASSERT_TRUE(tapDialogButton("取消"));
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{2, 0}));
    drain();
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_FALSE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    // The member number outlives the logout under local_HYBH, while the account dictionary itself
    // is removed.
    EXPECT_EQ(defaults().stringForKey("local_HYBH"), "HY1");
    EXPECT_FALSE(defaults().objectForKey("DoctorDict"));
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"Root"}));
}

// signIn() is left out on purpose: with no stored account, opening the screen brings the sign-in
// screen to the top.
TEST_F(PersonalInformationTest, SignedOutTheSignInScreenComesOverIt) {
    open();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
}

TEST_F(PersonalInformationTest, EachFailedSaveIsToldWithItsOwnText) {
    signIn();
    auto screen = open();
    // The order of the rows matters: the unanswered save comes right after a refusal with words,
    // so words kept from the earlier failure would show up in its toast.
    const struct {
        const char* what;
        std::string body;
        int status;
        const char* told;
    } replies[] = {
        {"a refusal with its words", soap("UpdateConsultorBaseInfo", status(-1, "系统繁忙")), 200, "系统繁忙"},
        {"no answer after a refusal", "", 500, "网络不给力哦"},
        {"a refusal without words", soap("UpdateConsultorBaseInfo", status(-1, "")), 200, "网络不给力哦"},
        {"an ordinary refusal", soap("UpdateConsultorBaseInfo", status(1, "生日有误")), 200, "生日有误"},
        {"an ordinary refusal without words", soap("UpdateConsultorBaseInfo", status(1, "")), 200, "网络不给力哦"},
    };
    // The whole table runs for the birthday first and then for the name, so both kinds of save
    // have to tell failures alike.
    for (const bool name : {false, true}) {
        for (const auto& r : replies) {
            SCOPED_TRACE(std::string(name ? "name: " : "birthday: ") + r.what);
            op.onSoap("UpdateConsultorBaseInfo", r.body, r.status);
            // Toasts pile up over the ten rounds. Those from this index on belong to the current
            // save, which allows a check for exactly one.
            const std::size_t before = toastTexts().size();
            if (name) {
                typeName(*screen, "李娜");
                ASSERT_TRUE(tap(*button("确定")));
            } else {
                ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, 0}));
                drain();
                pickDate(*screen, 2016, 2, 29);
                confirmDate(*screen);
            }
            const std::vector<std::string> all = toastTexts();
            const std::vector<std::string> told(all.begin() + std::ptrdiff_t(before), all.end());
            EXPECT_EQ(told, std::vector<std::string>{r.told}) << "told once, with this save's failure";
            // After each failure the stored value is still the one from signIn(), so a refused
            // save does not reach the stored account.
            EXPECT_EQ(stored(name ? "XM" : "CSRQ"), name ? "张伟" : "1981-04-12 00:00:00");
        }
    }
}

// Returning from another screen must not cost the row its switch. Three trips, to the password
// change, the phone screen and the password change again, make sure it survives more than one
// return.
TEST_F(PersonalInformationTest, TheSexSwitchStaysAfterComingBack) {
    signIn();
    auto screen = open();
    for (const pf::IndexPath row : {pf::IndexPath{1, 1}, pf::IndexPath{1, 0}, pf::IndexPath{1, 1}}) {
        ASSERT_TRUE(selectRow(*screen->tableView(), row));
        drain();
        ASSERT_NE(navigationStackClassNames(window()).back(), "PersonalInformation");
        ASSERT_TRUE(goBack(window()));
        drain();
        // The cell is fetched anew after each return, since the table may have replaced the
        // earlier one in the meantime.
        auto cell = screen->tableView()->cellForRowAtIndexPath(pf::IndexPath{0, 1});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), "性别");
        auto* sex = findFirst<pf::TextSwitch>(*cell);
        ASSERT_NE(sex, nullptr) << "the 性别 row keeps its switch";
        EXPECT_TRUE(sex->isOn());
    }
    render("personal-information-back-from-password");
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    // The switch must still work after the trips, not just be visible, so one tap has to send the
    // other sex.
    ASSERT_TRUE(tap(*sex));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "女");
}

TEST_F(PersonalInformationTest, ASavedNameAndPhotoKeepTheSignedInMemberCurrentAndTheRestOfTheSignIn) {
    signIn();
    pf::Dict signedIn = *defaults().objectForKey("DoctorDict")->dict();
    // Two fields that this screen does not show, one of them a number, are added so that the test
    // can see whether a save drops them or turns the number into text.
    signedIn.set("YZBM", 310000);
    signedIn.set("DZYX", "zw@example.cn");
    defaults().setObject(pf::Value(signedIn), "DoctorDict");
    std::vector<pf::Value> told;
    // The observer is registered under this and its lambda refers to the local vector, so it has
    // to be removed before the test returns.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, "Notification_User_ProfileChanged", [&told](const pf::Notification& n) { told.push_back(n.userInfo); });
    auto screen = open();

    typeName(*screen, "李娜");
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(lastToast(), "修改成功");
    EXPECT_EQ(SignedInMember::stored().name, "李娜");
    // One accepted save sends one notification, and it already carries the new name.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text("XM"), "李娜");

    // The ReturnValue of the upload is the photo's address, which should end up as the stored
    // portrait and in the notification.
    reply("UploadPersonPhoto", status(0, "上传成功", "http://img.example.cn/p/HY1.jpg"));
    ASSERT_TRUE(tap(*screen->topView()->userHeadImageButton()));
    drain();
    ASSERT_TRUE(tapDialogButton("从相册获取"));
    auto* picker = dynamic_cast<pf::ImagePickerController*>(presentedController(window()));
    ASSERT_NE(picker, nullptr);
    // Picking an image completes the picker as a member's choice would; drain() then lets the
    // upload and its answer finish.
    ASSERT_TRUE(picker->pick(pf::Image::imageNamed("userImageDefault.png")));
    drain();
    const SignedInMember member = SignedInMember::stored();
    EXPECT_EQ(member.portrait, "http://img.example.cn/p/HY1.jpg");
    // The photo save has to keep the name saved just before it, so it must build on the current
    // account and not on the one read when the screen opened.
    EXPECT_EQ(member.name, "李娜");
    EXPECT_EQ(member.memberNumber, "HY1");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].text("ZPURL"), "http://img.example.cn/p/HY1.jpg");

    // What the screens do not change stays as the sign-in stored it, a number a number.
    const pf::Value stored = *defaults().objectForKey("DoctorDict");
    ASSERT_NE(stored.get("YZBM"), nullptr);
    EXPECT_TRUE(stored.get("YZBM")->isNumber());
    EXPECT_EQ(stored.text("DZYX"), "zw@example.cn");
    EXPECT_EQ(stored.text("SSDQ"), "浙江省杭州市");
    // The same number of fields as before: the saves replaced values but neither added nor lost a
    // key.
    EXPECT_EQ(stored.dict()->size(), signedIn.size());
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}
