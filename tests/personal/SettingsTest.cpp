// 设置管理 and what it opens: the cache row's size and clearing, the rows' targets, the push
// switch with the phone's permission, the help topics and the about page.
#include "personal/PrivateSetupViewController.h"

#include <filesystem>
#include <fstream>

#include "foundation/Configuration.h"
#include "personal/HelpsViewViewController.h"
#include "personal/MysettingTableViewCell.h"
#include "doors/PersonalDoors.h"
#include "personal/PushNotificationViewController.h"
#include "personal/aboutUsVC.h"
#include "platform/core/AppHome.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/sdk/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "screens/HelpWebViewController.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;
namespace fs = std::filesystem;

namespace {

// Drives the settings list, the push switch, the help topics and the about page by tapping in a
// test window, then reads back labels, stored defaults, recorded calls and opened URLs. Each
// screen is pushed over a plain controller, so going back has somewhere to land. The caches folder
// and the notification permission are prepared before a screen opens, because the screens take
// them in as they load. The push tests watch the stored switch, the push client's recorded
// registrations and the application's count of unregistrations, all of which outlive a single
// screen.
pf::UserDefaults& prefs() { return pf::UserDefaults::standard(); }

// A file of that many bytes (sparse: it takes no room).
void sizedFile(const fs::path& path, std::uintmax_t bytes) {
    fs::create_directories(path.parent_path());
    // resize_file works only on a file that exists, so an empty one is created and closed first.
    // Opening the stream also empties a file left there before.
    std::ofstream(path).close();
    fs::resize_file(path, bytes);
}

// Opens the settings screen and reaches its rows through the table itself, so the checks see the
// cells and the selection handling that a member would. Screens opened from a row are identified
// by what ends up on top of the stack.
class SettingsTest : public ScreenTest {
protected:
    std::shared_ptr<PrivateSetupViewController> open() {
        auto settings = std::make_shared<PrivateSetupViewController>();
        showOver(std::make_shared<pf::ViewController>(), settings);
        return settings;
    }
    pf::TableView& list(PrivateSetupViewController& s) { return *s.tableView(); }
    // Takes the section first and the row second, the reverse of IndexPath::forRow. The cast is to
    // a reference, so a cell of another class throws std::bad_cast instead of being read as a
    // settings row.
    MysettingTableViewCell& row(PrivateSetupViewController& s, int section, int r) {
        return dynamic_cast<MysettingTableViewCell&>(*list(s).cellForRowAtIndexPath(pf::IndexPath::forRow(r, section)));
    }
    // Drains after the selection, so that work queued by the row has run before the caller looks
    // at the stack or at a dialog. The result tells only whether the row could be selected.
    bool select(PrivateSetupViewController& s, int section, int r) {
        const bool ok = selectRow(list(s), pf::IndexPath::forRow(r, section));
        drain();
        return ok;
    }
    // Gives one name for both kinds of screen: a real one answers with its class, such as
    // aboutUsVC, and one opened through a faked door with the door's name, such as
    // AccountDoors::openSignIn.
    std::string top() { return door_fakes::screenName(nav->topViewController().get()); }
};

TEST_F(SettingsTest, SevenRowsAndOnlyTheCacheRowShowsASize) {
    // The folder has to go before the screen opens, since the size on the cache row is taken then.
    // Files left by another test would otherwise show up in the 0.00M expected below.
    fs::remove_all(pf::AppHome::caches());
    auto settings = open();
    EXPECT_EQ(settings->title(), "设置管理");
    const std::vector<std::vector<std::string>> titles = {
        {"隐私密码", "清除缓存图片"}, {"推送设置"}, {"历史消息", "应用帮助", "免责声明", "关于我们"}};
    ASSERT_EQ(list(*settings).numberOfSections(), 3);
    for (int section = 0; section < 3; ++section) {
        ASSERT_EQ(list(*settings).numberOfRowsInSection(section), int(titles[std::size_t(section)].size()));
        for (int r = 0; r < int(titles[std::size_t(section)].size()); ++r) {
            auto& cell = row(*settings, section, r);
            // The cache row is the second of the first section. It trades the image the other rows
            // show for the size label, so the two hidden flags are opposites in each row.
            const bool cacheRow = section == 0 && r == 1;
            EXPECT_EQ(cell.titleLabel()->text(), titles[std::size_t(section)][std::size_t(r)]);
            EXPECT_EQ(cell.cachLabel()->isHidden(), !cacheRow) << section << r;
            EXPECT_EQ(cell.clickImageView()->isHidden(), cacheRow) << section << r;
        }
    }
    // A missing caches folder measures nothing.
    EXPECT_EQ(row(*settings, 0, 1).cachLabel()->text(), "0.00M");
    shoot("personal-settings");
}

TEST_F(SettingsTest, TheSizeIsShownInMAndClearingSparesThePhotographsWaitingForUpload) {
    const fs::path caches = pf::AppHome::caches();
    fs::remove_all(caches);
    // 12.35 times 1048576 is 12949913.6, so 12949914 bytes is the smallest whole size that reaches
    // 12.35. It shows that an M is 1048576 bytes: divided by 1000000 the label would read 12.95M.
    sizedFile(caches / "pictures.bin", 12949914);
    auto settings = open();
    EXPECT_EQ(row(*settings, 0, 1).cachLabel()->text(), "12.35M");

    // The folders and files of a busy caches folder, and the report photographs.
    fs::remove_all(caches);
    // Nested folders, a loose file inside a folder and a file at the top level are all present, so
    // clearing has to remove whole trees as well as single files.
    sizedFile(caches / "ImageCache" / "a" / "1.jpg", 3000000);
    sizedFile(caches / "ImageCache" / "b.jpg", 1000);
    sizedFile(caches / "pinyin.db", 5000);
    // The spared folder is named through the screen's own constant, so the test follows it if the
    // name changes. Exactly two M are put there, to be recognised in the label after clearing.
    sizedFile(caches / PrivateSetupViewController::kSparedFolder / "report1" / "p1.jpg", 2 * 1048576);

    // 退出 removes nothing and leaves the text.
    ASSERT_TRUE(select(*settings, 0, 1));
    EXPECT_EQ(dialogTitle(), "点击退出不清理缓存");
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"清理缓存", "退出"}));
    ASSERT_TRUE(tapDialogButton("退出"));
    drain();
    EXPECT_TRUE(fs::exists(caches / "pinyin.db"));
    // The folder now holds about 4.87M (5103152 bytes), yet the row still says 12.35M. The label
    // keeps the size measured when the screen opened, and leaving the dialog does not measure
    // again.
    EXPECT_EQ(row(*settings, 0, 1).cachLabel()->text(), "12.35M");

    ASSERT_TRUE(select(*settings, 0, 1));
    ASSERT_TRUE(tapDialogButton("清理缓存"));
    // The end of the clearing is announced by a second dialog, so its message is awaited with a
    // drain on each try. Checking the files before it appears could catch the folder half cleared.
    ASSERT_TRUE(waitFor([&] {
        drain();
        return dialogMessage() == "缓存清理完毕";
    }));
    EXPECT_EQ(dialogTitle(), "提 示");
    EXPECT_FALSE(fs::exists(caches / "ImageCache"));
    EXPECT_FALSE(fs::exists(caches / "pinyin.db"));
    // The size is compared and not just the existence, so a photograph that was emptied or cut
    // short would fail too.
    EXPECT_EQ(fs::file_size(caches / PrivateSetupViewController::kSparedFolder / "report1" / "p1.jpg"), 2u * 1048576);
    // What is left: the photographs and their folders, in whole M.
    EXPECT_EQ(row(*settings, 0, 1).cachLabel()->text(), "2M");
    ASSERT_TRUE(tapDialogButton("确定"));
}

