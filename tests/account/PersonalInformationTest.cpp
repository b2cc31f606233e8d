// The personal-information screen as a member uses it, against a loopback operator
// service: name, birthday, sex, photo and logout.
#include "account/LoginAccount.h"
#include "account/OBTopView.h"
#include "account/PersonalInformation.h"
#include "chat/IMGlobalInfo.h"
#include "drivers/LayoutCheck.h"
#include "platform/core/Crypto.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextSwitch.h"
#include "tests/account/AccountScreenTest.h"

using namespace pf::test;
using accounttest::status;

namespace {

class PersonalInformationTest : public accounttest::AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
    }
    void signIn(std::optional<std::string> birthday = "1981-04-12 00:00:00") {
        pf::Dict d{{"HYBH", "HY1"}, {"XM", "张伟"}, {"NC", "阿伟"}, {"XB", "男"}, {"SSDQ", "浙江省杭州市"},
                   {"SJHM", "13800138000"}, {"ZPURL", ""}};
        if (birthday) d.set("CSRQ", *birthday);
        defaults().setObject(pf::Value(d), "DoctorDict");
        defaults().setObject("1", "isload");
        defaults().setObject("HY1", "SQL__LOCAL_HYBH");
    }
    std::shared_ptr<PersonalInformation> open() { return push(std::make_shared<PersonalInformation>()); }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    std::string stored(const std::string& key) {
        auto d = defaults().objectForKey("DoctorDict");
        return d ? d->text(key).value_or("") : "";
    }
    std::string detailOfRow(PersonalInformation& s, int section, int row) {
        auto cell = s.tableView()->cellForRowAtIndexPath(pf::IndexPath{section, row});
        return cell ? cell->detailTextLabel()->text() : "?";
    }
    // The name prompt, opened from the header's name and filled.
    void typeName(PersonalInformation& s, const std::string& name) {
        if (!s.popview()) {
            ASSERT_TRUE(tap(*s.topView()->userNameBtn()));
        }
        ASSERT_NE(s.popview(), nullptr);
        s.popview()->updataUserNameTextField().setText(name);
    }
    // The wheels turned with a finger, as the member picks a date.
    void pickDate(PersonalInformation& s, int year, int month, int day) {
        auto* p = s.picker();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(turnWheel(*p, 0, year - 1900)) << "the year wheel turns";
        EXPECT_TRUE(turnWheel(*p, 1, month - 1)) << "the month wheel turns";
        EXPECT_TRUE(turnWheel(*p, 2, day - 1)) << "the day wheel turns";
    }
    void confirmDate(PersonalInformation& s) {
        auto* ok = dynamic_cast<pf::Button*>(findView(*s.view(), [](const pf::View& v) {
            return v.tag() == 500 && dynamic_cast<const pf::Button*>(&v) && v.frame().minX() > 100;
        }));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(tap(*ok));
        drain();
    }
};

}  // namespace

TEST_F(PersonalInformationTest, TheRowsShowTheStoredAccount) {
    signIn();
    auto screen = open();
    EXPECT_EQ(navigationStackTitles(window()).back(), "个人信息");
    EXPECT_EQ(screen->topView()->userNameBtn()->currentTitle(), "张伟");
    EXPECT_EQ(visibleCellTexts(*screen->tableView()),
              (std::vector<std::string>{"生日", "性别", "所在城市", "登录手机", "修改密码", "退出登录"}));
    EXPECT_EQ(detailOfRow(*screen, 0, 0), "1981-04-12");
    EXPECT_EQ(detailOfRow(*screen, 0, 2), "浙江省杭州市");
    EXPECT_EQ(detailOfRow(*screen, 1, 0), "13800138000");
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    EXPECT_TRUE(sex->isOn());
    auto shot = render("personal-information");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(5, 300), pf::Color::whiteColor())) << "the header";

    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{1, 1}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ModifyPasswordViewController");
    EXPECT_EQ(defaults().stringForKey("APP_Check_RegOrPwd"), "2040");
    goBack(window());
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{1, 0}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "LoginIphoneVC");
}

TEST_F(PersonalInformationTest, WithoutABirthdayTheRowShowsThePlaceholderAndTheWheelsToday) {
    signIn(std::nullopt);
    auto screen = open();
    EXPECT_EQ(detailOfRow(*screen, 0, 0), "1988-15-12");
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, 0}));
    drain();
    ASSERT_NE(screen->picker(), nullptr);
    EXPECT_EQ(screen->picker()->titleForRow(screen->picker()->selectedRowInComponent(0), 0), "2016");
    EXPECT_EQ(screen->picker()->titleForRow(screen->picker()->selectedRowInComponent(1), 1), "06");
    EXPECT_EQ(screen->picker()->titleForRow(screen->picker()->selectedRowInComponent(2), 2), "15");
    // The wheels lie whole inside what holds them: a finger reaches their middle band.
    for (const auto& finding : pf::driver::checkLayout(window()))
        EXPECT_EQ(finding.view.find("PickerView"), std::string::npos) << pf::driver::describeFinding(finding);
    render("personal-information-birthday");
}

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
        const auto saves = requestsFor("UpdateConsultorBaseInfo").size();
        pickDate(*screen, c.year, c.month, c.day);
        confirmDate(*screen);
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
            EXPECT_EQ(lastToast(), c.month == 2 ? "错误日期格式!!" : "错误日期格式!!!");
            ASSERT_TRUE(tap(*dynamic_cast<pf::Button*>(findView(*screen->view(), [](const pf::View& v) {
                return v.tag() == 500 && v.frame().minX() < 100;
            }))));
            EXPECT_EQ(screen->picker(), nullptr);
        }
    }
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "SJHM"), "") << "the service's \"unchanged\"";
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "HYMM"), "");
}

