#pragma once
// The consultation tests' fixture: the screen kit with the consultation interface answered
// by type, a signed-in member with stored exam reports at chosen hospitals, and the
// consultation interface's list replies.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Http.h"
#include "records/HReportSql3.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

namespace consulttest {

inline constexpr const char* kWebApi = "InterFace/WebService/WebApi.aspx";

// A doctor item of a list reply.
inline pf::Value doctor(int n, const std::string& name = "", const std::string& department = "全科") {
    const std::string number = std::to_string(n);
    return pf::Value(pf::Dict{{"YSBH", pf::Value("D" + number)},
                              {"XM", pf::Value(name.empty() ? "医生" + number : name)},
                              {"ZPURL", pf::Value("")},
                              {"ZCMC", pf::Value("主任医师")},
                              {"YYMC", pf::Value("浙江省人民医院")},
                              {"YSTC", pf::Value("高血压")},
                              {"SFBZ", pf::Value(3)},
                              {"IsGZ", pf::Value("0")},
                              {"ZXCS", pf::Value(12)},
                              {"TWZXCS", pf::Value(30)},
                              {"TWZXSFBZ", pf::Value(0)},
                              {"KSMC", pf::Value(department)},
                              {"SFTGZXFW", pf::Value("Y")},
                              {"SFTGTWZXFW", pf::Value("N")}});
}

// A list reply: Recordcount and doctors numbered from..from+count-1.
inline std::string listReply(std::int64_t total, int from, int count) {
    pf::Array items;
    for (int i = 0; i < count; ++i) items.push_back(doctor(from + i));
    return pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ReturnMsg", pf::Value("成功")},
        {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)},
                                                              {"YSList", pf::Value(std::move(items))}})})}}));
}

inline std::string refused(const std::string& message) {
    return pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(1)}, {"ReturnMsg", pf::Value(message)}}));
}

// A failed answer and the toast it should bring.
struct FailedAnswer {
    const char* name;
    std::string body;
    int status;
    std::string toast;
};

class ConsultationTest : public pf::test::ScreenTest {
protected:
    using Answer = std::function<std::string(const pf::test::RecordedRequest&)>;

    void SetUp() override {
        ScreenTest::SetUp();
        // The server's thread may still answer while the fixture goes: the answers are shared.
        op.onJson(kWebApi, [state = state_](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
            const std::string type = r.queryItem("type").value_or("");
            // The server's thread answers while the test may set new answers: take a copy.
            Answer body;
            double delay = 0;
            {
                std::lock_guard lock(state->mutex);
                auto it = state->answers.find(type);
                if (it == state->answers.end()) return pf::test::OperatorStub::Reply{R"({"ReturnSuccess":0,"ResultList":[]})"};
                body = it->second;
                delay = state->delays[type];
            }
            return pf::test::OperatorStub::Reply{body(r), delay};
        });
    }

    // Answers a type of the consultation interface (after a delay in seconds, when given).
    void answer(const std::string& type, Answer body, double delay = 0) {
        std::lock_guard lock(state_->mutex);
        state_->answers[type] = std::move(body);
        state_->delays[type] = delay;
    }
    void answer(const std::string& type, const std::string& body, double delay = 0) {
        answer(type, [body](const pf::test::RecordedRequest&) { return body; }, delay);
    }
    // The requests of one type, oldest first.
    std::vector<pf::test::RecordedRequest> requestsOfType(const std::string& type) const {
        std::vector<pf::test::RecordedRequest> out;
        for (const auto& r : op.requestsFor(kWebApi))
            if (r.queryItem("type") == type) out.push_back(r);
        return out;
    }

    // The parameters of a request as the peer reads its ParamList: unescaped, Base64,
    // deciphered under the configured key name.
    static pf::Value params(const pf::test::RecordedRequest& r, const char* keyConfig) {
        const auto at = r.query.find("ParamList=");
        if (at == std::string::npos) return {};
        auto sealed = pf::Crypto::base64Decode(pf::Http::percentUnescape(r.query.substr(at + 10)));
        if (!sealed) return {};
        const std::string key = MyMD5::md5(Configuration::shared().string(keyConfig));
        auto plain = pf::Crypto::aes128EcbDecrypt(*sealed, pf::Bytes(key.begin(), key.end()));
        if (!plain) return {};
        return pf::Json::parse(std::string(plain->begin(), plain->end())).value_or(pf::Value());
    }

    // The screen in front by its class name; another feature's page by the door that opened
    // its stand-in ("AccountDoors::openSignIn").
    std::string front() {
        return door_fakes::screenName(pf::driver::visibleController(window()));
    }
    // The printed arguments of a door's calls, oldest first (the screen handed it prints "?").
    static std::vector<std::vector<std::string>> doorCalls(const std::string& door) {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : door_fakes::callsOf(door)) out.push_back(call.arguments);
        return out;
    }

    // The account answers whether the signed-in mobile is the number confirmed as this
    // telephone's ("Save_First_MobileNumber"), read when it is asked.
    static void answerPhoneCheck() {
        door_fakes::answer("AccountDoors::judgePhone", [] {
            const auto first = pf::UserDefaults::standard().stringForKey("Save_First_MobileNumber");
            if (!first) return std::any(false);
            const auto reply = SignedInAccount::signInReply();
            return std::any(SignedInAccount::mobile() == *first || (reply && reply->text("SJHM") == *first));
        });
    }

    void signIn(const std::string& member = "HY1") {
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(member)}, {"XM", pf::Value("张伟")}, {"SJHM", pf::Value("13800138000")}});
    }
    // A stored exam report of the member at a hospital, examined on a date.
    void storeReport(const std::string& member, const std::string& hospital, const std::string& report,
                     const std::string& date) {
        HRInfo row;
        row.setHYBH(member);
        row.setYYBH(hospital);
        row.setBGBH(report);
        row.setTJRQ(date);
        ASSERT_EQ(HReportSql3::hReportSaveSql3().addHRInfo(row), 0);
    }

private:
    struct Answers {
        std::mutex mutex;
        std::map<std::string, Answer> answers;
        std::map<std::string, double> delays;
    };
    std::shared_ptr<Answers> state_ = std::make_shared<Answers>();
};

}  // namespace consulttest