TEST_F(SettingsTest, RowsOpenTheirScreensAndThePushSettingsStayTheSameInstance) {
    auto settings = open();
    const struct {
        int section, row;
        const char* opens;
    } cases[] = {
        {0, 0, "AccountDoors::openGestureLockSettings"}, {2, 0, "AccountDoors::openSignIn"}, {2, 1, "HelpsViewViewController"},
        {2, 2, "HelpWebViewController"}, {2, 3, "aboutUsVC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        ASSERT_TRUE(select(*settings, c.section, c.row));
        EXPECT_EQ(top(), c.opens);
        if (c.section == 2 && c.row == 0) {
            // The recorded calls are counted as well as the top screen, so a row that asked for
            // the sign-in twice would fail.
            ASSERT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);
            EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").back().arguments.size(), 1u)
                << "the sign-in is told no place to return to";
        }
        if (c.section == 2 && c.row == 2) {
            auto page = std::dynamic_pointer_cast<HelpWebViewController>(nav->topViewController());
            EXPECT_EQ(page->title(), "注册协议");
            // The page's address is the configured update host with a fixed path behind it. Host
            // and path are joined without a slash, so the configured value has to end with one.
            EXPECT_EQ(page->urlStr(), Configuration::shared().string(ConfigKey::kUpdateHost) + "apk/yhnl_agreement.html");
        }
        // Each case has to return to the settings list, because the next selection is made there
        // and top() would otherwise report the screen of an earlier row.
        ASSERT_TRUE(goBack(window()));
        drain();
    }
    // Signing in while the settings screen is already open must be enough to change where the
    // history row leads, so the screen has to look at the member when the row is tapped.
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}});
    ASSERT_TRUE(select(*settings, 2, 0));
    EXPECT_EQ(top(), "news_doors::openPushHistory");
    ASSERT_TRUE(goBack(window()));
    // The history draws its own bar and hides the stack's; back here, the stack's bar shows
    // again, with the title, and what opens next has its back button.
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(isShown(nav->navigationBar()));

    // 推送设置: the same screen, its switch as it was left.
    ASSERT_TRUE(select(*settings, 1, 0));
    window().layoutIfNeeded();
    // Holding the pointer keeps this screen alive until the comparison below. A new screen can
    // therefore not pass for the old one by being created at the same address.
    auto first = nav->topViewController();
    ASSERT_TRUE(tap(*settings->pushVC()->messageSwitch()));
    // The state after the tap is read and not assumed, so the check holds whichever way the switch
    // stood at the start.
    const bool left = settings->pushVC()->messageSwitch()->isOn();
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(select(*settings, 1, 0));
    EXPECT_EQ(nav->topViewController(), first);
    EXPECT_EQ(settings->pushVC()->messageSwitch()->isOn(), left);
}

