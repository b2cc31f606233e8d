// The service's answer that the sign-in is lost, heard by each kind of client: the blocking
// SOAP client, the asynchronous SOAP services (a reply they read and one their caller
// reads), the JSON client and the community server's client. Each ends the session through
// ServiceStore::kSessionEndedNotification: once per loss, on the main thread, after its
// caller has had the reply. (The community server's client is the community's, so these
// tests stand with the community's.)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "community/circles/CommunityNetWork.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "services/ClientXMLObject.h"
#include "services/NetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceStore.h"
#include "services/TxtReportNetService.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// What every request is answered with: its status, in the form its server writes.
struct SessionStatus {
    const char* name;
    int returnSuccess;
    const char* message;
    bool endsSession;
};

class ServiceStoreTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.setFallback([this](const pf::test::RecordedRequest& r) { return answerWithStatus(r); });
        pf::NotificationCenter::defaultCenter().addObserver(
            this, ServiceStore::kSessionEndedNotification, [this](const pf::Notification&) {
                ++notices_;
                onMain_ = onMain_ && pf::RunLoop::main().isMainThread();
                afterReply_ = afterReply_ && answered_ > 0;
            });
    }

    // SOAP: the status in the result and in its Status element, as the services write it;
    // the community server: GB 18030 JSON; the other JSON services: UTF-8 JSON.
    pf::test::LoopbackAnswer answerWithStatus(const pf::test::RecordedRequest& r) const {
        if (auto action = r.header("SOAPAction")) {
            const std::string method = action->substr(std::string(kNamespace).size());
            return {200, "text/xml; charset=utf-8",
                    soapReply(method, pf::test::returnFields(status_.returnSuccess, status_.message) +
                                          pf::test::statusBlock(status_.returnSuccess, status_.message)),
                    {}, 0};
        }
        const std::string json = pf::Json::write(pf::Value(pf::Dict{
            {"ReturnSuccess", pf::Value(status_.returnSuccess)}, {"ReturnMsg", pf::Value(status_.message)}}));
        if (r.path.find("yhHomeServer") != std::string::npos)
            return {200, "application/json;charset=GBK", pf::Gb18030::encode(json).value_or(""), {}, 0};
        return {200, "application/json", json, {}, 0};
    }

    SessionStatus status_{};
    int asked_ = 0, answered_ = 0, notices_ = 0;
    bool onMain_ = true, afterReply_ = true;
};

// One request of a kind of client; answered runs when its caller has the reply.
struct SessionClient {
    const char* name;
    std::function<void(std::function<void()> answered)> ask;
};

const std::vector<SessionClient>& sessionClients() {
    static const std::vector<SessionClient> clients = {
        {"blocking SOAP client",
         [](std::function<void()> answered) {
             ClientXMLObject::clientxmlObject().checkPhoneNumberRegisterGUID("G", "IsRegisterByMobile", "7,YHNL,IOS,V3.7",
                                                                            "C", std::string("13800000000"));
             answered();
         }},
        {"SOAP list read by the service",
         [](std::function<void()> answered) {
             const pf::Value page(pf::Dict{{"HYBH", pf::Value("HY1")}, {"PageIndex", pf::Value("1")},
                                           {"PageSize", pf::Value("10")}});
             TxtReportNetService::shareTxtReportNetworkService().getExpertsListWithDictionary(
                 page, [answered](ServiceResult<pf::Value>) { answered(); });
         }},
        {"SOAP list read by its caller",
         [](std::function<void()> answered) {
             NetworkService::shareNetworkService().getCXLBListWithSuccess(
                 [answered](const pf::HttpResponse&, const pf::Bytes&) { answered(); },
                 [answered](const pf::HttpError&, const pf::HttpResponse*) { answered(); });
         }},
        {"JSON client",
         [](std::function<void()> answered) {
             NewsListNetWorkService::shareNewsListNetWorkService().News_Favorite_List(
                 "HY1", "pwd", "rand", "10", "1", [answered](ServiceResult<pf::Value>) { answered(); });
         }},
        {"JSON consultation interface",
         [](std::function<void()> answered) {
             NewsListNetWorkService::shareNewsListNetWorkService().doctorListWithPageIndex(
                 "1", "10", "85", [answered](const pf::Value&) { answered(); },
                 [answered](const pf::HttpError&) { answered(); });
         }},
        {"community server",
         [](std::function<void()> answered) {
             CommunityNetWork::shareCommunityNetWork().getMyCircleWithDict(
                 pf::Dict{{"userId", pf::Value("10086")}}, [answered](ServiceResult<pf::Value>) { answered(); });
         }},
    };
    return clients;
}

TEST_F(ServiceStoreTest, EveryClientEndsTheSessionOnceWhenTheServiceSaysTheSignInIsLost) {
    const SessionStatus statuses[] = {
        {"sign in again", -1, "登录已失效，请重新登录", true},
        {"login key lost", 2, "SoapHeader guid expired", true},
        {"a refusal", -1, "登录已失效", false},
        {"success", 0, "成功", false},
    };
    for (const SessionClient& client : sessionClients()) {
        for (const SessionStatus& status : statuses) {
            SCOPED_TRACE(std::string(client.name) + ", " + status.name);
            storeFreshKey();
            pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
            status_ = status;
            asked_ = answered_ = notices_ = 0;
            onMain_ = afterReply_ = true;
            // Two requests out when the sign-in is lost: both replies say so, one notice tells it.
            for (int i = 0; i < 2; ++i) {
                ++asked_;
                client.ask([this] { ++answered_; });
            }
            ASSERT_TRUE(waitFor([&] { return answered_ == asked_; }));
            drain();
            EXPECT_EQ(notices_, status.endsSession ? 1 : 0);
            EXPECT_TRUE(onMain_);
            EXPECT_TRUE(afterReply_);
            EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isload"), status.endsSession ? "0" : "1");
            EXPECT_EQ(ServiceStore::loginKey().has_value(), !status.endsSession);
        }
    }
}

TEST_F(ServiceStoreTest, ALossAfterANewSignInIsToldAgain) {
    status_ = {"sign in again", -1, "登录已失效，请重新登录", true};
    const SessionClient& json = sessionClients()[3];
    for (int session = 1; session <= 2; ++session) {
        pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
        ++asked_;
        json.ask([this] { ++answered_; });
        ASSERT_TRUE(waitFor([&] { return answered_ == asked_; }));
        drain();
        EXPECT_EQ(notices_, session);
    }
}

}  // namespace
