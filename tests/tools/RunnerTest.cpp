#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gfx/Image.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tools/PlaceholderAppDelegate.h"
#include "tools/Runner.h"

namespace {

using pf::test::AppTest;

struct Result {
    int status;
    std::string out, err;
};

class RunnerTest : public AppTest {
protected:
    Result run(const std::string& script, RunnerOptions options = {}) {
        std::ostringstream out, err;
        int status;
        {
            Runner runner(options, out, err);
            if (!runner.start(std::make_unique<PlaceholderAppDelegate>())) {
                status = -1;
            } else {
                std::istringstream in(script);
                status = runner.run(in);
                reachableDuringRun = pf::Reachability::shared().isReachable();
            }
        }
        return {status, out.str(), err.str()};
    }
    bool reachableDuringRun = true;
};

TEST_F(RunnerTest, AScriptDescribesTapsAndTakesAScreenshot) {
    std::string png = (home() / "home.png").string();
    Result r = run("describe\n"
                   "tap 开始使用\n"
                   "describe\n"
                   "screenshot " + png + "\n"
                   "tap 确定\n"
                   "# the alert is gone again\n"
                   "describe\n"
                   "quit\n"
                   "describe\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Three descriptions, the one after the first tap with the alert over the screen.
    auto first = r.out.find("Window (0,0,320,568)");
    ASSERT_NE(first, std::string::npos) << r.out;
    auto second = r.out.find("Window (0,0,320,568)", first + 1);
    auto third = r.out.find("Window (0,0,320,568)", second + 1);
    ASSERT_NE(third, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Window", third + 1), std::string::npos) << "nothing runs after quit";
    std::string home = r.out.substr(first, second - first);
    std::string withAlert = r.out.substr(second, third - second);
    EXPECT_NE(home.find("NavigationBar"), std::string::npos);
    EXPECT_NE(home.find("\"悠衡家园\""), std::string::npos);
    EXPECT_NE(home.find("\"开始使用\""), std::string::npos);
    EXPECT_EQ(home.find("AlertView"), std::string::npos);
    EXPECT_NE(withAlert.find("AlertView"), std::string::npos);
    EXPECT_NE(withAlert.find("\"欢迎使用悠衡家园\""), std::string::npos);
    EXPECT_EQ(r.out.substr(third).find("AlertView"), std::string::npos);

    EXPECT_NE(r.out.find("saved " + png), std::string::npos);
    auto shot = pf::Image::imageWithContentsOfFile(png);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->size().width * shot->scale(), 640);
    EXPECT_EQ(shot->size().height * shot->scale(), 1136);
    EXPECT_FALSE(reachableDuringRun) << "the runner plays a phone without a network";
    EXPECT_TRUE(pf::Reachability::shared().isReachable()) << "restored afterwards";
}

TEST_F(RunnerTest, WithoutCommandsItDescribesTheFirstScreenOnTheChosenDevice) {
    std::string error;
    auto options = Runner::parseArguments({"--screen", "375x667"}, error);
    ASSERT_TRUE(options) << error;
    Result r = run("", *options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Window (0,0,375,667)"), 0u) << r.out;
    EXPECT_NE(r.out.find("\"悠衡家园\""), std::string::npos);
}

TEST_F(RunnerTest, BadArgumentsAndFailedCommandsAreReported) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    for (const Case& c : {Case{{"--screen", "414x736@3", "--script", "a.txt"}, true}, Case{{"--screen", "big"}, false},
                          Case{{"--screen"}, false}, Case{{"--verbose"}, false}}) {
        std::string error;
        EXPECT_EQ(Runner::parseArguments(c.args, error).has_value(), c.ok) << c.args[0] << " " << error;
    }
    Result r = run("tap 不存在\nfly away\nback\ntab 1\ntype 138\ndescribe\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1: error: nothing on screen shows \"不存在\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2: error: unknown command fly"), std::string::npos);
    EXPECT_NE(r.err.find("line 3: error: nothing to go back from"), std::string::npos);
    EXPECT_NE(r.err.find("line 4: error: no tab controller"), std::string::npos);
    EXPECT_NE(r.err.find("line 5: error: no text field"), std::string::npos);
    EXPECT_NE(r.out.find("Window"), std::string::npos) << "later commands still run";

    RunnerOptions odd;
    odd.screen = pf::Size{100, 100};
    EXPECT_EQ(run("", odd).status, -1);
}

}  // namespace

TEST_F(RunnerTest, QuitWithWordsAfterItStillStops) {
    Result r = run("quit now\ndescribe\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Window"), std::string::npos) << r.out;
}
