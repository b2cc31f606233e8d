#include "services/ServiceReply.h"

#include <gtest/gtest.h>

TEST(ServiceReplyTest, OnlyAnExplicitZeroIsSuccess) {
    const std::vector<std::pair<pf::Value, bool>> cases = {
        {pf::Value(pf::Dict{{"ReturnSuccess", "0"}}), true},
        {pf::Value(pf::Dict{{"ReturnSuccess", " 0"}}), true},
        {pf::Value(pf::Dict{{"ReturnSuccess", 0}}), true},
        {pf::Value(pf::Dict{{"ReturnSuccess", "-1"}}), false},
        {pf::Value(pf::Dict{{"ReturnSuccess", ""}}), false},
        {pf::Value(pf::Dict{{"ReturnSuccess", "ok"}}), false},
        // A fraction is no explicit 0.
        {pf::Value(pf::Dict{{"ReturnSuccess", 0.5}}), false},
        {pf::Value(pf::Dict{{"ReturnSuccess", -0.9}}), false},
        {pf::Value(pf::Dict{{"ReturnSuccess", "0.5"}}), false},
        {pf::Value(pf::Dict{{"ReturnSuccess", 0.0}}), true},
        {pf::Value(pf::Dict{{"ReturnMsg", "no status"}}), false},
        {pf::Value("0"), false},
    };
    for (const auto& [status, ok] : cases) EXPECT_EQ(ServiceReply::isSuccess(&status), ok) << pf::Value(status).description();
    EXPECT_FALSE(ServiceReply::isSuccess(nullptr));
}
