#pragma once
// The fixture of the account screens' tests (sign-in, registration, password, binding,
// personal information, gesture lock): a visible key window, the operator's services stood
// in by a loopback server with the configuration pointed at it and a fresh login key, and
// helpers to put a screen on a navigation stack, answer web methods, read what was sent,
// find and tap what a person sees, draw a gesture pattern and render the window into the
// gallery.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/SignInRoutes.h"
#include "foundation/Configuration.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/GestureLockView.h"
#include "services/GetGUID.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace accounttest {

inline constexpr const char* kNamespace = servicetest::kNamespace;

// A screen standing for whatever opened the account screens.
class OpenerScreen : public pf::ViewController {
public:
    explicit OpenerScreen(std::string name = "OpenerScreen") : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

// <soap:Envelope><soap:Body><M Response><M Result>inner</...>
inline std::string soap(const std::string& method, const std::string& inner) {
    return servicetest::soapReply(method, inner);
}
// "<ReturnSuccess>n</ReturnSuccess><ReturnMsg>m</ReturnMsg><ReturnValue>v</ReturnValue>"
// (without ReturnValue when v is empty).
inline std::string status(int returnSuccess, const std::string& message, const std::string& value = "") {
    return "<ReturnSuccess>" + std::to_string(returnSuccess) + "</ReturnSuccess><ReturnMsg>" + message +
           "</ReturnMsg>" + (value.empty() ? "" : "<ReturnValue>" + value + "</ReturnValue>");
}
// A reply whose result element holds ReturnSuccess, ReturnMsg and ReturnValue itself.
inline std::string result(const std::string& method, int success, const std::string& message,
                          const std::string& value = "") {
    return soap(method, "<ReturnSuccess>" + std::to_string(success) + "</ReturnSuccess><ReturnMsg>" + message +
                            "</ReturnMsg><ReturnValue>" + value + "</ReturnValue>");
}
// A reply with a Status element and the account's fields beside it.
inline std::string account(const std::string& method, int success, const std::string& message,
                           const std::string& hybh = "HY900") {
    return soap(method, "<Status><ReturnSuccess>" + std::to_string(success) + "</ReturnSuccess><ReturnMsg>" +
                            message + "</ReturnMsg></Status><HYBH>" + hybh +
                            "</HYBH><XM>新会员</XM><SJHM>13900001111</SJHM><XB>女</XB>");
}

class AccountScreenTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pf::test::pointServicesAt(server, kNamespace);
        Configuration::shared().set(ConfigKey::kEmrPartnerBase, server.url("API/"));
        GetGUID::RefreshGUIDWithString("KEY");
        // Where a sign-in goes on to, as the application installs it at start-up.
        sign_in_routes::install();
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

