#pragma once
// Shared set-up of the reading screens' tests: a visible window, the operator's reading
// service on a loopback server (list and upload methods of both kinds), a signed-in
// account "HY1", readings put straight into the stores, and pictures for the gallery.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "foundation/Configuration.h"
#include "monitoring/BloodSugarDatabase.h"
#include "monitoring/MonitorDatabase.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "services/GetGUID.h"
#include "tests/support/ListDriver.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace readingtest {

inline constexpr const char* kNamespace = "http://ws.example-operator.cn/";

inline std::string soapReply(const std::string& method, const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           method + "Response xmlns=\"" + kNamespace + "\"><" + method + "Result>" + inner + "</" + method +
           "Result></" + method + "Response></soap:Body></soap:Envelope>";
}

inline std::string methodOf(const pf::test::RecordedRequest& r) {
    const std::string action = r.header("SOAPAction").value_or("");
    return action.substr(action.rfind('/') + 1);
}

// The records of an upload request, in order.
inline std::vector<pf::Value> sentRecords(const pf::test::RecordedRequest& r) {
    const std::string method = methodOf(r);
    auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    const pf::Value* v = doc ? doc->get("soap:Envelope") : nullptr;
    for (const char* step : {"soap:Body", method.c_str(), "param", "LS"}) v = v ? v->get(step) : nullptr;
    const pf::Value* items = v ? v->get(pf::Text::hasPrefix(method, "XT_") ? "WLW_SBCL_XT" : "WLW_SBCL_XY") : nullptr;
    if (!items) return {};
    if (items->isArray()) return *items->array();
    return {*items};
}

// The operator's reading service: empty lists (nothing on the server), and uploads
// answered with new ids or refused.
struct ReadingService {
    enum class Upload { Ids, Refused, Broken, Silent };
    std::mutex mutex;
    Upload upload = Upload::Ids;
    int nextId = 700;
};

class ReadingScreenTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pf::test::pointServicesAt(server, kNamespace);
        GetGUID::RefreshGUIDWithString("GUID-1");
        pf::UserDefaults::standard().setObject("HY1", "SQL__LOCAL_HYBH");
        server.setFallback([this](const pf::test::RecordedRequest& r) { return answer(r); });
    }

    std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
        std::lock_guard lock(service.mutex);
        const std::string method = methodOf(r);
        if (pf::Text::hasSuffix(method, "_GetList")) {
            return xml(soapReply(method, "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><LS/>"));
        }
        switch (service.upload) {
            case ReadingService::Upload::Ids: {
                std::string ids;
                const bool sugar = pf::Text::hasPrefix(method, "XT_");
                for (const auto& record : sentRecords(r)) {
                    const std::string known = record.text(sugar ? "XTPID" : "XYPID").value_or("0");
                    ids += (ids.empty() ? "" : ",") + (known != "0" ? known : std::to_string(service.nextId++));
                }
                return xml(soapReply(method, "<ReturnSuccess>0</ReturnSuccess><ReturnValue>" + ids + "</ReturnValue>"));
            }
            case ReadingService::Upload::Refused:
                return xml(soapReply(method, "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>数据有误</ReturnMsg>"));
            case ReadingService::Upload::Silent:
                return xml(soapReply(method, "<ReturnMsg>收到</ReturnMsg>"));
            case ReadingService::Upload::Broken: {
                pf::test::LoopbackAnswer a = xml("<soap:Fault/>");
                a.status = 500;
                return a;
            }
        }
        return std::nullopt;
    }
    static pf::test::LoopbackAnswer xml(std::string body) {
        pf::test::LoopbackAnswer a;
        a.contentType = "text/xml; charset=utf-8";
        a.body = std::move(body);
        return a;
    }

    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) const {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests()) {
            if (methodOf(r) == method) out.push_back(r);
        }
        return out;
    }
    // Lets replies in flight arrive and be handled.
    void settle() {
        for (int i = 0; i < 6; ++i) waitFor([] { return false; }, 0.05);
        drain();
    }

    // Plays another phone: the screen and the window take that size.
    void useScreen(double w, double h) {
        pf::Screen::main().setSize({w, h});
        window().setFrame(pf::Rect(0, 0, w, h));
    }

    // Shows a screen as the root of a navigation stack.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        nav = pf::NavigationController::initWithRootViewController(screen);
        pf::setRootViewController(window(), nav);
        drain();
        return screen;
    }

    // Renders the window into gallery/<name>.png and returns the picture.
    std::shared_ptr<pf::Image> render(const std::string& name) {
        window().layoutIfNeeded();
        auto image = window().snapshotImage();
        const auto dir = std::filesystem::current_path() / "gallery";
        std::filesystem::create_directories(dir);
        auto png = image->pngData();
        std::ofstream(dir / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        return image;
    }
    static pf::Color at(const pf::Image& image, double x, double y) {
        return image.pixelAt(int(std::lround(x * image.scale())), int(std::lround(y * image.scale())));
    }
    static bool near(pf::Color a, pf::Color b, double tol = 0.08) {
        return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
    }

    BloodSugarDatabase& sugarStore() { return *BloodSugarDatabase::shareBloodSugarDatabase(); }
    MonitorDatabase& pressureStore() { return *MonitorDatabase::shareDatabase(); }

    ReadingService service;
    // After what it answers from, so it stops first.
    pf::test::LoopbackServer server;
    std::shared_ptr<pf::NavigationController> nav;
};

// A stored blood-sugar reading of member CY1.
inline BloodSugarModel sugar(const std::string& checkTime, const std::string& value, const std::string& kind = "0",
                             const std::string& keyID = "0", const std::string& valid = "Y",
                             const std::string& equipment = "0") {
    BloodSugarModel m;
    m.setKeyID(keyID);
    m.setCheckTime(checkTime);
    m.setCreateTime(checkTime);
    m.setUserID("HY1");
    m.setPersonID("CY1");
    m.setState("正常");
    m.setMeasure(value);
    m.setMeasureTime(kind);
    m.setSource(equipment == "0" ? "L" : "S");
    m.setEquipmentID(equipment);
    m.setIseffective(valid);
    return m;
}

inline BloodpressureModel pressure(const std::string& checkTime, const std::string& systolic,
                                   const std::string& diastolic, const std::string& heart = "72",
                                   const std::string& keyID = "0", const std::string& valid = "Y",
                                   const std::string& state = "3", const std::string& equipment = "0") {
    BloodpressureModel m;
    m.setKeyID(keyID);
    m.setCheckTime(checkTime);
    m.setCreateTime(checkTime);
    m.setUserID("HY1");
    m.setPersonID("CY1");
    m.setState(state);
    m.setSystolic(systolic);
    m.setDiastolic(diastolic);
    m.setHeartrate(heart);
    m.setSource(equipment == "0" ? "L" : "S");
    m.setEquipmentID(equipment);
    m.setIseffective(valid);
    return m;
}

}  // namespace readingtest
