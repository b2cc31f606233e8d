// The runner with the real application: the scripted first-start walk, the demo operator
// service and an empty home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/AppDelegate.h"
#include "account/LoginAccount.h"
#include "records/PersonManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/GestureLockView.h"
#include "tests/support/AppTest.h"
#include "tests/support/Gallery.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"
#include "tools/Runner.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
namespace ops = operator_replies;

class RunnerWalkTest : public pf::test::AppTest {};

// Works in a folder of its own below the build's scratch folder until it goes out of scope:
// walks run side by side, and two of them may play the same script, whose pictures would
// otherwise be written and read at once; nothing lands in the checkout. The runner makes
// the walks' gallery/ in it, as in any folder a person starts a walk from.
struct WalkFolder {
    explicit WalkFolder(const std::string& name) : before(fs::current_path()) {
        const fs::path folder = pf::test::scratchFolder("walks/" + name);
        fs::current_path(folder);
    }
    ~WalkFolder() {
        std::error_code ignored;
        fs::current_path(before, ignored);
    }
    WalkFolder(const WalkFolder&) = delete;
    WalkFolder& operator=(const WalkFolder&) = delete;
    fs::path before;
};

struct Played {
    int status;
    std::string out, err;
};

// The cuts the application's design asks for, which the walks' layout check lets pass.
std::string layoutAllowances() { return (pf::test::sourceRoot() / "tools" / "layout-allowances.txt").string(); }

