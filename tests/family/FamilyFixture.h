#pragma once
// Screens of the family subsystem against a loopback operator service: a signed-in
// account "HY1" with a fresh login key, the configuration pointed at the server, and
// helpers that write the operator's SOAP replies.
#include <filesystem>
#include <string>

#include "foundation/Configuration.h"
#include "platform/core/UserDefaults.h"
#include "services/GetGUID.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace familytest {

using servicetest::kNamespace;
using servicetest::soapReply;

inline std::string status(int code, const std::string& msg = "") {
    return "<Status><ReturnSuccess>" + std::to_string(code) + "</ReturnSuccess><ReturnMsg>" + msg +
           "</ReturnMsg></Status>";
}

// The folder the gallery pictures go to (made when missing).
inline std::string galleryPath(const std::string& name) {
    auto dir = std::filesystem::current_path() / "gallery";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

class FamilyScreenTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pf::test::pointServicesAt(server, kNamespace);
        GetGUID::RefreshGUIDWithString("GUID-1");
        pf::UserDefaults::standard().setBool(true, "familyIntroduce");  // the guide was seen
        signIn(pf::Dict{{"HYBH", "HY1"}, {"XM", "王明"}, {"YZBM", "100 080"}, {"SSDQ", "北京市海淀区"}});
    }
    void signIn(const pf::Dict& login) {
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value(login), "DoctorDict");
    }
    void answer(const std::string& file, const std::string& method, const std::string& body) {
        server.answerSoap(std::string("/InterFace/WebService/") + file, std::string(kNamespace) + method, body);
    }
    // The requests that went to a web method (by SOAPAction).
    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) const {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests()) {
            if (r.header("SOAPAction").value_or("").find(method) != std::string::npos) out.push_back(r);
        }
        return out;
    }
    // The opener's screen at the root of a navigation stack, with the screen pushed on it.
    // Stacks of screens that draw their own bar keep the stack's bar hidden.
    std::shared_ptr<pf::NavigationController> open(std::shared_ptr<pf::ViewController> screen,
                                                   bool ownBar = true) {
        auto root = std::make_shared<pf::ViewController>();
        root->setTitle("opener");
        nav = pf::NavigationController::initWithRootViewController(root);
        nav->setNavigationBarHidden(ownBar, false);
        pf::setRootViewController(window(), nav);
        drain();
        nav->pushViewController(std::move(screen), false);
        drain();
        return nav;
    }
    // Writes the window to gallery/<name>.png and reads it back.
    std::shared_ptr<pf::Image> shoot(const std::string& name) {
        const std::string path = galleryPath(name);
        if (!pf::test::screenshot(window(), path)) return nullptr;
        return pf::Image::imageWithContentsOfFile(path);
    }
    // The colour at a point of the window in a screenshot of it.
    pf::Color px(const pf::Image& shot, double x, double y) {
        const double scale = shot.pixelWidth() / window().bounds().width();
        return shot.pixelAt(int(x * scale), int(y * scale));
    }
    pf::test::LoopbackServer server;
    std::shared_ptr<pf::NavigationController> nav;
};

}  // namespace familytest