// ---- push settings

class PushSettingsTest : public ScreenTest {
protected:
    std::shared_ptr<PushNotificationViewController> open() {
        auto push = std::make_shared<PushNotificationViewController>();
        showOver(std::make_shared<pf::ViewController>(), push);
        window().layoutIfNeeded();
        return push;
    }
    // Counts what the push client has recorded so far. The number only grows while a test runs, so
    // callers compare it with a value taken beforehand.
    std::size_t registrations() { return pf::InProcessPushClient::installed()->calls("register").size(); }
    int unregistrations() { return pf::Application::shared().remoteUnregistrations(); }
    // Changes the permission the way a member does: leaves the application, switches it in the
    // phone's settings and comes back. Returning to the foreground is what makes an open screen
    // look at the permission again; setting the flag alone leaves the switch as it is.
    void allow(bool allowed) {
        auto& app = pf::Application::shared();
        app.enterBackground();
        app.setNotificationsAllowedInSettings(allowed);
        app.enterForeground();
        drain();
    }
    bool stored() { return prefs().boolForKey("themessageswitch"); }
};

TEST_F(PushSettingsTest, TheFirstLoadFollowsThePermissionAndLaterLoadsOnlyShowTheStoredState) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        // Removing these keys makes the next screen a first load again. Without it the second
        // round would only show the state stored by the first.
        for (const char* key : {"everLaunched", "firstLaunch", "themessageswitch", personal_doors::kPushOffByMemberKey})
            prefs().removeObjectForKey(key);
        pf::Application::shared().setNotificationsAllowedInSettings(allowed);
        // Both counters are read before the screen opens, so that the differences below belong to
        // this load alone: one registration and no unregistration when allowed, the other way
        // round when not.
        const std::size_t r0 = registrations();
        const int u0 = unregistrations();
        auto push = open();
        EXPECT_EQ(push->messageSwitch()->isOn(), allowed);
        EXPECT_EQ(stored(), allowed);
        EXPECT_TRUE(prefs().boolForKey("everLaunched"));
        EXPECT_TRUE(prefs().boolForKey("firstLaunch"));
        EXPECT_EQ(registrations() - r0, allowed ? 1u : 0u);
        if (allowed) {
            EXPECT_EQ(pf::InProcessPushClient::installed()->calls("register").back().types, 7u);
        }
        EXPECT_EQ(unregistrations() - u0, allowed ? 0 : 1);
        // The banner exists only when the permission is missing; the cast turns the pointer into a
        // yes or no for the comparison.
        EXPECT_EQ(bool(push->banner()), !allowed);
        EXPECT_NE(findByText(window(), "消息通知提醒"), nullptr);
        if (!allowed) {
            const pf::Rect w = window().bounds();
            // The banner keeps 50 points free on either side and starts at half the window's
            // height. In a window 320 wide it is 220 wide.
            EXPECT_EQ(push->banner()->frame(), pf::Rect(50, w.height() / 2, w.width() - 100, 60));
            EXPECT_EQ(push->banner()->text(), "检测到推送功能已被禁用，请在系统[设置]-[通知]中，找到悠衡家园打开新消息通知");
            shoot("personal-push-disallowed");
            // After 5 seconds the banner is still there but already partly transparent. After 10.1
            // in all it is gone, and the screen has let go of it.
            advance(5);
            EXPECT_TRUE(push->banner());
            EXPECT_LT(push->banner()->alpha(), 1.0);
            advance(5.1);
            EXPECT_FALSE(push->banner());
        }
        // Any later load: the stored state, nothing registered, unregistered or stored.
        prefs().setBool(!allowed, "themessageswitch");
        const std::size_t r1 = registrations();
        const int u1 = unregistrations();
        auto again = open();
        EXPECT_EQ(again->messageSwitch()->isOn(), !allowed);
        // firstLaunch is true only after the very first load. The next one finds everLaunched
        // already set and turns firstLaunch to false.
        EXPECT_FALSE(prefs().boolForKey("firstLaunch"));
        EXPECT_EQ(registrations(), r1);
        EXPECT_EQ(unregistrations(), u1);
        EXPECT_EQ(stored(), !allowed);
    }
}

