// Loads of the diet screens that fail, each request of a screen in each way a reply goes
// wrong: the member is told in the middle of the screen (the diet home's pages too, when
// they lie beside it), sees no "(null)", is never shown a failed list as an empty one, and
// keeps the way back. The lists carry no verdict: a result without its list, whatever its
// status says, is nothing found, told as each screen tells it, never with the reply's words.
#include <algorithm>
#include <atomic>
#include <map>
#include <ostream>
#include <memory>
#include <tuple>

#include "diet/FootSearchViewController.h"
#include "platform/core/NotificationCenter.h"
#include "diet/RecipesSearchResultViewController.h"
#include "services/ServiceStore.h"
#include "tests/diet/FoodSearchTestSupport.h"
#include "tests/support/ListDriver.h"

using namespace diettest;

namespace {

enum class DietBadAnswer { NoAnswer, Null, Refused, RefusedSilently, SignedOut, WordsWithoutVerdict, Unreadable };

const char* dietBadAnswerName(DietBadAnswer how) {
    switch (how) {
    case DietBadAnswer::NoAnswer: return "NoAnswer";
    case DietBadAnswer::Null: return "Null";
    case DietBadAnswer::Refused: return "Refused";
    case DietBadAnswer::RefusedSilently: return "RefusedSilently";
    case DietBadAnswer::SignedOut: return "SignedOut";
    case DietBadAnswer::WordsWithoutVerdict: return "WordsWithoutVerdict";
    case DietBadAnswer::Unreadable: return "Unreadable";
    }
    return "";
}

// The words a reply of that kind carries (never shown by a diet list), "" none.
const char* dietBadAnswerWords(DietBadAnswer how) {
    switch (how) {
    case DietBadAnswer::Refused: return "服务维护中";
    case DietBadAnswer::SignedOut: return "登录已失效，请重新登录";
    case DietBadAnswer::WordsWithoutVerdict: return "成功";
    default: return "";
    }
}

void PrintTo(DietBadAnswer how, std::ostream* os) { *os << dietBadAnswerName(how); }

// A reply to method gone wrong in that way; nothing is a server fault (no reply).
std::optional<OperatorStub::Reply> dietBadReply(const std::string& method, DietBadAnswer how) {
    switch (how) {
    case DietBadAnswer::NoAnswer: return std::nullopt;
    case DietBadAnswer::Null: return OperatorStub::Reply{soapReply(method, "")};
    case DietBadAnswer::Refused: return OperatorStub::Reply{soapReply(method, statusBlock(1, "服务维护中"))};
    case DietBadAnswer::RefusedSilently: return OperatorStub::Reply{soapReply(method, statusBlock(2, ""))};
    case DietBadAnswer::SignedOut:
        return OperatorStub::Reply{soapReply(method, statusBlock(-1, "登录已失效，请重新登录"))};
    case DietBadAnswer::WordsWithoutVerdict:
        return OperatorStub::Reply{soapReply(method, "<Status><ReturnMsg>成功</ReturnMsg></Status>")};
    case DietBadAnswer::Unreadable: return OperatorStub::Reply{"<html><body>网关错误</body></html>"};
    }
    return std::nullopt;
}

// The method's first request answered badly, every later one with good.
OperatorStub::Handler answeredBadlyOnce(const std::string& method, DietBadAnswer how, const std::string& good) {
    auto asked = std::make_shared<std::atomic<int>>(0);
    return [=](const RecordedRequest&) -> std::optional<OperatorStub::Reply> {
        if (asked->fetch_add(1) == 0) return dietBadReply(method, how);
        return OperatorStub::Reply{good};
    };
}

enum class DietScreen { Home, KeywordSearch, KeywordResults, EfficacyResults };

struct DietLoad {
    DietScreen screen;
    const char* method;
    // What the screen says of a failure without a message of the server's.
    const char* told;
    // Shown only by a load that succeeded: never there after a failed one ("" none).
    const char* onlyWithData;
    // Shown once a failed exchange was sent again and answered ("" when it is not sent again).
    const char* afterResend;
    // What the screen shows of a result without its list, nothing found ("" nothing).
    const char* nothingFound;
};

void PrintTo(const DietLoad& load, std::ostream* os) { *os << load.method; }

const DietLoad kDietLoads[] = {
    {DietScreen::Home, "GetCXLBList", "网络不给力", "降血压", "", ""},
    {DietScreen::Home, "GetFLDetailList", "网络异常", "", "家常菜", ""},
    {DietScreen::Home, "GetSWXXList", "网络异常", "", "番茄炒蛋", ""},
    {DietScreen::Home, "GetSYJLList", "网络异常", "", "小米粥", ""},
    {DietScreen::KeywordSearch, "GetCXGJZList", "网络不给力", "山药", "", "常用关键字搜索"},
    {DietScreen::KeywordResults, "GetFLListByGJZ", "网络不给力", "山药排骨汤", "", " '山药' 全部筛选结果: 0"},
    {DietScreen::EfficacyResults, "GetFLList", "网络不给力", "芹菜", "", " '降血压 ' 全部筛选结果: 0"},
};

// The diet screens with every request answered well, and their opening.
class DietLoadScreens : public DietTest {
protected:
    void SetUp() override {
        DietTest::SetUp();
        good_ = {
            {"GetCXLBList", efficacyReply(efficacyGroup("体质调理", efficacyKeyword("降血压")))},
            {"GetFLDetailList", categories(category("SP01", "家常菜"))},
            {"GetSWXXList", foods(food("S1", "番茄炒蛋"))},
            {"GetSYJLList", day(meal(1, food("S2", "小米粥")))},
            {"GetCXGJZList", keywordReply(keyword("山药"))},
            {"GetFLListByGJZ", firstReply("GetFLListByGJZ", food("S3", "山药排骨汤"), group("食谱", 1, ""))},
            {"GetFLList", firstReply("GetFLList", food("S4", "芹菜", "", "2"), group("食材", 1, ""))},
        };
        for (const auto& [method, reply] : good_) op.onSoap(method, reply);
        signIn();
    }
    std::shared_ptr<pf::ViewController> open(DietScreen screen) {
        std::shared_ptr<pf::ViewController> s;
        if (screen == DietScreen::Home) {
            s = std::make_shared<HomeViewController>();  // on its first page: the others lie beside the screen
        } else if (screen == DietScreen::KeywordSearch) {
            s = std::make_shared<FootSearchViewController>();
        } else {
            auto results = std::make_shared<RecipesSearchResultViewController>();
            if (screen == DietScreen::KeywordResults) {
                results->setSearchString("山药");
                results->setKeyWordORNot(true);
            } else {
                results->setSearcharFilterArray({"降血压"});
            }
            s = results;
        }
        showOver(std::make_shared<pf::ViewController>(), s, true);
        settle();
        return s;
    }
    // The text stands on the screen (not beside it), in front: a dialog's message, a toast
    // or a page's text.
    bool toldOnScreen(const std::string& text) {
        if (dialogMessage() == text) return true;
        pf::View* shown = frontMostShowing(window(), text, false);
        return shown && window().bounds().contains(centreOf(*shown));
    }
    std::map<std::string, std::string> good_;
};

class DietLoadSuccessTest : public DietLoadScreens, public testing::WithParamInterface<DietLoad> {};

// What a failed load must not show, a good one shows: the screen's finders see it.
TEST_P(DietLoadSuccessTest, AGoodLoadShowsWhatAFailedOneWithholds) {
    const DietLoad& load = GetParam();
    open(load.screen);
    ASSERT_FALSE(requests(load.method).empty());
    for (const char* text : {load.onlyWithData, load.afterResend}) {
        if (!*text) continue;
        const auto texts = textsIn(window());
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; }))
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, DietLoadSuccessTest, testing::ValuesIn(kDietLoads),
                         [](const testing::TestParamInfo<DietLoad>& info) { return std::string(info.param.method); });

