#include "foundation/Configuration.h"

#include <gtest/gtest.h>

// A time-out of zero or less would let a blocking request wait for ever on the main
// thread; only a positive override replaces the 13-second default.
TEST(ConfigurationTest, TimeOutOverridesMustBePositiveNumbers) {
    Configuration::resetForTesting();
    auto& c = Configuration::shared();
    EXPECT_EQ(c.seconds(ConfigKey::kRequestTimeoutSeconds), 13.0);
    const std::vector<std::pair<std::string, double>> cases = {
        {"0.5", 0.5}, {" 20 ", 20.0}, {"0", 13.0}, {"-1", 13.0}, {"abc", 13.0}, {"5s", 13.0}, {"", 13.0}, {"inf", 13.0},
    };
    for (const auto& [value, expected] : cases) {
        c.set(ConfigKey::kRequestTimeoutSeconds, value);
        EXPECT_EQ(c.seconds(ConfigKey::kRequestTimeoutSeconds), expected) << "'" << value << "'";
    }
    Configuration::resetForTesting();
}

// A reply limit of zero would refuse every reply; only a positive whole number replaces
// the default of its kind.
TEST(ConfigurationTest, ReplyLimitOverridesMustBePositiveWholeNumbers) {
    Configuration::resetForTesting();
    auto& c = Configuration::shared();
    const std::size_t standard = std::size_t(4) << 20;
    EXPECT_EQ(c.bytes(ConfigKey::kReplyLimitReportDetail), standard);
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"1000", 1000},       {" 70000 ", 70000}, {"0", standard},  {"-1", standard}, {"1.5", standard},
        {"1e9", standard},    {"", standard},     {"99999999999999999999999", standard},
    };
    for (const auto& [value, expected] : cases) {
        c.set(ConfigKey::kReplyLimitReportDetail, value);
        EXPECT_EQ(c.bytes(ConfigKey::kReplyLimitReportDetail), expected) << "'" << value << "'";
    }
    Configuration::resetForTesting();
}
