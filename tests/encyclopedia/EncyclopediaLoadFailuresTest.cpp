// Every encyclopedia screen that loads a list or an entry from the encyclopedia's web
// service, met with the replies that are no answer to show: a null result, a refusal with
// the server's words (rows or a record beside it) and one without. Each is told (the server's
// words, else "网络不给力"), shows none of what the refusal carried and no "(null)", and
// keeps its back arrow.
#include <gtest/gtest.h>

#include <functional>

#include "encyclopedia/browse/JYBKViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/browse/ZZBKViewController.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// What a refusal carries beside its status, which the screen must not show.
constexpr const char* kRefusedName = "拒绝里的名字";

struct LoadingScreen {
    const char* name;
    const char* method;
    // The list or record a reply of the method holds, named kRefusedName.
    std::string carried;
    std::function<std::shared_ptr<pf::ViewController>()> make;
    // Whether a refusal's own words are told (the whole lists tell their own text).
    bool wordsTold = true;
};

std::string named(const char* element, const char* nameField, const char* more = "") {
    return std::string("<") + element + "><" + nameField + ">" + kRefusedName + "</" + nameField + ">" + more + "</" +
           element + ">";
}

std::vector<LoadingScreen> loadingScreens() {
    return {
        {"disease page", "GetJBXXModel", named("JBXXModel", "KS", "<IsSC>0</IsSC>"),
         [] {
             auto s = std::make_shared<JBBKDetailViewController>();
             s->setJBBH("JB1");
             s->setJBMC("高血压");
             return s;
         }},
        {"gene article", "GetJYKPMXList", "<JYKPMXList>" + named("JYKPMXModel", "BT") + "</JYKPMXList>",
         [] {
             auto s = std::make_shared<JYBKKPDetailViewController>();
             s->setJYKPBH("KP1");
             s->setJYKPMC("什么是基因");
             return s;
         }},
        {"gene disease page", "GetJYJBXXModel", named("JYJBXX", "JYJBMC"),
         [] {
             auto s = std::make_shared<JYJBXXDetailViewController>();
             s->setJYJBBH("JY1");
             s->setJYJBMC("遗传性乳腺癌");
             return s;
         }},
        {"medicine page", "GetYPXXModel", named("YPXXModel", "YPMC"),
         [] {
             auto s = std::make_shared<YYBKDetailViewController>();
             s->setYPXXBH("YP1");
             s->setYPMC("氨咖黄敏片");
             return s;
         }},
        {"sport page", "GetYDXXModel", named("YDXXModel", "MC"),
         [] {
             auto s = std::make_shared<YDBKDetailViewController>();
             s->setYDXXBH("YD1");
             return s;
         }},
        {"gene encyclopedia", "GetJYBKList",
         "<GXSJ>2016-06-01</GXSJ><JYJBFLList>" + named("BK_JYJBFL", "JYJBFLMC", "<JYJBFLBH>F1</JYJBFLBH>") +
             "</JYJBFLList><JYKPList>" + named("BK_JYKPLB", "JYKPBT", "<SX>1</SX>") + "</JYKPList>",
         [] { return std::make_shared<JYBKViewController>(); }, false},
        {"sport categories", "GetYDFLList", "<YDFLList>" + named("BK_YDFL", "MC", "<YDBH>FL1</YDBH>") + "</YDFLList>",
         [] { return std::make_shared<YDBKViewController>(); }, false},
        {"a sport category", "GetYDInfoList", "<YDFLList>" + named("BK_YDFL", "MC", "<YDBH>S1</YDBH>") + "</YDFLList>",
         [] {
             auto s = std::make_shared<YDBKFLViewController>();
             s->setYDBH("FL1");
             return s;
         }},
        {"symptom list", "GetZZBKList",
         "<GXSJ>2016-06-01</GXSJ><ZZXXList>" + named("BK_ZZXX", "MC", "<ZZBH>Z1</ZZBH><JP>J</JP>") + "</ZZXXList>",
         [] { return std::make_shared<ZZBKViewController>(); }, false},
        {"a medicine category's products", "GetYPXXList",
         "<YPXXInfoList>" + named("BK_YPXXInfo", "YPMC", "<YPBH>P1</YPBH>") + "</YPXXInfoList>",
         [] {
             auto s = std::make_shared<YPBKFLViewController>();
             s->setYPXXFLBH("FL9");
             s->setYPXXFLMC("解热镇痛药");
             return s;
         }},
    };
}

struct BadLoad {
    const char* kind;
    // The result element's content, given what a reply of the method holds.
    std::function<std::string(const std::string& carried)> inner;
    const char* told;
};

const BadLoad kBadLoads[] = {
    {"a null result", [](const std::string&) { return std::string(); }, "网络不给力"},
    {"a refusal with its words", [](const std::string& carried) { return statusBlock(1, "百科维护中") + carried; },
     "百科维护中"},
    {"a refusal without words", [](const std::string& carried) { return statusBlock(-3, "") + carried; },
     "网络不给力"},
};

// Every text the window shows.
std::vector<std::string> shownTexts(pf::Window& window) {
    std::vector<std::string> texts;
    for (pf::View* v : findViews(window, [](const pf::View&) { return true; }, true))
        for (const std::string& text : v->displayedTexts()) texts.push_back(text);
    return texts;
}

class EncyclopediaLoadFailuresTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::UserDefaults::standard().setObject(pf::Value("R123"), "Rand");
    }
};

TEST_F(EncyclopediaLoadFailuresTest, EachScreenTellsALoadThatBroughtNothingToShowAndKeepsItsWayBack) {
    for (const LoadingScreen& screen : loadingScreens()) {
        for (const BadLoad& bad : kBadLoads) {
            SCOPED_TRACE(std::string(screen.name) + ", " + bad.kind);
            op.onSoap(screen.method, soapReply(screen.method, bad.inner(screen.carried)));
            advance(3);  // the toasts of the screen before gone
            pf::Toast::resetForTesting();
            auto shown = screen.make();
            showOver(std::make_shared<pf::ViewController>(), shown);
            const std::string told = screen.wordsTold ? bad.told : "网络不给力";
            ASSERT_TRUE(waitFor([&] { return lastToast() == told; })) << "told: " << lastToast();
            drain();
            if (screen.method == std::string("GetYPXXList") && &bad == &kBadLoads[1]) shoot("encyclopedia-products-refused");
            for (const std::string& text : shownTexts(window())) {
                EXPECT_EQ(text.find("(null)"), std::string::npos) << text;
                EXPECT_EQ(text.find(kRefusedName), std::string::npos) << text;
            }
            EXPECT_TRUE(goBack(window()));
        }
    }
}

}  // namespace