TEST_F(PersonalInformationTest, NamesAreCheckedInThePromptAndAFailedSaveKeepsTheOldName) {
    signIn();
    auto screen = open();
    for (const char* refused : {"a", "1a", "ab c", "abcdefghijklmnopq"}) {
        typeName(*screen, refused);
        ASSERT_TRUE(tap(*button("确定")));
        EXPECT_NE(screen->popview(), nullptr) << refused << ": the prompt stays";
    }
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"用户名长度不能少于2位", "昵称只能由中文、字母或数字组成",
                                                      "昵称只能由中文、字母或数字组成", "用户名长度不能超过16位"}));
    EXPECT_TRUE(requestsFor("UpdateConsultorBaseInfo").empty());
    advance(3);  // the toasts fade
    render("personal-information-name-prompt");

    reply("UpdateConsultorBaseInfo", status(-1, "昵称已被使用"));
    typeName(*screen, "李娜");
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XM"), "李娜");
    EXPECT_EQ(lastToast(), "昵称已被使用");
    EXPECT_EQ(screen->popview(), nullptr);
    EXPECT_EQ(stored("XM"), "张伟");
    EXPECT_EQ(screen->topView()->userNameBtn()->currentTitle(), "张伟");

    reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
    typeName(*screen, "a1");
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(lastToast(), "修改成功");
    EXPECT_EQ(stored("XM"), "a1");
    EXPECT_EQ(screen->topView()->userNameBtn()->currentTitle(), "a1");
    EXPECT_EQ(IMGlobalInfo::sharedLoginInfo().userName(), "a1");

    typeName(*screen, "ignored");
    ASSERT_TRUE(tap(*button("取消")));
    EXPECT_EQ(screen->popview(), nullptr);
    EXPECT_EQ(stored("XM"), "a1");
}

TEST_F(PersonalInformationTest, TheSwitchSendsTheSex) {
    signIn();
    auto screen = open();
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    ASSERT_TRUE(tap(*sex));
    EXPECT_FALSE(sex->isOn());
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "女");
    EXPECT_EQ(stored("XB"), "女");

    reply("UpdateConsultorBaseInfo", status(-1, "系统繁忙"));
    ASSERT_TRUE(tap(*sex));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "男");
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_EQ(stored("XB"), "女");
}

TEST_F(PersonalInformationTest, ARefusedSexOrBirthdayIsNotSentAgainWithTheNextSave) {
    signIn();
    auto screen = open();
    reply("UpdateConsultorBaseInfo", status(-1, "系统繁忙"));
    auto* sex = findFirst<pf::TextSwitch>(*screen->view());
    ASSERT_NE(sex, nullptr);
    ASSERT_TRUE(tap(*sex));
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XB"), "女");
    EXPECT_TRUE(sex->isOn()) << "the switch shows the sex the service kept";
    ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, 0}));
    drain();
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
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "CSRQ"), "1981-04-12 00:00:00");
    EXPECT_EQ(stored("XB"), "男");
    EXPECT_EQ(stored("CSRQ"), "1981-04-12 00:00:00");
}

TEST_F(PersonalInformationTest, APickedPhotoIsUploadedAndItsAddressStored) {
    signIn();
    reply("UploadPersonPhoto", status(0, "上传成功", "http://img.example.cn/p/HY1.jpg"));
    auto screen = open();
    pf::CameraAccess::setHasCamera(false);
    ASSERT_TRUE(tap(*screen->topView()->userHeadImageButton()));
    drain();
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"拍照", "从相册获取", "取消"}));
    ASSERT_TRUE(tapDialogButton("拍照"));
    EXPECT_EQ(dialogTitle(), "温馨提示");
    EXPECT_EQ(dialogMessage(), "您的设备没有相机");
    tapDialogButton("确定");
    auto* picker = dynamic_cast<pf::ImagePickerController*>(presentedController(window()));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), pf::ImagePickerSourceType::PhotoLibrary);
    ASSERT_TRUE(picker->pick(pf::Image::imageNamed("userImageDefault.png")));
    drain();
    EXPECT_EQ(presentedController(window()), nullptr);

    const std::string photo = sent("UploadPersonPhoto", "photo");
    auto jpeg = pf::Crypto::base64Decode(photo);
    ASSERT_TRUE(jpeg);
    auto uploaded = pf::Image::imageWithData(*jpeg);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->size().width, 320) << "drawn at the screen's width";
    // A whole picture at full quality is far beyond 8192 characters: encoded again, smaller.
    EXPECT_EQ(sent("UploadPersonPhoto", "HYLX"), "1");
    EXPECT_LE(photo.size(), 8192u * 2);
    EXPECT_EQ(IMGlobalInfo::sharedLoginInfo().userIcon(), "http://img.example.cn/p/HY1.jpg");
    EXPECT_EQ(sent("UploadPersonPhoto", "FileExtName"), "JPG");
    EXPECT_EQ(stored("ZPURL"), "http://img.example.cn/p/HY1.jpg");
    EXPECT_EQ(requestsFor("UpdateConsultorBaseInfo").size(), 1u) << "the details are saved after the photo";
}

TEST_F(PersonalInformationTest, LogoutAsksAndSignsOutToTheRoot) {
    signIn();
    auto screen = open();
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
    EXPECT_EQ(defaults().stringForKey("local_HYBH"), "HY1");
    EXPECT_FALSE(defaults().objectForKey("DoctorDict"));
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"Root"}));
}

TEST_F(PersonalInformationTest, SignedOutTheSignInScreenComesOverIt) {
    open();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
}