// The runner as a person starts it from the command line, with the layout check after every
// command: a text cut, hidden or out of reach on any screen of a walk fails it.
Played play(std::vector<const char*> argv) {
    const std::string allowances = layoutAllowances();
    argv.insert(argv.begin() + 1, {"--check-layout", allowances.c_str()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runnerMain(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
    std::string out = testing::internal::GetCapturedStdout();
    return {status, std::move(out), testing::internal::GetCapturedStderr()};
}

TEST_F(RunnerWalkTest, FirstStartWalkPagesThroughTheGuideAndVisitsEveryTab) {
    const std::string script = (pf::test::sourceRoot() / "tools" / "first-start-walk.txt").string();
    const WalkFolder folder("FirstStart");
    for (const char* shot : {"walk-guide-1", "walk-tab-0", "walk-tab-4"}) fs::remove(fs::path("gallery") / (std::string(shot) + ".png"));
    const auto [status, out, err] = play({"yhapp", "--fresh", "--demo", "--script", script.c_str()});
    ASSERT_EQ(status, 0) << err << out;

    // After the guide: the report home in front, then each tab in turn.
    EXPECT_NE(out.find("screen: 首页 (NewTopViewController)"), std::string::npos) << out;
    for (int i = 0; i < 5; ++i) {
        const std::string shot = "gallery/walk-tab-" + std::to_string(i) + ".png";
        auto image = pf::Image::imageWithContentsOfFile(shot);
        ASSERT_TRUE(image) << shot;
        // The tab bar at the bottom of every tab, its own tab marked (on 商城, which covers
        // the bar, the foot of the shop page).
        EXPECT_TRUE(pf::test::regionLooksLike(*image, pf::Rect(0, image->pixelHeight() - 98, image->pixelWidth(), 98),
                                              "walk-tab-" + std::to_string(i) + "-foot"))
            << shot;
    }
    auto guide = pf::Image::imageWithContentsOfFile("gallery/walk-guide-1.png");
    ASSERT_TRUE(guide);
    // The first guide picture fills the screen below the status band (a blue picture).
    EXPECT_TRUE(pf::test::regionHolds(*guide, pf::test::around(guide->pixelWidth() / 2, guide->pixelHeight() / 4, 16),
                                      [](pf::Color c) { return c.b > c.r; }, "more blue than red"))
        << "the first guide picture";
    EXPECT_TRUE(pf::test::regionLooksLike(*guide, pf::Rect(160, 120, 320, 640), "walk-guide-1-middle"));
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("Local_Verson_Code"), "37");
}

// The walks kept with the sources, each played by the runner as a person would start it:
// the demo service, an application home emptied first, then each script in turn on that
// home (a later script finds what the earlier one left, as a second start would).
// A walk may name points of its pictures that must show something the demo service sent.
struct PixelCheck {
    const char* picture;
    int x, y;  // in pixels
    const char* what;
    bool (*holds)(pf::Color);
};

struct Walk {
    const char* name;
    std::vector<const char*> scripts;
    std::vector<PixelCheck> checks = {};
    // Texts the walk meets, in this order (its describe commands print them), and texts it
    // never meets.
    std::vector<const char*> meets = {};
    std::vector<const char*> never = {};
};

// A failing walk is named by its name, not by its bytes.
void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

bool bluish(pf::Color c) { return c.b > c.r + 0.3 && c.b > c.g; }
bool greenish(pf::Color c) { return c.g > c.r && c.g > c.b + 0.3; }
bool tinted(pf::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.15; }
bool reddish(pf::Color c) { return c.r > c.g + 0.2 && c.r > c.b + 0.2; }
bool black(pf::Color c) { return std::max({c.r, c.g, c.b}) < 0.25; }
bool white(pf::Color c) { return pf::test::colorsNear(c, pf::Color::whiteColor(), 0.02); }
bool shaded(pf::Color c) { return std::max({c.r, c.g, c.b}) < 0.6 && std::min({c.r, c.g, c.b}) > 0.35; }
bool greyish(pf::Color c) { return !tinted(c) && c.r > 0.35 && c.r < 0.85; }
bool paper(pf::Color c) { return c.r > 0.9 && c.r - c.b > 0.03; }  // warm, not white

class WalkScriptTest : public RunnerWalkTest, public testing::WithParamInterface<Walk> {};

TEST_P(WalkScriptTest, RunsToItsEndWithoutAnError) {
    const fs::path root = pf::test::sourceRoot();
    WalkFolder folder(GetParam().name);
    bool fresh = true;
    std::string shown;
    for (const char* name : GetParam().scripts) {
        const std::string script = (root / name).string();
        ASSERT_TRUE(fs::exists(script)) << script;
        std::vector<const char*> argv{"yhapp", "--demo", "--script", script.c_str()};
        if (fresh) argv.insert(argv.begin() + 1, "--fresh");
        fresh = false;
        const auto [status, out, err] = play(argv);
        EXPECT_EQ(status, 0) << name << "\n" << err;
        EXPECT_EQ(err.find("error:"), std::string::npos) << name << "\n" << err;
        // Every picture the walk took is there.
        std::istringstream lines(out);
        int pictures = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("saved ", 0) != 0) continue;
            ++pictures;
            EXPECT_TRUE(pf::Image::imageWithContentsOfFile(line.substr(6))) << name << ": " << line;
        }
        EXPECT_GT(pictures, 0) << name;
        shown += out;
    }
    std::size_t at = 0;
    for (const char* text : GetParam().meets) {
        at = shown.find(text, at);
        ASSERT_NE(at, std::string::npos) << "the walk does not meet \"" << text << "\" where it should\n" << shown;
    }
    for (const char* text : GetParam().never) EXPECT_EQ(shown.find(text), std::string::npos) << text << "\n" << shown;
    for (const PixelCheck& check : GetParam().checks) {
        auto image = pf::Image::imageWithContentsOfFile(check.picture);
        ASSERT_TRUE(image) << check.picture;
        // At least half the 4-pixel square round the point: the point may lie on a 2-pixel line or
        // near an avatar's rim, while a blank or a different picture shows none of it.
        EXPECT_TRUE(pf::test::regionHolds(*image, pf::test::around(check.x, check.y, 4), check.holds, check.what, 0.5))
            << check.picture;
        // The 48-pixel square around the point (kept within the picture) looks as it was seen to.
        const std::string reference = "walk-" + fs::path(check.picture).stem().string() + "-" +
                                      std::to_string(check.x) + "-" + std::to_string(check.y);
        const double left = std::clamp(check.x - 24, 0, image->pixelWidth() - 48);
        const double top = std::clamp(check.y - 24, 0, image->pixelHeight() - 48);
        EXPECT_TRUE(pf::test::regionLooksLike(*image, pf::Rect(left, top, 48, 48), reference))
            << check.picture << ": " << check.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, WalkScriptTest,
    testing::Values(Walk{"DemoSignIn", {"tools/demo-sign-in-walk.txt"}},
                    Walk{"News",
                         {"tools/demo-sign-in-walk.txt", "tools/news-walk.txt"},
                         // The banner and the rows show the pictures the demo draws.
                         {{"gallery/news-walk-2-health.png", 100, 250, "the banner's picture", bluish},
                          {"gallery/news-walk-4-second-page.png", 30, 240, "a row's thumbnail", reddish}},
                         // A sideways stroke across 饮食's list turns the categories' pages to
                         // 养生 and back.
                         {"ScrollView (0,40,320,464) scrolled to (640,0)", "ScrollView (0,40,320,464) scrolled to (320,0)",
                          "ScrollView (0,40,320,464) scrolled to (640,0)"}},
                    Walk{"Readings", {"tools/demo-sign-in-walk.txt", "tools/readings-walk.txt"}},
                    Walk{"Devices", {"tools/demo-sign-in-walk.txt", "tools/devices-walk.txt"}},
                    Walk{"Account", {"scripts/account-walk.txt"}},
                    Walk{"ReportHome",
                         {"scripts/report-home-walk.txt"},
                         // 最新消息 lists the report message (blue icon) and the health tip
                         // (green icon) on white rows, not an empty grey page.
                         {{"gallery/home-walk-messages.png", 35, 278, "the report message's icon", bluish},
                          {"gallery/home-walk-messages.png", 35, 418, "the health tip's icon", greenish},
                          {"gallery/home-walk-messages.png", 600, 440, "the health tip's row", white}}},
                    Walk{"Reading", {"scripts/reading-walk.txt"}},
                    Walk{"DoctorLists",
                         {"tools/doctor-lists-walk.txt"},
                         // 咨询 shows the demo service's two messages on a red badge, and the
                         // report's doctors show their drawn portraits, not the grey stand-in.
                         {{"gallery/doctor-lists-walk-1-menu.png", 565, 489, "the message badge", reddish},
                          {"gallery/doctor-lists-walk-7-report-doctors.png", 80, 200, "刘洋's portrait", reddish},
                          {"gallery/doctor-lists-walk-4-search.png", 80, 290, "李秀英's portrait", tinted}}},
                    Walk{"TypedReport", {"tools/typed-report-walk.txt"}},
                    Walk{"HealthPlans", {"tools/health-plans-walk.txt"}},
                    Walk{"Encyclopedia", {"tools/demo-sign-in-walk.txt", "tools/encyclopedia-walk.txt"}},
                    Walk{"DiseasesAndMedicines",
                         {"tools/disease-medicine-walk.txt"},
                         {{"gallery/disease-medicine-walk-8-product.png", 45, 230, "the product's drawn box", tinted},
                          {"gallery/disease-medicine-walk-8-product.png", 312, 263, "the badge 处", bluish}},
                         // The disease collected and taken back, then the product collected.
                         {"toast: 收藏成功", "toast: 取消收藏成功", "toast: 收藏成功"}},
                    Walk{"GeneSearch",
                         {"tools/gene-search-walk.txt"},
                         {{"gallery/gene-search-walk-10-articles.png", 480, 212, "the marked tab's underline", bluish}}},
                    Walk{"Community",
                         {"tools/community-walk.txt"},
                         // 社区 shows the demo banner poster and the topic cards' drawn pictures,
                         // not the grey placeholder.
                         {{"gallery/community-walk-1-circles.png", 100, 300, "the 春季养生 poster", tinted},
                          // The rows' own pictures are fetched as the rows appear: 高血压之家's
                          // red disc and 阿伟's tinted avatar, not the grey stand-ins.
                          {"gallery/community-walk-1-circles.png", 24, 668, "高血压之家's picture", reddish},
                          {"gallery/community-walk-3-topics.png", 18, 738, "阿伟's avatar", tinted}},
                         // A sideways stroke across the circles turns to 话题, and back.
                         {"ScrollView (0,40,320,415) scrolled to (320,0)", "ScrollView (0,40,320,415)\n"}},
                    Walk{"Topic",
                         {"tools/topic-walk.txt"},
                         // The topic's header shows its drawn picture, and the published reply
                         // comes back as a new floor with the album picture sent with it.
                         {{"gallery/topic-walk-1-topic.png", 320, 650, "the topic's picture", tinted},
                          {"gallery/topic-walk-8-new-floor.png", 360, 345, "the reply's picture", tinted}}},
                    Walk{"Circle",
                         {"tools/demo-sign-in-walk.txt", "tools/circle-walk.txt"},
                         // The circle's drawn picture in its header and a circle awaiting votes
                         // with its own, not the grey placeholder.
                         {{"gallery/circle-walk-1-all.png", 45, 180, "糖友交流圈's picture", tinted},
                          {"gallery/circle-walk-9-voted.png", 25, 190, "疼痛管理's picture", tinted}},
                         // A sideways stroke across 新鲜 turns back to 最热, and on again.
                         {"ScrollView (0,110,320,394) scrolled to (640,0)", "ScrollView (0,110,320,394) scrolled to (320,0)",
                          "ScrollView (0,110,320,394) scrolled to (640,0)"}},
                    Walk{"CommunityCentre",
                         {"tools/community-centre-walk.txt"},
                         // 个人社区 shows 阿伟's drawn avatar and his first topic's picture, not
                         // the grey placeholders.
                         {{"gallery/community-centre-walk-1-centre.png", 70, 351, "阿伟's avatar", tinted},
                          {"gallery/community-centre-walk-1-centre.png", 40, 1090, "the topic's picture", tinted},
                          {"gallery/community-centre-walk-4-levels.png", 63, 176, "the LV.1 badge", tinted},
                          {"gallery/community-centre-walk-5-profile.png", 60, 248, "the avatar on 个人资料", tinted}}},
                    Walk{"Shop", {"tools/demo-sign-in-walk.txt", "tools/shop-walk.txt"}},
                    Walk{"CommunityMembers",
                         {"tools/community-members-walk.txt"},
                         // A replier's home page shows his drawn avatar, and his circles their
                         // drawn pictures, not the grey placeholders.
                         {{"gallery/community-members-walk-1-home.png", 34, 351, "糖友老李's avatar", tinted},
                          {"gallery/community-members-walk-4-circles.png", 28, 188, "健康饮食's picture", tinted}}},
                    Walk{"DietHome",
                         {"tools/diet-home-walk.txt"},
                         {{"gallery/diet-home-walk-2-recipes.png", 600, 420, "the recipe category's banner", tinted}}},
                    Walk{"DoctorMessages",
                         {"tools/doctor-messages-walk.txt"},
                         // The doctor's live message raises the red dot of 最新消息; opening
                         // the latest messages puts it away.
                         {{"gallery/doctor-messages-walk-2-dot.png", 560, 156, "the unread dot", reddish},
                          {"gallery/doctor-messages-walk-3-messages.png", 560, 156, "no dot once opened", white}}},
                    Walk{"DietDetail",
                         {"tools/diet-detail-walk.txt"},
                         // The recipe and the food material show the dishes the demo draws.
                         {{"gallery/diet-detail-walk-1-recipe.png", 30, 380, "the dish's picture", tinted},
                          {"gallery/diet-detail-walk-6-material.png", 20, 400, "the material's picture", tinted}}},
                    Walk{"DietSearch",
                         {"tools/diet-search-walk.txt"},
                         // The efficacy search's rows show the dishes the demo draws.
                         {{"gallery/diet-search-walk-3-results.png", 6, 440, "the second row's picture", tinted}}},
                    Walk{"ClinicalReports", {"tools/clinical-reports-walk.txt"}},
                    Walk{"GeneReport",
                         {"tools/gene-report-walk.txt"},
                         // The disease shows the member's red index bar and its yellow stars.
                         {{"gallery/gene-walk-5-disease.png", 300, 285, "the member's index bar", reddish},
                          {"gallery/gene-walk-5-disease.png", 55, 935, "the first star", tinted}}},
                    Walk{"PictureConsult", {"tools/picture-consult-walk.txt"}},
                    Walk{"ClockEditor",
                         {"tools/clock-editor-walk.txt"},
                         // The time wheel turns over its blue band.
                         {{"gallery/clock-editor-walk-4-set.png", 250, 288, "the time wheel's band", bluish}},
                         // The member's own plan is edited, then deleted through its sheet.
                         {"dialog: ActionSheet \"计划编辑\"", "你确定要删除当前选择的闹钟？", "toast: 删除成功！",
                          "screen: 健康习惯", "\"每天喝水\""}},
                    Walk{"PhotoReport",
                         {"tools/photo-report-walk.txt"},
                         // The new report's first picture carries the upload's dark "待识别"
                         // strip; opened again, the recognised picture shows none; the gallery
                         // shows the photographed paper page, not a grey box.
                         {{"gallery/photo-walk-2-saved.png", 185, 580, "the upload's strip", shaded},
                          {"gallery/photo-walk-3-report.png", 185, 580, "the recognised picture, bare", paper},
                          {"gallery/photo-walk-4-gallery.png", 320, 400, "the paper page", paper}}},
                    Walk{"Chat",
                         {"tools/chat-walk.txt"},
                         // The doctor's chart is drawn in his bubble and in the browser; his
                         // picture to be seen once shows whole in the browser, then is covered
                         // grey as read; the long press raises the dark 复制 menu over his
                         // acknowledgement.
                         {{"gallery/chat-walk-5-answers.png", 177, 527, "the chart's red line", reddish},
                          {"gallery/chat-walk-6-browser.png", 320, 200, "the browser's black page", black},
                          {"gallery/chat-walk-6a-once.png", 104, 477, "the read-once picture's red line", reddish},
                          {"gallery/chat-walk-6b-burnt.png", 160, 800, "the grey read cover", greyish},
                          {"gallery/chat-walk-7-copy-menu.png", 265, 420, "the copy menu", black}}},
                    Walk{"DoctorPage",
                         {"tools/doctor-page-walk.txt"},
                         // Scrolled, the band turns blue behind the small photo; the notice's
                         // 确定 is orange; the menu stands dark over the page; the chat opens.
                         {{"gallery/doctor-page-walk-2-scrolled.png", 200, 20, "the opaque band", bluish},
                          {"gallery/doctor-page-walk-6-phone-notice.png", 465, 1065, "the notice's 确定", reddish},
                          {"gallery/doctor-page-walk-8-menu.png", 440, 300, "the dark menu", shaded},
                          {"gallery/doctor-page-walk-11-chat.png", 40, 200, "the doctor's portrait in the chat", tinted}}},
                    Walk{"ExamSportFood",
                         {"tools/exam-sport-food-walk.txt"},
                         {},
                         // The encyclopedia's exam item and abnormality entry show their
                         // interpretations.
                         {"screen: NewJiBingViewController", "白细胞计数是血常规中的一项", "健康建议",
                          "screen: JiBingViewController", "晶状体混浊导致视物模糊", "常见原因", "户外佩戴太阳镜"},
                         {"暂无解读"}},
                    Walk{"MyConsultations", {"tools/my-consultations-walk.txt"}},
                    Walk{"Wallet",
                         {"tools/demo-sign-in-walk.txt", "tools/wallet-walk.txt"},
                         // 我的财务 shows the first advert's drawn banner above the balances.
                         {{"gallery/wallet-walk-1-finance.png", 60, 180, "the advert's banner", tinted}}},
                    Walk{"Personal",
                         {"tools/demo-sign-in-walk.txt", "tools/personal-walk.txt"},
                         {},
                         // A sideways stroke across 历史消息's reports turns to 通知, and back.
                         {"ScrollView (0,40,320,464)\n", "ScrollView (0,40,320,464) scrolled to (320,0)",
                          "ScrollView (0,40,320,464)\n"}},
                    Walk{"ProfileKept",
                         {"tools/demo-sign-in-walk.txt", "tools/profile-walk.txt", "tools/profile-kept-walk.txt"},
                         {},
                         // The birthday saved before the restart comes back with the sign-in.
                         {"screen: 个人信息", "\"1985-04-12\""},
                         {"1981-04-12"}},
                    Walk{"OwnReportsKept",
                         {"tools/demo-sign-in-walk.txt", "tools/own-reports-walk.txt", "tools/own-reports-kept-walk.txt"},
                         // After the restart the typed report opens with its header and values,
                         // the photographed one with its name, age and both pictures.
                         {{"gallery/own-reports-kept-walk-2-photographed.png", 110, 480, "the first page's paper", paper}},
                         {"screen: 报告解读", "\"张伟\"", "\"年龄:46岁\"", "\"172 cm\"", "screen: VKNImgReportViewController",
                          "\"46\"", "\"张伟\"", "\"2张\""},
                         {"网络不给力", "(null)", "\"0张\""}},
                    Walk{"RenameKept",
                         {"tools/demo-sign-in-walk.txt", "tools/rename-walk.txt", "tools/rename-kept-walk.txt"},
                         {},
                         // The new name on the cover button, the member panel and 成员管理's own
                         // entry, in the same run and after the restart.
                         {"toast: 修改成功", "(0,27,60,15) \"张大伟\"", "(43,0,87,55) \"张大伟\"", "screen: 成员管理",
                          "\"张大伟\"", "(0,27,60,15) \"张大伟\"", "(43,0,87,55) \"张大伟\"", "screen: 成员管理",
                          "\"张大伟\"", "screen: 个人中心", "\"张大伟\""},
                         {"(0,27,60,15) \"张伟\"", "(43,0,87,55) \"张伟\"", "(85,0,150,60) \"张伟\""}},
                    Walk{"DeviceConfirm",
                         {"tools/demo-sign-in-walk.txt", "tools/device-confirm-walk.txt"},
                         {},
                         // 确定 tapped again right after 绑定成功 sends nothing: no key is bound twice.
                         {"toast: 绑定成功", "screen: 设备 (QDEquipmentViewController)"},
                         {"该按键已绑定其他用户"}},
                    Walk{"CommunitySavesKept",
                         {"tools/demo-sign-in-walk.txt", "tools/community-saves-walk.txt",
                          "tools/community-saves-kept-walk.txt"},
                         {},
                         // After the restart: the signature and points, the day signed, the topic
                         // counted today, the collected doctor and the free consultation.
                         {"\"饭后散步半小时，控盐控糖\"", "\"当前积分:265\"", "\"控糖早餐打卡第30天\"", "\"今日帖数: 17\"",
                          "toast: 今天已经签到过了", "\"饭后散步半小时，控盐控糖\"", "\"当前积分:265\"",
                          "\"控糖早餐打卡第30天\"", "\"今日帖数: 17\"", "\"王建国  主任医师\"", "\"王丽华\"",
                          "\"最近血压有点高，早上头晕，需要注意什么？\""},
                         {"每天走一万步，血压稳稳的", "当前积分:260", "当前积分:270"}},
                    Walk{"FavouritesFeedbackShop",
                         {"tools/demo-sign-in-walk.txt", "tools/favourites-feedback-shop-walk.txt"},
                         // The favourite article's drawn picture and the followed doctor's portrait.
                         {{"gallery/favourites-walk-1-news.png", 30, 260, "睡眠's picture", bluish},
                          {"gallery/favourites-walk-3-doctors.png", 70, 330, "张丽华's portrait", tinted}},
                         // A sideways stroke across the favourite news turns to 专家, and back.
                         {"ScrollView (0,30,320,474)\n", "ScrollView (0,30,320,474) scrolled to (320,0)",
                          "ScrollView (0,30,320,474)\n"}},
                    Walk{"Feedback", {"tools/demo-sign-in-walk.txt", "tools/feedback-walk.txt"}},
                    // The actions each meet the demo's answer, in the order the member takes them.
                    Walk{"CommunityActions",
                         {"tools/demo-sign-in-walk.txt", "tools/community-actions-walk.txt"},
                         {},
                         {"toast: 举报成功，我们会尽快处理", "toast: 关注成功", "toast: 取消关注成功", "toast: 退出成功",
                          "toast: 加入成功"}},
                    Walk{"MemberActions",
                         {"tools/demo-sign-in-walk.txt", "tools/member-actions-walk.txt"},
                         {},
                         {"toast: 共18人点赞", "dialog: ShareSheet \"分享到\"", "toast: 已取消收藏", "toast: 已收藏成功",
                          "toast: 删除成功", "dialog: ShareSheet \"分享到\""}},
                    Walk{"ClinicalActions",
                         {"tools/demo-sign-in-walk.txt", "tools/clinical-actions-walk.txt"},
                         {},
                         {"toast: 评价成功,感谢您的评价!", "toast: 添加成功", "toast: 添加成功"}},
                    // A family member's code and its countdown; the platform's member binds
                    // the demo account by a code, and signs in at once the next time.
                    Walk{"AccountCodes",
                         {"tools/demo-sign-in-walk.txt", "tools/account-codes-walk.txt"},
                         {},
                         {"screen: VerifyPhoneNumVC", "\"00:58\"", "\"发送验证码\"", "您确定要退出当前账号？",
                          "dialog: AlertView \"新浪微博\"", "toast: 获取验证码成功", "toast: 绑定成功",
                          "screen: 首页 (NewTopViewController)", "(0,27,60,15) \"张伟\"", "dialog: AlertView \"新浪微博\"",
                          "toast: 登录成功!", "(0,27,60,15) \"张伟\""},
                         {"您的验证码有误", "网络不给力"}},
                    // Each list pulled down and up by a finger: the later pages arrive below.
                    Walk{"Pulls",
                         {"tools/demo-sign-in-walk.txt", "tools/pulls-walk.txt"},
                         {},
                         {"saved gallery/pulls-walk-2-fans.png", "saved gallery/pulls-walk-7-records.png", "screen: 交易记录 (TransactionRecordVC)"},
                         {"网络不给力", "没有更多帖子了"}},
                    Walk{"RegisterFind",
                         {"tools/register-find-walk.txt"},
                         {},
                         // The new member gave no birthday: its row shows none, never a made-up date.
                         {"toast: 获取验证码成功", "注册成功,您的初始密码为:", "toast: 修改成功", "toast: 修改成功",
                          "screen: 个人信息", "\"生日\"", "您确定要退出当前账号？", "亲，你确定要重置密码？", "toast: 验证码已发送到您的手机"},
                         {"1988-15-12"}},
                    Walk{"NewAccountKept",
                         {"tools/new-account-walk.txt", "tools/new-account-kept-walk.txt"},
                         {},
                         // The number registered before the restart signs in again: by the
                         // start, then with its password; 注册 knows it as taken.
                         {"toast: 注册成功!", "\"139XXXX3333\"", "\"139XXXX3333\"", "您确定要退出当前账号？",
                          "toast: 该手机号已经注册,请直接登录", "\"139XXXX3333\""},
                         {"手机号或密码错误"}}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// "echo quit | yhapp": the first screen, as the program prints it for input that asks nothing.
// A walk started from the checkout's root (as the README shows) writes its pictures below a
// folder the checkout ignores, so it neither overwrites a committed picture nor leaves files
// for git to report: every picture of every walk goes below a folder that .gitignore names
// from the root.
TEST_F(RunnerWalkTest, EveryWalkWritesItsPicturesBelowAFolderTheCheckoutIgnores) {
    const fs::path root = pf::test::sourceRoot();
    int walks = 0;
    for (const char* folder : {"tools", "scripts"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 9 || name.substr(name.size() - 9) != "-walk.txt") continue;
            ++walks;
            std::ifstream walk(entry.path());
            for (std::string line; std::getline(walk, line);) {
                if (line.rfind("screenshot ", 0) != 0) continue;
                const fs::path picture(line.substr(11));
                EXPECT_TRUE(picture.has_parent_path() && pf::test::ignoredAtSourceRoot(picture.begin()->string()))
                    << std::string(folder) + "/" + name << ": " << line;
            }
        }
    }
    EXPECT_GT(walks, 0);
}

TEST_F(RunnerWalkTest, QuitAloneOnStandardInputPrintsTheFirstScreen) {
    const WalkFolder folder("QuitAlone");
    std::istringstream input("quit\n");
    std::streambuf* keyboard = std::cin.rdbuf(input.rdbuf());
    const auto [status, out, err] = play({"yhapp", "--fresh"});
    std::cin.rdbuf(keyboard);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out.rfind("screen: ", 0), 0u) << out;
    EXPECT_NE(out.find("\nWindow (0,0,320,568)"), std::string::npos) << out;
}

// On a loaded machine the demo's answers come late; a walk meets the same screens all the
// same, since the runner's clock moves only once every answer asked for has been handled.
TEST_F(RunnerWalkTest, AWalkPassesWithTheDemoAnswersHeldBack) {
    const fs::path script = pf::test::sourceRoot() / "tools" / "diet-search-walk.txt";
    WalkFolder folder("HeldBack");
    RunnerOptions options;
    options.demo = true;
    options.layoutAllowances = layoutAllowances();
    std::ostringstream out, err;
    Runner runner(options, out, err);
    ASSERT_TRUE(runner.start(std::make_unique<AppDelegate>()));
    runner.demo()->holdAnswersBack(0.25);
    std::ifstream in(script);
    EXPECT_EQ(runner.run(in), 0) << err.str();
    EXPECT_EQ(err.str().find("error:"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("saved gallery/diet-search-walk-11-history.png"), std::string::npos) << out.str();
}

// Signed out, 首页's "+" -> 查报告 leads to registration by mobile number; the demo account
// signs in through the same screens, and its saves go through the demo service, one made to
// fail with "fail" first.
TEST_F(RunnerWalkTest, AccountDemoWalkRegistersSignsInAndSaves) {
    const fs::path script = pf::test::sourceRoot() / "tools" / "account-demo-walk.txt";
    WalkFolder folder("AccountDemo");
    const auto [status, out, err] = play({"yhapp", "--fresh", "--demo", "--script", script.c_str()});
    ASSERT_EQ(status, 0) << err << out;
    EXPECT_EQ(err.find("error:"), std::string::npos) << err;
    // What the member meets, in order: the code screen, the password reset screen, the report
    // hub after the password,
    // a member added, the failed save, the same save again, a report deleted.
    std::size_t at = 0;
    for (const char* step : {"saved gallery/account-demo-code.png", "saved gallery/account-demo-reset.png",
                             "screen: 查报告 (RelateReportViewController)",
                             "toast: 添加成功", "toast: 网络不给力", "toast: 添加成功", "toast: 删除成功"}) {
        at = out.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << out;
    }
    EXPECT_EQ(out.find("stack: 首页 (NewTopViewController) > 登录"), std::string::npos) << out;
    EXPECT_NE(out.find("stack: 首页 (NewTopViewController) > 填写手机号 (MobileNoViewController) > 输入密码 "
                       "(LoginViewController) > 查报告 (RelateReportViewController)"),
              std::string::npos)
        << out;
    EXPECT_TRUE(pf::Image::imageWithContentsOfFile("gallery/account-demo-code.png"));
}

TEST_F(RunnerWalkTest, LogoutWalkLeavesNoMemberOnTheReportHome) {
    // Sign in and set a gesture lock; at the next start 忘记手势密码 at the lock, then a second
    // sign-in and the logout of 个人信息. After each logout 首页 is at its root, signed out,
    // and nothing on the screen names the member.
    const fs::path root = pf::test::sourceRoot();
    const WalkFolder folder("Logout");
    std::string last;
    for (const char* name : {"tools/logout-walk.txt", "tools/logout-lock-walk.txt"}) {
        const std::string script = (root / name).string();
        std::vector<const char*> argv{"yhapp", "--demo", "--script", script.c_str()};
        if (last.empty()) argv.insert(argv.begin() + 1, "--fresh");
        auto [status, out, err] = play(argv);
        last = std::move(out);
        ASSERT_EQ(status, 0) << name << "\n" << err;
        EXPECT_EQ(err.find("error:"), std::string::npos) << name << "\n" << err;
    }
    // The three descriptions of the second start: after the forgotten lock, signed in again,
    // and after the logout of 个人信息.
    std::vector<std::string> scenes;
    for (std::size_t at = last.find("screen: "); at != std::string::npos; at = last.find("screen: ", at + 1))
        scenes.push_back(last.substr(at, last.find("\nsaved ", at) == std::string::npos
                                             ? std::string::npos
                                             : last.find("\nsaved ", at) - at));
    ASSERT_EQ(scenes.size(), 3u) << last;
    // Signed in, 首页 names the member and lists his reports.
    EXPECT_NE(scenes[1].find("张伟"), std::string::npos) << scenes[1];
    EXPECT_NE(scenes[1].find("编号:TJ2016050301"), std::string::npos) << scenes[1];
    for (const std::string& scene : {scenes[0], scenes[2]}) {
        EXPECT_EQ(scene.rfind("screen: 首页 (NewTopViewController)\nstack: 首页 (NewTopViewController)\n", 0), 0u)
            << scene.substr(0, 200);
        EXPECT_NE(scene.find("\"未登录\""), std::string::npos);
        EXPECT_NE(scene.find("\"登录 / 注册\""), std::string::npos);
        EXPECT_EQ(scene.find("张伟"), std::string::npos);
        EXPECT_EQ(scene.find("TJ2016050301"), std::string::npos);
    }
}

TEST_F(RunnerWalkTest, WheelsWalkOpensAMemberRowAndSavesATurnedReading) {
    const fs::path root = pf::test::sourceRoot();
    WalkFolder folder("Wheels");
    std::string out;
    for (const char* name : {"tools/demo-sign-in-walk.txt", "tools/wheels-walk.txt"}) {
        const std::string script = (root / name).string();
        std::vector<const char*> argv{"yhapp", "--demo", "--script", script.c_str()};
        if (out.empty()) argv.insert(argv.begin() + 1, "--fresh");
        auto [status, played, err] = play(argv);
        out += played;
        ASSERT_EQ(status, 0) << name << "\n" << err;
    }
    // The swiped member row shows its two actions beside it.
    EXPECT_NE(out.find("\"修改\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"删除\""), std::string::npos) << out;
    // The wheels turned from what they showed to 8 and 5, and the page shows the saved 8.5.
    EXPECT_NE(out.find("wheel 0: 8 (row 7 of 29"), std::string::npos) << out;
    EXPECT_NE(out.find("wheel 1: 5 (row 5 of 10"), std::string::npos) << out;
    const auto saved = out.find("screen: 血糖 (BloodSugarViewController)", out.find("wheels-walk-3-saved.png"));
    ASSERT_NE(saved, std::string::npos) << out;
    EXPECT_NE(out.find("\"8.5\"", saved), std::string::npos) << out.substr(saved);
}

TEST_F(RunnerWalkTest, DemoServiceRestoresAStoredSignInWithItsFamilyAndReports) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("37"), "Local_Verson_Code");
    defaults.setObject(pf::Value(ops::kMobile), "APP_Mobile_Number");
    pf::SecureStore::shared().set(SignInKey::kPassword, ops::kPassword);
    RunnerOptions options;
    options.demo = true;
    std::ostringstream out, err;
    Runner runner(options, out, err);
    ASSERT_TRUE(runner.start(std::make_unique<AppDelegate>()));
    ASSERT_TRUE(runner.demo());
    std::istringstream script("push Z N20160615\ndescribe\n");
    EXPECT_EQ(runner.run(script), 0) << err.str();

    // The runner waits for quiet after each command; a slow machine may need a moment more.
    EXPECT_TRUE(waitFor([] {
        return LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes() &&
               PersonManager::sharedManager().allPersonWithPersonHYBH(std::string(ops::kAccount)).size() == 3u;
    }));
    EXPECT_EQ(AppDelegate::shared()->tabBarController()->selectedIndex(), 1);
    // The news tab opened the pushed article over itself.
    EXPECT_NE(out.str().find("stack: 资讯 (NewsList1ViewController) > 资讯详情 (PushNewsViewController)"),
              std::string::npos)
        << out.str();
    EXPECT_FALSE(AppDelegate::shared()->splashView());
}