class DietLoadFailureTest : public DietLoadScreens, public testing::WithParamInterface<std::tuple<DietLoad, DietBadAnswer>> {};

TEST_P(DietLoadFailureTest, TheMemberIsToldOnTheScreenSeesNoNullOrEmptyListAndKeepsTheWayBack) {
    const auto& [load, how] = GetParam();
    op.onSoap(load.method, answeredBadlyOnce(load.method, how, good_.at(load.method)));
    auto screen = open(load.screen);
    ASSERT_FALSE(requests(load.method).empty());

    EXPECT_TRUE(toldOnScreen(load.told)) << load.told;
    for (const std::string& text : textsIn(window())) {
        EXPECT_EQ(text.find("(null)"), std::string::npos) << text;
        if (*load.onlyWithData) {
            EXPECT_EQ(text.find(load.onlyWithData), std::string::npos) << text;
        }
    }
    if (how == DietBadAnswer::NoAnswer && *load.afterResend) {
        EXPECT_NE(findByText(window(), load.afterResend), nullptr) << load.afterResend;
    }

    if (visibleDialog()) {
        ASSERT_TRUE(tapDialogButton("确定"));
    }
    ASSERT_TRUE(goBack(window()));
    EXPECT_NE(nav->topViewController(), screen);
}

INSTANTIATE_TEST_SUITE_P(
    RequestsAndKinds, DietLoadFailureTest,
    testing::Combine(testing::ValuesIn(kDietLoads), testing::Values(DietBadAnswer::NoAnswer, DietBadAnswer::Unreadable)),
    [](const testing::TestParamInfo<std::tuple<DietLoad, DietBadAnswer>>& info) {
        return std::string(std::get<0>(info.param).method) + "_" + dietBadAnswerName(std::get<1>(info.param));
    });

