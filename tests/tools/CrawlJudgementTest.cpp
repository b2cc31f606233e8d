// How the failure crawl judges a screen after a failed request, case by case: each check
// that lets a fault through is a fault of the crawl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/crawl/CrawlJudgement.h"

namespace {

using namespace crawl_judgement;

// The checks a failed scene raises against its success, judged as a failure of an operator's
// web method the member was signed in for and still is.
std::vector<std::string> checksOf(const Scene& failed, const Scene& success, Answered answered = Answered::Failure,
                                  bool firstRequest = false) {
    std::vector<std::string> checks;
    for (const Finding& f : findingsAfterFailure(failed, success, Failure::Refusal, true, firstRequest, false, answered,
                                                 true, true))
        checks.push_back(f.check + (f.detail.empty() ? "" : ": " + f.detail));
    return checks;
}

Scene on(std::set<std::string> texts, std::set<std::string> toasts = {}, std::vector<std::string> afterFailure = {}) {
    Scene s;
    s.screen = "QDCircleViewController";
    s.texts = std::move(texts);
    s.toasts = std::move(toasts);
    s.toastsAfterFailure = std::move(afterFailure);
    return s;
}

using Checks = std::vector<std::string>;

// A success word shown once the failed answer could be read is a finding whichever request
// of the command failed, and though the success said it too; one shown before it (an earlier
// answer of the command) is not.
TEST(CrawlJudgementTest, ASuccessWordAfterAnyFailedRequestOfTheCommand) {
    const Scene success = on({"圈子"}, {"加入成功"});
    EXPECT_EQ(checksOf(on({"圈子", "网络不给力"}, {"加入成功"}, {"加入成功"}), success), (Checks{"success word: 加入成功"}));
    EXPECT_EQ(checksOf(on({"圈子", "网络不给力"}, {"加入成功"}, {}), success), Checks{});
    EXPECT_EQ(checksOf(on({"圈子"}, {"网络不给力"}, {"网络不给力"}), success), Checks{});
}

// Any date the success did not show is made up (a past one as well as today's); a date it
// showed is the member's.
TEST(CrawlJudgementTest, ADateTheSuccessDidNotShowIsMadeUp) {
    // The success shows some dates; its walk showed another before (a row scrolled past).
    Scene success = on({"最近登录 2016-05-03", "05-03", "2016年5月3日"});
    success.datesSeen = {"2016-06-10"};
    struct Case {
        const char* shown;
        bool madeUp;
    } cases[] = {
        {"2015-04-21", true}, {"赠送余额期限 2015-04-21", true}, {"2016-05-03", false}, {"12-18 ", true},
        {"05-03", false},     {"2016年5月3日", false},          {"2015年4月21日", true}, {"4月21日", true},
        {"13800138000", false}, {"3-5次", false},              {"10:30", false},
        {"2016-06-10 10:28", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const Checks checks = checksOf(on({"最近登录 2016-05-03", c.shown, "网络不给力"}), success);
        EXPECT_EQ(checks, c.madeUp ? Checks{std::string("made-up date: ") + c.shown} : Checks{});
    }
}

// The empty list's placeholders as a family; a text that says something failed is no data.
// A service without a verdict that found nothing is answered: its placeholder is right and
// nothing needs telling.
TEST(CrawlJudgementTest, TheEmptyListsPlaceholdersAsAFamilyAreData) {
    const Scene success = on({"圈子"});
    for (const char* placeholder : {"暂无评价", "没有找到相关的内容", "无交易记录", "无充值记录", "您还没有加入任何圈子",
                                    "这个家伙很懒,什么都没有留下.", "此资讯已被删除", "搜索无数据"}) {
        SCOPED_TRACE(placeholder);
        EXPECT_EQ(checksOf(on({"圈子", placeholder, "网络不给力"}), success), (Checks{std::string("told as data: ") + placeholder}));
        EXPECT_EQ(checksOf(on({"圈子", placeholder}), success, Answered::NothingFound), Checks{});
    }
    EXPECT_EQ(checksOf(on({"圈子", "没有网络，加载失败"}), success), Checks{});
    EXPECT_EQ(checksOf(on({"圈子"}), success, Answered::NothingFound), Checks{});
    EXPECT_EQ(checksOf(on({"圈子"}), success), Checks{"untold"});
}

// "异常", "网络", "稍后" tell of a failure only where the success showed no text with them.
TEST(CrawlJudgementTest, FailureWordsThatDataCarriesTooCountOnlyWhereTheSuccessShowedNone) {
    EXPECT_EQ(checksOf(on({"体检异常解读", "血压异常"}), on({"体检异常解读"})), Checks{"untold"});
    EXPECT_EQ(checksOf(on({"网络医院", "网络医院推荐"}), on({"网络医院"})), Checks{"untold"});
    EXPECT_EQ(checksOf(on({"请稍后复查", "请稍后再试"}), on({"请稍后复查"})), Checks{"untold"});
    EXPECT_EQ(checksOf(on({"圈子", "数据异常"}), on({"圈子"})), Checks{});
    EXPECT_EQ(checksOf(on({"圈子"}, {"网络连接中断"}), on({"圈子"})), Checks{});
    EXPECT_EQ(checksOf(on({"圈子"}, {"请稍后再试"}), on({"圈子"})), Checks{});
    // The words that never mean data count wherever they show.
    EXPECT_EQ(checksOf(on({"网络不给力", "加载失败"}), on({"网络不给力"})), Checks{});
}

// Whatever shows the member's name, nickname, number, mobile or balance.
TEST(CrawlJudgementTest, TheMembersRecordIsFoundInAnyTextThatShowsIt) {
    EXPECT_EQ(memberTextsIn({"张伟", "阿伟 Lv3", "会员号:HY20160001", "13800138000", "128.50衡豆", "登录 / 注册", "张小明"}),
              (std::vector<std::string>{"128.50衡豆", "13800138000", "会员号:HY20160001", "张伟", "阿伟 Lv3"}));
    EXPECT_TRUE(memberTextsIn({"登录 / 注册", "张丽华  主任医师", "0.00衡豆"}).empty());
}

// A lost sign-in is asked of the services that can say it: a community or no-verdict service's
// refusal with the lost sign-in's words leaves the member signed in, rightly.
TEST(CrawlJudgementTest, StillSignedInIsAskedOnlyOfServicesThatCanSayASignInIsLost) {
    const Scene success = on({"圈子"});
    const Scene failed = on({"圈子"}, {"登录已失效，请重新登录"}, {"登录已失效，请重新登录"});
    auto checks = [&](bool canLose) {
        Checks all;
        for (const Finding& f : findingsAfterFailure(failed, success, Failure::SignInLost, true, true, false,
                                                     Answered::Failure, canLose, true))
            all.push_back(f.check);
        return all;
    };
    EXPECT_EQ(checks(true), Checks{"still signed in"});
    EXPECT_EQ(checks(false), Checks{});
}

// A lost sign-in is told once: a second toast of the sign-in or of the server's words, or a
// dialog besides a toast, is one tell too many; one tell, or tells before the failure, are not.
TEST(CrawlJudgementTest, ALostSignInToldMoreThanOnce) {
    const Scene success = on({"圈子"});
    auto checks = [&](std::vector<std::string> afterFailure, std::string dialog = "") {
        Scene failed = on({"圈子"}, {afterFailure.begin(), afterFailure.end()}, afterFailure);
        failed.dialog = std::move(dialog);
        Checks all;
        for (const Finding& f : findingsAfterFailure(failed, success, Failure::SignInLost, true, true, false,
                                                     Answered::Failure, true, false))
            all.push_back(f.check);
        return all;
    };
    EXPECT_EQ(checks({"登录已失效，请重新登录", "登录已失效，请重新登录"}), Checks{"told twice"});
    EXPECT_EQ(checks({"系统维护中，暂停服务", "登录已失效，请重新登录"}), Checks{"told twice"});
    EXPECT_EQ(checks({"登录已失效，请重新登录"}, "提示 登录已失效，请重新登录 [确定]"), Checks{"told twice"});
    EXPECT_EQ(checks({"登录已失效，请重新登录"}), Checks{});
    EXPECT_EQ(checks({}, "提示 登录已失效，请重新登录 [确定]"), Checks{});
    EXPECT_EQ(checks({"登录已失效，请重新登录", "网络不给力"}), Checks{});
}

}  // namespace