TEST_F(RunnerWalkTest, TheStartUpLockTakesNoBackTabOrPushAndOpensOnlyToItsPattern) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("37"), "Local_Verson_Code");
    defaults.setObject(pf::Value(ops::kMobile), "APP_Mobile_Number");
    pf::SecureStore::shared().set(SignInKey::kPassword, ops::kPassword);
    pf::SecureStore::shared().set(SignInKey::kGesturePattern, "5");
    RunnerOptions options;
    options.demo = true;
    std::ostringstream out, err;
    Runner runner(options, out, err);
    ASSERT_TRUE(runner.start(std::make_unique<AppDelegate>()));
    auto front = [&] {
        out.str("");
        EXPECT_TRUE(runner.execute("describe"));
        return out.str();
    };
    ASSERT_NE(front().find("screen: SudokuLockViewController"), std::string::npos) << out.str();

    for (const char* refused : {"back", "tab 0", "tab 4"}) {
        EXPECT_FALSE(runner.execute(refused)) << refused;
        const std::string shown = front();
        EXPECT_NE(shown.find("screen: SudokuLockViewController"), std::string::npos) << refused << "\n" << shown;
    }
    EXPECT_NE(err.str().find("back: no back control in reach"), std::string::npos) << err.str();
    // A stroke across the screen and a push opened meanwhile leave the lock in front, with
    // nothing of the member's behind it.
    for (const char* taken : {"swipe right", "push Z N20160615", "wait 3"}) EXPECT_TRUE(runner.execute(taken)) << taken;
    const std::string locked = front();
    EXPECT_NE(locked.find("screen: SudokuLockViewController"), std::string::npos) << locked;
    for (const char* hidden : {"首页", "NewTopViewController", "张伟"})
        EXPECT_EQ(locked.find(hidden), std::string::npos) << hidden << "\n" << locked;

    // A finger on the middle dot: the member's screens, and the push opens the news.
    auto* pad = pf::test::findFirst<pf::GestureLockView>(*runner.window());
    ASSERT_TRUE(pad);
    const pf::Point dot = pad->convertPoint_toView(pad->centerOfDot(5), nullptr);
    EXPECT_TRUE(runner.execute("tap " + std::to_string(dot.x) + " " + std::to_string(dot.y)));
    EXPECT_TRUE(runner.execute("wait 1"));
    EXPECT_NE(front().find("stack: 资讯 (NewsList1ViewController) > 资讯详情 (PushNewsViewController)"),
              std::string::npos)
        << out.str();
}