TEST_F(PushSettingsTest, TheSwitchWithAndWithoutThePermission) {
    auto push = open();  // first load, allowed: on
    auto& sw = *push->messageSwitch();

    // On while the phone forbids notifications springs back without a toast.
    pf::Application::shared().setNotificationsAllowedInSettings(false);
    ASSERT_TRUE(tap(sw));  // off
    EXPECT_EQ(lastToast(), "通知已经关闭");
    EXPECT_FALSE(stored());
    // The number of toasts is kept because the last toast alone would not show whether the refused
    // tap had repeated the same words.
    const std::size_t toasts = toastTexts().size();
    ASSERT_TRUE(tap(sw));  // on, refused
    EXPECT_FALSE(sw.isOn());
    EXPECT_FALSE(stored());
    // The refusal is explained by the banner, the same one a first load without permission shows.
    EXPECT_TRUE(push->banner());
    EXPECT_EQ(toastTexts().size(), toasts);

    // Allowed again: an "off" that came from the permission comes back on when the
    // application becomes active.
    const std::size_t r0 = registrations();
    allow(true);
    EXPECT_TRUE(sw.isOn());
    EXPECT_TRUE(stored());
    // Coming back on by itself also registers with the push client, exactly once, so that the
    // switch and the registration agree.
    EXPECT_EQ(registrations(), r0 + 1);

    // The member's own "off" survives becoming active.
    ASSERT_TRUE(tap(sw));
    EXPECT_FALSE(sw.isOn());
    // This flag tells the two kinds of off apart. The stored switch is false in both, so it alone
    // could not decide whether returning to the application may turn push on.
    EXPECT_TRUE(personal_doors::installed().memberTurnedPushOff());
    // The permission was already there, so only the return to the foreground is new. It must not
    // override what the member chose.
    allow(true);
    EXPECT_FALSE(sw.isOn());
    EXPECT_FALSE(stored());

    // On again by the member, then the permission goes: off, and that "off" is not his.
    ASSERT_TRUE(tap(sw));
    EXPECT_EQ(lastToast(), "通知已经打开");
    EXPECT_TRUE(stored());
    allow(false);
    EXPECT_FALSE(sw.isOn());
    EXPECT_FALSE(stored());
    // The flag was true after the member's own off above, so it has to be cleared by now. Left
    // standing, it would keep the switch off when the permission returns in the next step.
    EXPECT_FALSE(personal_doors::installed().memberTurnedPushOff());
    allow(true);
    EXPECT_TRUE(sw.isOn());
}

// ---- help and about

TEST_F(SettingsTest, HelpTopicsOpenTheirPagesOfTheHelpSite) {
    auto help = std::make_shared<HelpsViewViewController>();
    showOver(std::make_shared<pf::ViewController>(), help);
    auto& table = *help->helpTableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 9);
    shoot("personal-help");
    const struct {
        int row;
        const char* title;
        const char* key;
    } cases[] = {{0, "怎么查报告？", "zmcbg"}, {4, "体检报告帮助", "yhnl_tjbg"}, {8, "咨询帮助", "yhnl_zxbz"}};
    const std::string host = Configuration::shared().string(ConfigKey::kHelpSiteHost);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(c.row, 0)));
        drain();
        auto page = std::dynamic_pointer_cast<HelpWebViewController>(nav->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(page->urlStr(), host + "web/help.aspx?type=" + c.key);
        ASSERT_TRUE(goBack(window()));
        drain();
        // Going back must land on the very same help screen, since the next case selects in the
        // table taken from it before the loop.
        EXPECT_EQ(nav->topViewController(), help);
    }
}

