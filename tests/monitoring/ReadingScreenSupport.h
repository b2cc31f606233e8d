#pragma once
// The reading screens' tests on the screen-test kit: the operator's reading service (list
// and upload methods of both kinds), an account "HY1", and readings put straight into the
// stores.
#include <gtest/gtest.h>

#include <mutex>

#include "records/BloodSugarDatabase.h"
#include "records/MonitorDatabase.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "tests/monitoring/ReadingAnswers.h"
#include "tests/support/ScreenTest.h"

namespace readingtest {

inline constexpr const char* kNamespace = pf::test::kOperatorNamespace;
using pf::test::soapReply;

inline std::string methodOf(const pf::test::RecordedRequest& r) { return pf::test::OperatorStub::methodOf(r); }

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

class ReadingScreenTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::UserDefaults::standard().setObject("HY1", "SQL__LOCAL_HYBH");
        // The server's threads may answer a late request while the fixture goes: they hold
        // the service, not the fixture.
        op.setFallback([held = service_](const pf::test::RecordedRequest& r) { return answer(*held, r); });
    }

    static std::optional<pf::test::LoopbackAnswer> answer(ReadingService& service, const pf::test::RecordedRequest& r) {
        std::lock_guard lock(service.mutex);
        const std::string method = methodOf(r);
        if (pf::Text::hasSuffix(method, "_GetList")) {
            return xmlAnswer(soapReply(method, "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><LS/>"));
        }
        switch (service.upload) {
            case ReadingService::Upload::Ids: {
                std::string ids;
                const bool sugar = pf::Text::hasPrefix(method, "XT_");
                for (const auto& record : sentRecords(r)) {
                    const std::string known = record.text(sugar ? "XTPID" : "XYPID").value_or("0");
                    ids += (ids.empty() ? "" : ",") + (known != "0" ? known : std::to_string(service.nextId++));
                }
                return xmlAnswer(soapReply(method, "<ReturnSuccess>0</ReturnSuccess><ReturnValue>" + ids + "</ReturnValue>"));
            }
            case ReadingService::Upload::Refused:
                return xmlAnswer(soapReply(method, "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>数据有误</ReturnMsg>"));
            case ReadingService::Upload::Silent:
                return xmlAnswer(soapReply(method, "<ReturnMsg>收到</ReturnMsg>"));
            case ReadingService::Upload::Broken:
                return faultAnswer();
        }
        return std::nullopt;
    }

    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) const {
        return op.requestsFor(method);
    }
    // Lets replies in flight arrive and be handled.
    void settle() {
        pf::OutsideWork::runMainLoopUntilIdle(30.0);
        drain();
    }

    // Shows a screen as the root of a navigation stack.
    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen) {
        showAsRoot(screen);
        return screen;
    }

    // Renders the window into the gallery and returns the picture.
    std::shared_ptr<pf::Image> render(const std::string& name) { return shoot(name); }
    static pf::Color at(const pf::Image& image, double x, double y) { return pixel(image, x, y); }
    static bool near(pf::Color a, pf::Color b, double tol = pf::test::kColourTolerance) {
        return pf::test::colorsNear(a, b, tol);
    }

    BloodSugarDatabase& sugarStore() { return *BloodSugarDatabase::shareBloodSugarDatabase(); }
    MonitorDatabase& pressureStore() { return *MonitorDatabase::shareDatabase(); }

    std::shared_ptr<ReadingService> service_ = std::make_shared<ReadingService>();
    ReadingService& service = *service_;
};

// What every stored reading of member CY1 carries: its times, state, source and validity.
inline void fillStoredReading(ServerReading& m, const std::string& checkTime, const std::string& keyID,
                              const std::string& state, const std::string& valid, const std::string& equipment) {
    m.setKeyID(keyID);
    m.setCheckTime(checkTime);
    m.setCreateTime(checkTime);
    m.setUserID("HY1");
    m.setPersonID("CY1");
    m.setState(state);
    m.setSource(equipment == "0" ? "L" : "S");
    m.setEquipmentID(equipment);
    m.setIseffective(valid);
}

// A stored blood-sugar reading of member CY1.
inline BloodSugarModel sugar(const std::string& checkTime, const std::string& value, const std::string& kind = "0",
                             const std::string& keyID = "0", const std::string& valid = "Y",
                             const std::string& equipment = "0") {
    BloodSugarModel m;
    fillStoredReading(m, checkTime, keyID, "正常", valid, equipment);
    m.setMeasure(value);
    m.setMeasureTime(kind);
    return m;
}

inline BloodpressureModel pressure(const std::string& checkTime, const std::string& systolic,
                                   const std::string& diastolic, const std::string& heart = "72",
                                   const std::string& keyID = "0", const std::string& valid = "Y",
                                   const std::string& state = "3", const std::string& equipment = "0") {
    BloodpressureModel m;
    fillStoredReading(m, checkTime, keyID, state, valid, equipment);
    m.setSystolic(systolic);
    m.setDiastolic(diastolic);
    m.setHeartrate(heart);
    return m;
}

}  // namespace readingtest