    // The stack: the given screens below, then the screen under test on top.
    template <class S>
    S& show(std::shared_ptr<S> screen, std::vector<std::string> below = {"OpenerScreen"}) {
        std::vector<std::shared_ptr<pf::ViewController>> stack;
        for (auto& name : below) stack.push_back(std::make_shared<OpenerScreen>(name));
        nav_ = pf::NavigationController::initWithRootViewController(stack.front());
        for (std::size_t i = 1; i < stack.size(); ++i) nav_->pushViewController(stack[i], false);
        pf::setRootViewController(window(), nav_);
        drain();
        nav_->pushViewController(screen, false);
        drain();
        return *screen;
    }
    // A navigation stack with the screen as its root, as the window's root.
    std::shared_ptr<pf::NavigationController> showAsRoot(std::shared_ptr<pf::ViewController> screen) {
        nav_ = pf::NavigationController::initWithRootViewController(std::move(screen));
        pf::setRootViewController(window(), nav_);
        drain();
        return nav_;
    }
    // A plain screen "Root" at the root, the screen pushed over it (animated).
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        showAsRoot(std::make_shared<OpenerScreen>("Root"))->pushViewController(screen, true);
        drain();
        window().layoutIfNeeded();
        return screen;
    }

    // The reply of a SOAP method on any service file: its result element holding inner.
    void reply(const std::string& method, const std::string& inner) {
        std::lock_guard<std::mutex> lock(replies_->mutex);
        replies_->byMethod[method] = soap(method, inner);
    }
    // The whole reply of a SOAP method on "Consultant.asmx".
    void answer(const std::string& method, const std::string& body) {
        server.answerSoap("/InterFace/WebService/Consultant.asmx", std::string(kNamespace) + method, body);
    }
    // Requests of a method, oldest first.
    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) const {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.header("SOAPAction") == std::string(kNamespace) + method) out.push_back(r);
        return out;
    }
    // The text of an element in the last request of a method ("<none>" without a request,
    // "<absent>" without the element).
    std::string sent(const std::string& method, const std::string& element) const {
        auto all = requestsFor(method);
        if (all.empty()) return "<none>";
        const std::string body = all.back().bodyText();
        const auto open = "<" + element + ">";
        auto a = body.find(open);
        if (a == std::string::npos) return "<absent>";
        a += open.size();
        return body.substr(a, body.find("</" + element + ">", a) - a);
    }

    std::vector<std::string> stack() { return pf::test::navigationStackClassNames(window()); }
    // The visible button with this title (a bar title of the same text is not a button).
    pf::Button* button(const std::string& title) {
        return dynamic_cast<pf::Button*>(pf::test::findView(
            window(),
            [&](const pf::View& v) {
                auto* b = dynamic_cast<const pf::Button*>(&v);
                return b && b->titleForState(pf::ControlState::Normal) == title;
            },
            true));
    }
    // Taps the button and lets the main queue run what the tap started.
    bool tapButton(const std::string& title) {
        auto* b = button(title);
        const bool tapped = b && pf::test::tap(*b);
        drain();
        return tapped;
    }
    // The text field with this placeholder.
    pf::TextField* field(const std::string& placeholder) {
        return dynamic_cast<pf::TextField*>(pf::test::findView(window(), [&](const pf::View& v) {
            auto* f = dynamic_cast<const pf::TextField*>(&v);
            return f && f->placeholder() == placeholder;
        }));
    }
    bool tapText(const std::string& text) {
        auto* v = pf::test::findByText(window(), text);
        return v && pf::test::tap(*v);
    }
    std::string lastToast() {
        auto t = pf::test::toastTexts();
        return t.empty() ? "" : t.back();
    }
    static std::optional<std::string> defaultText(const std::string& key) {
        return pf::UserDefaults::standard().stringForKey(key);
    }
    static void setDefault(const std::string& key, const std::string& value) {
        pf::UserDefaults::standard().setObject(pf::Value(value), key);
    }
    static std::optional<std::string> secret(const std::string& key) { return pf::SecureStore::shared().get(key); }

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

    // Renders the window into the gallery and answers the picture for pixel checks.
    std::shared_ptr<pf::Image> render(const std::string& name) {
        window().layoutIfNeeded();
        auto dir = std::filesystem::current_path() / "gallery";
        std::filesystem::create_directories(dir);
        auto path = (dir / (name + ".png")).string();
        if (!pf::test::screenshot(window(), path)) return nullptr;
        return pf::Image::imageWithContentsOfFile(path);
    }
    // The colour at a point of the window (the picture holds the window's pixels).
    pf::Color pixel(const pf::Image& image, double x, double y) {
        const double perPoint = image.pixelWidth() / window().bounds().width();
        return image.pixelAt(int(x * perPoint), int(y * perPoint));
    }

    pf::test::LoopbackServer server;
    std::shared_ptr<pf::NavigationController> nav_;

private:
    struct Replies {
        std::mutex mutex;
        std::map<std::string, std::string> byMethod;
    };
    std::shared_ptr<Replies> replies_ = std::make_shared<Replies>();
};

}  // namespace accounttest