TEST_F(RunnerWalkTest, DemoServiceAnswersAsTheOperator) {
    struct Case {
        const char* name;
        std::string path, action, body, expect;
    } cases[] = {
        {"right password", "/InterFace/WebService/Consultant.asmx", "\"http://ws.example-operator.cn/ConsultantLogin\"",
         "<SJHM>13800138000</SJHM><HYMM>zw123456</HYMM>", "登录成功"},
        {"wrong password", "/InterFace/WebService/Consultant.asmx", "http://ws.example-operator.cn/ConsultantLogin",
         "<SJHM>13800138000</SJHM><HYMM>x</HYMM>", "手机号或密码错误"},
        {"unknown number", "/InterFace/WebService/Consultant.asmx", "http://ws.example-operator.cn/IsRegisterByMobile",
         "<SJHM>13900000000</SJHM>", "<ReturnValue>N</ReturnValue>"},
        {"code", "/InterFace/WebService/Consultant.asmx", "http://ws.example-operator.cn/GetVerifyCode", "",
         "XT20160615001"},
        {"family", "/InterFace/WebService/YHJK_BGLR.asmx", "http://ws.example-operator.cn/GetMemberList", "", "张小明"},
        {"son's reports", "/InterFace/WebService/YHJK_BGLR.asmx", "http://ws.example-operator.cn/GetReportList",
         "<CYBH>1003</CYBH>", "<ReturnSuccess>0</ReturnSuccess>"},
        {"version", "/apk/iphoneyhnl.xml", "", "", "<version>37</version>"},
        {"report messages", "/MobilePush/List/", "", "", "\"n_title\":\"您的体检报告已出\""},
        {"health tips", "/apiGene/History/HistoryList/", "", "", "\"n_title\":\"夏季饮食小贴士\""},
    };
    for (const auto& c : cases) {
        pf::test::RecordedRequest r;
        r.path = c.path;
        if (!c.action.empty()) r.headers.push_back({"SOAPAction", c.action});
        r.body.assign(c.body.begin(), c.body.end());
        auto answer = DemoOperatorService::answer(r);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_NE(answer->body.find(c.expect), std::string::npos) << c.name << ": " << answer->body;
    }
    pf::test::RecordedRequest unknown;
    unknown.path = "/somewhere";
    EXPECT_FALSE(DemoOperatorService::answer(unknown));
}

