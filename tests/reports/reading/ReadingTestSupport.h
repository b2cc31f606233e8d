#pragma once
// The reading screens' tests on the screen-test kit: a random tag stored, the report store
// created, and JSON answers of the operator's API.
#include <memory>
#include <string>

#include "foundation/Configuration.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "records/HReportSql3.h"
#include "services/GetGUID.h"
#include "tests/support/ScreenTest.h"

namespace readingtest {

inline constexpr const char* kNamespace = pf::test::kOperatorNamespace;

class ReadingTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("8361,YHNL,IOS,V3.7"), "Rand");
        HReportSql3::createHReportSql3DatabaseIfNotExists();
    }

    // A navigation stack with a plain root screen and the screen pushed on it.
    template <class Screen>
    Screen& push(std::shared_ptr<Screen> screen) {
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        return *screen;
    }

    void answerJson(const std::string& path, const std::string& body, double delay = 0) {
        server.answer(path, 200, "application/json", body, {}, delay);
    }

    // Goes back from the pushed screen by its back arrow before its one delayed reply
    // arrives (the loading's progress view leaves the arrow in reach; the animated pop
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
};

}  // namespace readingtest
