// Every encyclopedia screen that loads a list or an entry from the encyclopedia's web
// service, met with the replies that are no answer to show: one cut off halfway, and the
// reply of a lost sign-in (rows or a record beside it). A cut-off reply is told "网络不给力"; a
// lost sign-in is told once with its words ("账号异常，请重新登录" for the login key's loss)
// and signs the member out once. Neither shows what the reply carried nor "(null)", and the
// screen keeps its back arrow.
#include <gtest/gtest.h>

#include <functional>

#include "encyclopedia/browse/JYBKViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/browse/ZZBKViewController.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"
#include "services/GetGUID.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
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
        {"symptom page", "GetZZXXModel", named("ZZXXModel", "JJ", "<IsSC>0</IsSC>"),
         [] {
             auto s = std::make_shared<ZZBKDetailViewController>();
             s->setZZBH("ZZ1");
             s->setZZMC("头痛");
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
         [] { return std::make_shared<JYBKViewController>(); }},
        {"sport categories", "GetYDFLList", "<YDFLList>" + named("BK_YDFL", "MC", "<YDBH>FL1</YDBH>") + "</YDFLList>",
         [] { return std::make_shared<YDBKViewController>(); }},
        {"a sport category", "GetYDInfoList", "<YDFLList>" + named("BK_YDFL", "MC", "<YDBH>S1</YDBH>") + "</YDFLList>",
         [] {
             auto s = std::make_shared<YDBKFLViewController>();
             s->setYDBH("FL1");
             return s;
         }},
        {"symptom list", "GetZZBKList",
         "<GXSJ>2016-06-01</GXSJ><ZZXXList>" + named("BK_ZZXX", "MC", "<ZZBH>Z1</ZZBH><JP>J</JP>") + "</ZZXXList>",
         [] { return std::make_shared<ZZBKViewController>(); }},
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
    // The reply to the method, given what a reply of it holds.
    std::function<std::string(const char* method, const std::string& carried)> reply;
    const char* told;
    bool signsOut;
};

const BadLoad kBadLoads[] = {
    {"a reply cut off",
     [](const char* method, const std::string& carried) {
         const std::string whole = soapReply(method, carried);
         return whole.substr(0, whole.size() / 2);
     },
     "网络不给力", false},
    {"a lost sign-in",
     [](const char* method, const std::string& carried) {
         return soapReply(method, statusBlock(-1, "登录已失效，请重新登录") + carried);
     },
     "登录已失效，请重新登录", true},
    {"a lost login key",
     [](const char* method, const std::string& carried) {
         return soapReply(method, statusBlock(1, "SoapHeader 验证失败") + carried);
     },
     "账号异常，请重新登录", true},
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
        // The account's sign-out, where its doors are fakes.
        door_fakes::answer("AccountDoors::signOut", [] {
            signOutAsTheAccountDoes();
            return std::any();
        });
    }
};

TEST_F(EncyclopediaLoadFailuresTest, EachScreenTellsALoadThatBroughtNothingToShowAndKeepsItsWayBack) {
    for (const LoadingScreen& screen : loadingScreens()) {
        for (const BadLoad& bad : kBadLoads) {
            SCOPED_TRACE(std::string(screen.name) + ", " + bad.kind);
            op.onSoap(screen.method, bad.reply(screen.method, screen.carried));
            signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
            const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
            advance(3);  // the toasts of the screen before gone
            pf::Toast::resetForTesting();
            auto shown = screen.make();
            showOver(std::make_shared<pf::ViewController>(), shown);
            ASSERT_TRUE(waitFor([&] { return lastToast() == bad.told; })) << "told: " << lastToast();
            drain();
            pf::OutsideWork::runMainLoopUntilIdle();
            // Nothing else is told, and a lost sign-in once (the gene encyclopedia asks twice).
            const std::vector<std::string> toasts = toastTexts();
            for (const std::string& text : toasts) EXPECT_EQ(text, bad.told);
            if (bad.signsOut) {
                EXPECT_EQ(toasts.size(), 1u);
            }
            EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + (bad.signsOut ? 1 : 0));
            if (screen.method == std::string("GetYPXXList") && &bad == &kBadLoads[1]) shoot("encyclopedia-products-signed-out");
            for (const std::string& text : shownTexts(window())) {
                EXPECT_EQ(text.find("(null)"), std::string::npos) << text;
                EXPECT_EQ(text.find(kRefusedName), std::string::npos) << text;
            }
            EXPECT_TRUE(goBack(window()));
        }
    }
}

// A guest holds no session to end: the reply of a lost sign-in (his login key's loss among
// them) is told as the screen's failure, once, and nobody is signed out.
TEST_F(EncyclopediaLoadFailuresTest, AGuestsLostSignInIsToldAsTheScreensFailureAndSignsNobodyOut) {
    for (const LoadingScreen& screen : loadingScreens()) {
        for (const BadLoad& bad : kBadLoads) {
            if (!bad.signsOut) continue;
            SCOPED_TRACE(std::string(screen.name) + ", " + bad.kind);
            GetGUID::RefreshGUIDWithString("GUID-1");  // a loss before took the login key
            op.onSoap(screen.method, bad.reply(screen.method, screen.carried));
            advance(3);  // the toasts of the screen before gone
            pf::Toast::resetForTesting();
            const std::size_t asked = op.requestsFor(screen.method).size();
            auto shown = screen.make();
            showOver(std::make_shared<pf::ViewController>(), shown);
            // The reply heard, whatever it made the screen say.
            ASSERT_TRUE(waitFor([&] {
                drain();
                return op.requestsFor(screen.method).size() > asked;
            }));
            pf::OutsideWork::runMainLoopUntilIdle();
            EXPECT_EQ(toastTexts(), std::vector<std::string>{"网络不给力"});
            EXPECT_TRUE(door_fakes::callsOf("AccountDoors::signOut").empty());
            for (const std::string& text : shownTexts(window())) EXPECT_EQ(text.find(kRefusedName), std::string::npos) << text;
            EXPECT_TRUE(goBack(window()));
        }
    }
}

}  // namespace
