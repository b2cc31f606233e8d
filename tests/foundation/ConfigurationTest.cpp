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
