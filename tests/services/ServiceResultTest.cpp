#include "services/ServiceResult.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/SoapReply.h"

namespace {

ServiceRefusal refusalSaying(std::optional<std::string> message, ServiceRefusal::Kind kind) {
    ServiceRefusal refusal;
    refusal.kind = kind;
    refusal.message = std::move(message);
    return refusal;
}

}  // namespace

TEST(ServiceResultTest, AFailureIsToldByTheServersOwnWordsElseByTheScreensFailureText) {
    using Kind = ServiceRefusal::Kind;
    const struct {
        const char* name;
        ServiceResult<int> result;
        std::string told, toldByAScreenOfItsOwn;
    } cases[] = {
        {"a refusal with its message", refusalSaying("优惠码无效", Kind::Refused), "优惠码无效", "优惠码无效"},
        {"a lost sign-in with its message", refusalSaying("请重新登录", Kind::SignInLost), "请重新登录", "请重新登录"},
        {"a refusal with an empty message", refusalSaying("", Kind::Refused), "网络不给力", "删除失败"},
        {"a refusal without a message", refusalSaying(std::nullopt, Kind::SignInLost), "网络不给力", "删除失败"},
        {"a reply without a verdict", refusalSaying(std::nullopt, Kind::Unjudged), "网络不给力", "删除失败"},
        {"no reply", TransportError{"timed out", 0, pf::HttpErrorCode::TimedOut}, "网络不给力", "删除失败"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.failureText(), c.told) << c.name;
        EXPECT_EQ(c.result.failureText("删除失败"), c.toldByAScreenOfItsOwn) << c.name;
    }
    // The blocking client's refusal whose ReturnMsg is empty.
    const pf::Value reply(pf::Dict{{"Web_Service_Status", pf::Value("3")},
                                   {"Status", pf::Value(pf::Dict{{"ReturnSuccess", pf::Value("-1")},
                                                                 {"ReturnMsg", pf::Value("")}})}});
    EXPECT_EQ(SoapReply::blocking(reply, "Status").failureText(), "网络不给力");
}