class DietNothingFoundTest : public DietLoadScreens,
                             public testing::WithParamInterface<std::tuple<DietLoad, DietBadAnswer>> {};

// A result without its list, whatever its status says: nothing found, as the screen tells it,
// with none of the reply's words, no "(null)", no failure and the way back. A lost sign-in
// the reply tells of ends the session once (the account signs out on it and says so).
TEST_P(DietNothingFoundTest, AResultWithoutItsListIsNothingFoundAndItsWordsAreNeverShown) {
    const auto& [load, how] = GetParam();
    int sessionsEnded = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, ServiceStore::kSessionEndedNotification,
                                                        [&](const pf::Notification&) { ++sessionsEnded; });
    op.onSoap(load.method, answeredBadlyOnce(load.method, how, good_.at(load.method)));
    auto screen = open(load.screen);
    ASSERT_FALSE(requests(load.method).empty());
    drain();

    if (*load.nothingFound) {
        EXPECT_TRUE(toldOnScreen(load.nothingFound)) << load.nothingFound;
    }
    const std::string words = dietBadAnswerWords(how);
    for (const std::string& text : textsIn(window())) {
        EXPECT_EQ(text.find("(null)"), std::string::npos) << text;
        if (*load.onlyWithData) {
            EXPECT_EQ(text.find(load.onlyWithData), std::string::npos) << text;
        }
        if (!words.empty()) {
            EXPECT_NE(text, words);
        }
    }
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(visibleDialog(), nullptr);
    // Nothing found is not asked again (the home asks for two kinds' categories and pages).
    const std::string method = load.method;
    EXPECT_EQ(requests(method).size(), method == "GetFLDetailList" || method == "GetSWXXList" ? 2u : 1u);
    EXPECT_EQ(sessionsEnded, how == DietBadAnswer::SignedOut ? 1 : 0);
    if (how == DietBadAnswer::Null) shoot(std::string("diet-nothing-found-") + load.method);
    pf::NotificationCenter::defaultCenter().removeObserver(this);

    ASSERT_TRUE(goBack(window()));
    EXPECT_NE(nav->topViewController(), screen);
}

INSTANTIATE_TEST_SUITE_P(
    RequestsAndKinds, DietNothingFoundTest,
    testing::Combine(testing::ValuesIn(kDietLoads),
                     testing::Values(DietBadAnswer::Null, DietBadAnswer::Refused, DietBadAnswer::RefusedSilently,
                                     DietBadAnswer::SignedOut, DietBadAnswer::WordsWithoutVerdict)),
    [](const testing::TestParamInfo<std::tuple<DietLoad, DietBadAnswer>>& info) {
        return std::string(std::get<0>(info.param).method) + "_" + dietBadAnswerName(std::get<1>(info.param));
    });

}  // namespace
