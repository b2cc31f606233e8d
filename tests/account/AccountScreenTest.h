#pragma once
// The fixture of the account screens' tests (sign-in, registration, password, binding,
// personal information, gesture lock), on the screen-test kit: the account's replies, the
// screens that opened the account screens, and a finger drawing a gesture pattern.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/GestureLockView.h"
#include "services/GetGUID.h"
#include "tests/support/ScreenTest.h"

namespace accounttest {

inline constexpr const char* kNamespace = pf::test::kOperatorNamespace;

// A screen standing for whatever opened the account screens.
class OpenerScreen : public pf::ViewController {
public:
    explicit OpenerScreen(std::string name = "OpenerScreen") : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

using pf::test::soapReply;
inline std::string soap(const std::string& method, const std::string& inner) { return soapReply(method, inner); }
// The flat result fields (without ReturnValue when v is empty).
inline std::string status(int returnSuccess, const std::string& message, const std::string& value = "") {
    return pf::test::returnFields(returnSuccess, message,
                                  value.empty() ? std::nullopt : std::optional<std::string>(value));
}
// A reply whose result element holds ReturnSuccess, ReturnMsg and ReturnValue itself.
inline std::string result(const std::string& method, int success, const std::string& message,
                          const std::string& value = "") {
    return pf::test::flatReply(method, success, message, value);
}
// A reply with a Status element and the account's fields beside it.
inline std::string accountReply(const std::string& method, int success, const std::string& message,
                           const std::string& hybh = "HY900") {
    return soap(method, pf::test::statusBlock(success, message) + "<HYBH>" + hybh +
                            "</HYBH><XM>新会员</XM><SJHM>13900001111</SJHM><XB>女</XB>");
}

class AccountScreenTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Configuration::shared().set(ConfigKey::kEmrPartnerBase, server.url("API/"));
        GetGUID::RefreshGUIDWithString("KEY");
    }

    // The stack: the given screens below, then the screen under test on top.
    template <class S>
    S& show(std::shared_ptr<S> screen, std::vector<std::string> below = {"OpenerScreen"}) {
        std::vector<std::shared_ptr<pf::ViewController>> stack;
        for (auto& name : below) stack.push_back(std::make_shared<OpenerScreen>(name));
        showAsRoot(stack.front());
        for (std::size_t i = 1; i < stack.size(); ++i) nav->pushViewController(stack[i], false);
        drain();
        nav->pushViewController(screen, false);
        drain();
        return *screen;
    }
    // A plain screen "Root" at the root, the screen pushed over it (animated).
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        showOver(std::make_shared<OpenerScreen>("Root"), screen, false, true);
        window().layoutIfNeeded();
        return screen;
    }

    // The reply of a SOAP method on any service file: its result element holding inner.
    void reply(const std::string& method, const std::string& inner) { op.onSoap(method, soap(method, inner)); }
    // The whole reply of a SOAP method on "Consultant.asmx".
    void answer(const std::string& method, const std::string& body) {
        server.answerSoap("/InterFace/WebService/Consultant.asmx", std::string(kNamespace) + method, body);
    }
    // Requests of a method, oldest first.
    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) const {
        return op.requestsFor(method);
    }
    // The text of an element in the last request of a method ("<none>" without a request,
    // "<absent>" without the element).
    std::string sent(const std::string& method, const std::string& element) const { return op.sent(method, element); }

    std::vector<std::string> stack() { return pf::test::navigationStackClassNames(window()); }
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
    std::shared_ptr<pf::Image> render(const std::string& name) { return shoot(name); }

    std::shared_ptr<pf::NavigationController>& nav_ = nav;
};

}  // namespace accounttest
