#pragma once
// The fixture of the account screens' tests: a key window, a loopback operator service
// that answers SOAP methods by their SOAPAction (any service file), the configuration
// pointed at it, and helpers to show a screen on a navigation stack, find its controls by
// what they show, and draw a gesture pattern with a finger.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/GestureLockView.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"

namespace accountform {

// "<ReturnSuccess>n</ReturnSuccess><ReturnMsg>m</ReturnMsg><ReturnValue>v</ReturnValue>"
inline std::string status(int returnSuccess, const std::string& message, const std::string& value = "") {
    return "<ReturnSuccess>" + std::to_string(returnSuccess) + "</ReturnSuccess><ReturnMsg>" + message +
           "</ReturnMsg>" + (value.empty() ? "" : "<ReturnValue>" + value + "</ReturnValue>");
}

// The screen at the root of a stack, below the screen a test pushes.
class Root : public pf::ViewController {
public:
    std::string className() const override { return "Root"; }
};

class AccountFormTest : public servicetest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey();
        window_ = std::make_shared<pf::Window>();
        window_->setBackgroundColor(pf::Color::whiteColor());
        window_->makeKeyAndVisible();
        // The server's threads may still answer a late request (a sign-in's member list)
        // while the fixture goes: they share the replies, not the fixture.
        server.setFallback([replies = replies_](const pf::test::RecordedRequest& r)
                               -> std::optional<pf::test::LoopbackAnswer> {
            std::string action = r.header("SOAPAction").value_or("");
            std::string method = action.substr(action.rfind('/') + 1);
            std::lock_guard<std::mutex> lock(replies->mutex);
            auto it = replies->byMethod.find(method);
            if (it == replies->byMethod.end()) return std::nullopt;
            return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", it->second, {}, 0};
        });
    }
    void TearDown() override {
        if (pf::View* fr = pf::View::currentFirstResponder()) fr->resignFirstResponder();
        window_.reset();
        ServiceTest::TearDown();
    }

    pf::Window& window() { return *window_; }

    // The reply of a SOAP method: its result element holding inner.
    void reply(const std::string& method, const std::string& inner) {
        std::lock_guard<std::mutex> lock(replies_->mutex);
        replies_->byMethod[method] = servicetest::soapReply(method, inner);
    }
    // Requests of a method, oldest first.
    std::vector<pf::test::RecordedRequest> sent(const std::string& method) const {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.header("SOAPAction").value_or("") == std::string(servicetest::kNamespace) + method) out.push_back(r);
        return out;
    }
    // The text of an element of the last request of a method ("" when none).
    std::string sentValue(const std::string& method, const std::string& element) const {
        auto all = sent(method);
        if (all.empty()) return "";
        const std::string body = all.back().bodyText();
        const auto open = body.find("<" + element + ">");
        if (open == std::string::npos) return "";
        const auto from = open + element.size() + 2;
        return body.substr(from, body.find("</" + element + ">", from) - from);
    }

    // A navigation stack with the screen on it, as the window's root.
    std::shared_ptr<pf::NavigationController> show(std::shared_ptr<pf::ViewController> screen) {
        auto nav = pf::NavigationController::initWithRootViewController(std::move(screen));
        pf::setRootViewController(window(), nav);
        drain();
        return nav;
    }

    // Root on a stack, the screen pushed over it.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        auto nav = show(std::make_shared<Root>());
        nav->pushViewController(screen, true);
        drain();
        window().layoutIfNeeded();
        return screen;
    }

    pf::Button* button(const std::string& title) {
        return dynamic_cast<pf::Button*>(pf::test::findByText(window(), title));
    }
    pf::TextField* field(const std::string& textOrPlaceholder) {
        return dynamic_cast<pf::TextField*>(pf::test::findByText(window(), textOrPlaceholder, false));
    }
    bool tapButton(const std::string& title) {
        auto* b = button(title);
        bool ok = b && pf::test::tap(*b);
        drain();
        return ok;
    }
    std::string lastToast() {
        auto all = pf::test::toastTexts();
        return all.empty() ? "" : all.back();
    }

    // A finger through the dots of the pattern ("1235"), lifted at the end unless told.
    void drawPattern(pf::GestureLockView& pad, const std::string& pattern, bool lift = true) {
        auto at = [&](char dot) {
            pf::Point c = pad.centerOfDot(dot - '0');
            return pad.convertPoint_toView(c, nullptr);
        };
        pf::Point from = at(pattern.front());
        window().sendTouch(from, pf::TouchPhase::Began);
        for (std::size_t i = 1; i < pattern.size(); ++i) {
            pf::Point to = at(pattern[i]);
            for (int step = 1; step <= 8; ++step) {
                advance(1.0 / 60);
                double f = step / 8.0;
                window().sendTouch(pf::Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f},
                                   pf::TouchPhase::Moved);
            }
            from = to;
        }
        if (lift) window().sendTouch(from, pf::TouchPhase::Ended);
        drain();
    }

    // The window as a picture, written to the gallery under the name.
    std::shared_ptr<pf::Image> gallery(const std::string& name) {
        window().layoutIfNeeded();
        auto shot = window().snapshotImage(2);
        if (shot) pf::test::writeGalleryImage(*shot, name);
        return shot;
    }
    static pf::Color pixel(const pf::Image& shot, double x, double y) {
        return shot.pixelAt(int(x * shot.scale()), int(y * shot.scale()));
    }

private:
    struct Replies {
        std::mutex mutex;
        std::map<std::string, std::string> byMethod;
    };
    std::shared_ptr<pf::Window> window_;
    std::shared_ptr<Replies> replies_ = std::make_shared<Replies>();
};

}  // namespace accountform