TEST_F(SettingsTest, TheAboutPageGrowsWithItsTextsAndOnlyTheGroupAndTheHotlineTakeTouches) {
    // The narrower screen wraps the text into more lines, so fixed heights that happen to fit 320
    // would fail at 240.
    for (double width : {320.0, 240.0}) {
        SCOPED_TRACE(width);
        useScreen(width, 568);
        auto about = std::make_shared<aboutUsVC>();
        showOver(std::make_shared<pf::ViewController>(), about);
        window().layoutIfNeeded();
        const auto& h = about->heighArray();
        const auto& y = about->heightYArray();
        // Measures the text as the page has to: 10 points free on either side, and a height of 1e9
        // so that nothing limits the number of lines.
        const double textHeight = pf::TextMeasure::boundingRect(
            "◆为了保证服务的延续性，建议您优先咨询本地专家\n◆为了提高咨询质量，请您尽量在8:00—21:00内咨询医生",
            pf::Font::systemFont(15), pf::Size{width - 20, 1e9}, pf::LineBreakMode::WordWrap, true, true).height;
        // The section is the text plus 60 with the fraction cut off: a text 90.7 high gives 150,
        // not 151.
        EXPECT_EQ(h[1], int(textHeight + 60));
        EXPECT_EQ(h[2], 210);
        EXPECT_EQ(y[0], 10);
        EXPECT_EQ(about->contactBox()->frame().height(), 150);
        // The footer follows the three sections and 30 points of spacing, and the scrolled content
        // ends 70 below its top. A taller text therefore moves both down by the same amount.
        const double footerTop = h[0] + h[1] + h[2] + 30;
        EXPECT_DOUBLE_EQ(about->footer()->frame().y(), footerTop);
        EXPECT_DOUBLE_EQ(about->totalScrollView()->contentSize().height, footerTop + 70);
        if (width == 320) shoot("personal-about");
    }
    // The screen of the last round is still on top, so the touches below are tried at the narrow
    // width of 240.
    auto about = std::dynamic_pointer_cast<aboutUsVC>(nav->topViewController());
    auto& app = pf::Application::shared();
    // The member scrolls down to the contact box.
    about->totalScrollView()->scrollRectToVisible(about->contactBox()->frame(), false);
    window().layoutIfNeeded();
    // Without the QQ application the group number does nothing.
    ASSERT_TRUE(tapText(Configuration::shared().string(ConfigKey::kQQGroupNumber)));
    EXPECT_TRUE(app.openedURLs().empty());
    for (const char* quiet : {ConfigKey::kServiceQQ, ConfigKey::kServiceEmail}) {
        // These two are tapped by position and nothing asks whether the touch was taken, because
        // here a touch without effect is the expected outcome.
        tapAt(window(), centreOf(*findByText(window(), Configuration::shared().string(quiet))));
        drain();
    }
    EXPECT_TRUE(app.openedURLs().empty());
    // From here on both schemes can be opened, so the same tap on the group number that did
    // nothing before now leads out of the application.
    app.setOpenableSchemes({"tel", "mqqapi"});
    ASSERT_TRUE(tapText(Configuration::shared().string(ConfigKey::kQQGroupNumber)));
    ASSERT_TRUE(tapText("400-660-8855"));
    // Exactly two addresses, in the order of the taps: the earlier touches must not have left
    // anything behind that opens late.
    ASSERT_EQ(app.openedURLs().size(), 2u);
    EXPECT_EQ(app.openedURLs()[0], aboutUsVC::groupCardAddress(Configuration::shared().string(ConfigKey::kQQGroupNumber),
                                                               Configuration::shared().string(ConfigKey::kQQGroupKey)));
    EXPECT_NE(app.openedURLs()[0].find("&card_type=group"), std::string::npos);
    // The number is shown with dashes but dialled without them: 400-660-8855 becomes 4006608855.
    EXPECT_EQ(app.openedURLs()[1], "tel://4006608855");
    EXPECT_NE(findByText(*about->view(), pf::Bundle::shortVersion()), nullptr);
}

}  // namespace
