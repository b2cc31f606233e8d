// Stand-in screens of subsystems that are not built yet: each opens with its title and
// the not-built-yet line, and keeps what its opener handed it.
#include <gtest/gtest.h>

#include <functional>

#include "app/StandInPage.h"
#include "app/UserLoginViewController.h"
#include "community/circles/CommunityRootViewController.h"
#include "monitoring/BloodPressureViewController.h"
#include "monitoring/BloodSugarViewController.h"
#include "news/NewsList1ViewController.h"
#include "personal/GoodsDetailVC.h"
#include "personal/PersonalCenterVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reports/archive/NewTopViewController.h"
#include "reports/reading/BGCollectionViewController.h"
#include "reports/reading/ExpandReadViewController.h"
#include "reports/reading/HRDetailViewController.h"
#include "reports/reading/NewJiBingViewController.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ScreenDriver.h"

using namespace pf::test;

namespace {

class StandInsTest : public UiTest {
protected:
    // Pushes the screen over a plain root, as an opener would.
    void open(std::shared_ptr<pf::ViewController> screen) {
        auto root = std::make_shared<pf::ViewController>();
        nav = pf::NavigationController::initWithRootViewController(root);
        // The stacks of the custom-bar screens keep their own bar hidden.
        nav->setNavigationBarHidden(dynamic_cast<QRBCustomNavigationViewController*>(screen.get()) != nullptr);
        setRootViewController(window(), nav);
        drain();
        nav->pushViewController(std::move(screen), true);
        drain();
    }
    std::shared_ptr<pf::NavigationController> nav;
};

struct Case {
    const char* className;
    const char* title;
    // Makes the screen and sets what its opener sets; the check reads it back.
    std::function<std::shared_ptr<pf::ViewController>()> make;
    std::function<bool(pf::ViewController&)> keeps;
};

template <class Screen>
Screen& as(pf::ViewController& vc) {
    return dynamic_cast<Screen&>(vc);
}

TEST_F(StandInsTest, EachOpensWithItsTitleTheNoticeAndWhatItWasHanded) {
    auto member = std::make_shared<PersonInfo>();
    member->setName(std::string("张三"));
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    LoginSuccessDelegate loginDelegate;
    bool blockCalled = false;
    const Case cases[] = {
        {"NewsList1ViewController", "资讯", [] { return std::make_shared<NewsList1ViewController>(); }, {}},
        {"GoodsDetailVC", "商城", [] { return std::make_shared<GoodsDetailVC>(); }, {}},
        {"PersonalCenterVC", "我的", [] { return std::make_shared<PersonalCenterVC>(); }, {}},
        {"CommunityRootViewController", "社区", [] { return std::make_shared<CommunityRootViewController>(); }, {}},
        {"NewTopViewController", "首页", [] { return std::make_shared<NewTopViewController>(); }, {}},
        {"UserLoginViewController", "登录",
         [&] {
             auto s = std::make_shared<UserLoginViewController>();
             s->setLoginDelegate(&loginDelegate);
             s->setLoginBlock([&](const std::any&) { blockCalled = true; });
             return s;
         },
         [&](pf::ViewController& vc) {
             auto& s = as<UserLoginViewController>(vc);
             s.loginBlock()(std::any());
             return s.loginDelegate() == &loginDelegate && blockCalled;
         }},
        {"NewJiBingViewController", "空腹血糖",
         [] {
             auto s = std::make_shared<NewJiBingViewController>();
             s->setGetDoctorArray({"全科", ""});
             s->setCurrentTitle("空腹血糖");
             s->setCurrentItmeId("GJZ01");
             s->setPublishID("NL1");
             s->setIsFromTxtReport(true);
             return s;
         },
         [](pf::ViewController& vc) {
             auto& s = as<NewJiBingViewController>(vc);
             return s.getDoctorArray() == std::vector<std::string>{"全科", ""} && s.currentItmeId() == "GJZ01" &&
                    s.PublishID() == "NL1" && s.OrganID().empty() && s.isFromTxtReport();
         }},
        {"HRDetailViewController", "体检报告",
         [] {
             auto s = std::make_shared<HRDetailViewController>();
             pf::Dict row;
             row.set("BGBH", pf::Value("B001"));
             s->setReportDict(pf::Value(row));
             return s;
         },
         [](pf::ViewController& vc) {
             return as<HRDetailViewController>(vc).reportDict().text("BGBH") == std::optional<std::string>("B001");
         }},
        {"BGCollectionViewController", "档案选择",
         [] {
             auto s = std::make_shared<BGCollectionViewController>();
             s->setBGLX("(null)");
             return s;
         },
         [](pf::ViewController& vc) { return as<BGCollectionViewController>(vc).BGLX() == "(null)"; }},
        {"ExpandReadViewController", "报告解读",
         [&] {
             auto s = std::make_shared<ExpandReadViewController>();
             s->setHYBH("H1");
             s->setTJPH("T9");
             s->setReportInfo(report);
             return s;
         },
         [&](pf::ViewController& vc) {
             auto& s = as<ExpandReadViewController>(vc);
             return s.HYBH() == "H1" && s.TJPH() == "T9" && s.reportInfo() == report && !s.popLastVC();
         }},
        {"BloodSugarViewController", "血糖",
         [&] {
             auto s = std::make_shared<BloodSugarViewController>();
             s->setInfo(member);
             s->setCYBH("C1");
             s->setGXBH("0");
             return s;
         },
         [&](pf::ViewController& vc) {
             auto& s = as<BloodSugarViewController>(vc);
             return s.info() == member && s.CYBH() == "C1" && s.GXBH() == "0";
         }},
        {"BloodPressureViewController", "血压",
         [&] {
             auto s = std::make_shared<BloodPressureViewController>();
             s->setInfo(member);
             s->setCYBH("C2");
             s->setGXBH("3");
             return s;
         },
         [&](pf::ViewController& vc) {
             auto& s = as<BloodPressureViewController>(vc);
             return s.info() == member && s.CYBH() == "C2" && s.GXBH() == "3";
         }},
    };
    for (const auto& c : cases) {
        open(c.make());
        auto* front = visibleController(window());
        ASSERT_NE(front, nullptr) << c.className;
        EXPECT_EQ(front->className(), c.className);
        EXPECT_EQ(navigationStackTitles(window()).back(), c.title) << c.className;
        EXPECT_NE(findByText(window(), c.title), nullptr) << c.className << ": title not shown";
        EXPECT_NE(findByText(window(), StandInPage::kNotice), nullptr) << c.className << ": no notice";
        if (std::string(c.className) == "BloodSugarViewController") {
            auto picture = window().renderImage();
            ASSERT_TRUE(writeGalleryImage(*picture, "StandIn-blood-sugar"));
            EXPECT_TRUE(colorsNear(picture->pixelAt(20, 40), pf::Color::rgb(36, 157, 216)));    // the bar
            EXPECT_TRUE(colorsNear(picture->pixelAt(20, 600), pf::Color::rgb(238, 239, 243)));  // the page
        }
        if (c.keeps) {
            EXPECT_TRUE(c.keeps(*front)) << c.className;
        }
    }
}

TEST_F(StandInsTest, TheTypedInReadingGoesBackToTheRootUnlessToldToPopOne) {
    for (bool popLast : {false, true}) {
        open(std::make_shared<pf::ViewController>());
        auto reading = std::make_shared<ExpandReadViewController>();
        reading->setPopLastVC(popLast);
        nav->setNavigationBarHidden(true);
        nav->pushViewController(reading, true);
        drain();
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        ASSERT_TRUE(tap(*reading->leftBarButton()));
        drain();
        EXPECT_EQ(nav->viewControllers().size(), popLast ? 2u : 1u) << popLast;
    }
}

}  // namespace