TEST_F(RunnerWalkTest, FreshEmptiesTheApplicationHomeOnly) {
    std::ofstream(pf::AppHome::documents() / "old.txt") << "x";
    std::string error;
    ASSERT_TRUE(Runner::emptyApplicationHome(error)) << error;
    EXPECT_TRUE(fs::is_empty(pf::AppHome::root()));

    pf::AppHome::setRoot("/");
    EXPECT_FALSE(Runner::emptyApplicationHome(error));
    EXPECT_NE(error.find("refusing"), std::string::npos);

    // A home set one folder too high (the folder of the user's home) is refused, not emptied.
    const fs::path users = home() / "users";
    const fs::path user = users / "zhangwei";
    fs::create_directories(user);
    std::ofstream(user / "notes.txt") << "keep";
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> saved = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    ::setenv("HOME", (user / ".").c_str(), 1);
    for (const fs::path& wrong : {users, user}) {
        pf::AppHome::setRoot(wrong);
        error.clear();
        EXPECT_FALSE(Runner::emptyApplicationHome(error)) << wrong;
        EXPECT_NE(error.find("refusing"), std::string::npos) << wrong;
    }
    EXPECT_TRUE(fs::exists(user / "notes.txt"));
    // A sibling of the user's home is an ordinary application home.
    pf::AppHome::setRoot(users / "app");
    std::ofstream(pf::AppHome::documents() / "old.txt") << "x";
    EXPECT_TRUE(Runner::emptyApplicationHome(error)) << error;
    if (saved) ::setenv("HOME", saved->c_str(), 1);
    else ::unsetenv("HOME");
    pf::AppHome::setRoot(home());
}

}  // namespace
