#pragma once
// Shared set-up of the reading screen tests: a visible window, a loopback server standing
// in for the operator's hosts (the configuration pointed at it, a fresh login key and
// random tag stored), the report store created, and helpers to push a screen, answer
// JSON requests and save a screenshot to the gallery.
#include <string>

#include "foundation/Configuration.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "reports/archive/HReportSql3.h"
#include "services/GetGUID.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace readingtest {

inline constexpr const char* kNamespace = "http://ws.example-operator.cn/";

class ReadingTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pf::test::pointServicesAt(server, kNamespace);
        GetGUID::RefreshGUIDWithString("GUID-1");
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("8361,YHNL,IOS,V3.7"), "Rand");
        HReportSql3::createHReportSql3DatabaseIfNotExists();
    }

    // A navigation stack with a plain root screen and the screen pushed on it.
    template <class Screen>
    Screen& push(std::shared_ptr<Screen> screen) {
        auto root = std::make_shared<pf::ViewController>();
        nav = pf::NavigationController::initWithRootViewController(root);
        nav->setNavigationBarHidden(true);
        pf::setRootViewController(window(), nav);
        drain();
        nav->pushViewController(screen, false);
        drain();
        return *screen;
    }

    void answerJson(const std::string& path, const std::string& body, double delay = 0) {
        server.answer(path, 200, "application/json", body, {}, delay);
    }

    // The window as a picture in gallery/<name>.png; the picture.
    std::shared_ptr<pf::Image> shoot(const std::string& name) {
        window().layoutIfNeeded();
        auto image = window().snapshotImage(2);
        if (image) pf::test::writeGalleryImage(*image, name);
        return image;
    }
    static pf::Color pixel(const pf::Image& image, double x, double y) {
        return image.pixelAt(int(x * image.scale()), int(y * image.scale()));
    }

    // Goes back from the pushed screen before its one delayed reply arrives (the animated pop
    // finished) and lets the reply come: true when the screen was released and the reply
    // showed nothing.
    bool closingDropsTheLateReply(std::weak_ptr<pf::ViewController> screen) {
        if (!pf::test::goBack(window())) return false;
        drain();
        advance(1);
        if (!server.waitForRequests(1)) return false;
        pf::RunLoop::main().runUntil([] { return false; }, 0.6);
        return screen.expired() && pf::test::visibleToastTexts().empty();
    }

    bool waitForText(const std::string& text) {
        return waitFor([&] { return pf::test::findByText(window(), text) != nullptr; });
    }

    pf::test::LoopbackServer server;
    std::shared_ptr<pf::NavigationController> nav;
};

}  // namespace readingtest
