/*
 * Runs the scripted runner against small applications made for the purpose and checks what it
 * prints, what it refuses and what it leaves behind. A test picks a delegate, whose launch builds
 * a window and its screens, and passes a script; commands act on those screens as a finger would,
 * and the output, the errors and the exit status come back. Most tests go through the fixture's
 * run helper, while those that must look at the application between commands hold a Runner
 * themselves. Time is the run loop's own clock, so waits can be checked exactly. Log, home folder
 * and proxy settings belong to the whole process and are put back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Http.h"
#include "platform/gfx/Image.h"
#include "platform/net/Reachability.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/RefreshHeader.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SourceTree.h"
#include "tools/Runner.h"

#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/CodeCaptureSession.h"
#include "platform/sdk/ShareKit.h"

namespace {

using pf::test::AppTest;

// A home screen with the application's name and a button that greets with an alert.
class GreetingScreen : public pf::ViewController {
public:
    // The runner prints this name in brackets after the title, as in "悠衡家园 (GreetingScreen)", so
    // the expected outputs below depend on it.
    std::string className() const override { return "GreetingScreen"; }
    void viewDidLoad() override {
        setTitle("悠衡家园");
        auto root = view();
        const double w = root->bounds().width();
        auto label = std::make_shared<pf::Label>(pf::Rect(20, 160, w - 40, 40));
        label->setText("悠衡家园");
        root->addSubview(label);
        auto button = std::make_shared<pf::Button>(pf::Rect(40, 240, w - 80, 44));
        button->setTitle("开始使用", pf::ControlState::Normal);
        // The alert has a single button, 确定, which the scripts tap to close it again.
        button->addTarget(this, [](pf::Control&) {
            pf::AlertView::create("提示", "欢迎使用悠衡家园", nullptr, "确定")->show();
        }, pf::ControlEvents::TouchUpInside);
        root->addSubview(button);
    }
};

// The default application of the run helper: one greeting screen inside a navigation controller.
class GreetingDelegate : public pf::ApplicationDelegate {
public:
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        // The log test looks for exactly this line on the console.
        pf::Log::write("greeting: launched");
        window_ = std::make_shared<pf::Window>(pf::Window::screenBounds());
        window_->setBackgroundColor(pf::Color::whiteColor());
        pf::setRootViewController(*window_, pf::NavigationController::initWithRootViewController(
                                                std::make_shared<GreetingScreen>()));
        window_->makeKeyAndVisible();
        return true;
    }

private:
    // Held here so that the window lives as long as the delegate.
    std::shared_ptr<pf::Window> window_;
};

// What one run left: the exit status, or -1 when the runner refused to start, and the texts of its
// two streams.
struct Result {
    int status;
    std::string out, err;
};

// A screen that answers every finger command: a long press on a label, a swipe to the
// left (which opens a second screen), and a long list that scrolls and refreshes.
class GestureScreen : public pf::ViewController {
public:
    std::string className() const override { return "GestureScreen"; }
    void viewDidLoad() override {
        setTitle("手势");
        auto root = view();
        // The handle lies at 70 to 110 points, above the list that starts at 120, so a swipe on it
        // is not taken for a stroke of the list.
        auto handle = std::make_shared<pf::Label>(pf::Rect(20, 70, 200, 40));
        handle->setText("滑我");
        handle->setUserInteractionEnabled(true);
        root->addSubview(handle);
        scroll = std::make_shared<pf::ScrollView>(
            pf::Rect(0, 120, root->bounds().width(), root->bounds().height() - 120));
        // On the default screen the list is 568 - 120 = 448 points high, so 2000 points of content
        // leave plenty to scroll.
        scroll->setContentSize(pf::Size{root->bounds().width(), 2000});
        root->addSubview(scroll);
        auto label = std::make_shared<pf::Label>(pf::Rect(20, 100, 200, 40));
        label->setText("按住我");
        label->setUserInteractionEnabled(true);
        auto press = std::make_shared<pf::LongPressGestureRecognizer>();
        // The root is captured as a plain pointer. It owns the list, the label and through them
        // this handler, so a shared pointer here would make a cycle that never lets go.
        press->addTarget(this, [root = root.get()](pf::GestureRecognizer& g) {
            // A long press passes through several states; answering only the first gives one toast
            // for a press.
            if (g.state() == pf::GestureState::Began) pf::Toast::makeToast(*root, "按住了");
        });
        label->addGestureRecognizer(press);
        scroll->addSubview(label);
        // The block only counts, so a test can tell how many pulls really reached the header.
        scroll->setRefreshHeader(pf::RefreshHeader::headerWithRefreshingBlock([this] { ++refreshes; }));
        auto swipe = std::make_shared<pf::SwipeGestureRecognizer>();
        swipe->setDirection(pf::SwipeGestureRecognizer::Left);
        // The pushed screen is a plain ViewController, so the runner reports it as "第二页
        // (ViewController)".
        swipe->addTarget(this, [this](pf::GestureRecognizer&) {
            auto next = std::make_shared<pf::ViewController>();
            next->setTitle("第二页");
            navigationController()->pushViewController(next, true);
        });
        handle->addGestureRecognizer(swipe);
        // An alert, and a short text in a progress box as the community shows its messages.
        auto ask = std::make_shared<pf::Button>(pf::Rect(230, 70, 40, 40));
        ask->setTitle("提醒", pf::ControlState::Normal);
        ask->addTarget(this, [](pf::Control&) { pf::AlertView::create("提示", "确定吗", nullptr, "取消", {})->show(); },
                       pf::ControlEvents::TouchUpInside);
        root->addSubview(ask);
        auto sign = std::make_shared<pf::Button>(pf::Rect(270, 70, 40, 40));
        sign->setTitle("签到", pf::ControlState::Normal);
        // The box shows its text and hides itself after half a second, which is why the script
        // waits a second before it goes on. The root is a plain pointer for the same reason as in
        // the long press.
        sign->addTarget(this, [root = root.get()](pf::Control&) {
            auto hud = std::make_shared<pf::ProgressHUD>(*root);
            root->addSubview(hud);
            hud->setMode(pf::ProgressHUDMode::Text);
            hud->setLabelText("已签到");
            // Without this the hidden box would stay among the root's subviews.
            hud->setRemoveFromSuperViewOnHide(true);
            hud->show(true);
            hud->hide(true, 0.5);
        }, pf::ControlEvents::TouchUpInside);
        root->addSubview(sign);
    }
    std::shared_ptr<pf::ScrollView> scroll;
    int refreshes = 0;
};

// The runner owns its delegate and ends it with the run; the screen is shared with the
// test so that the test can read it afterwards.
class GestureDelegate : public pf::ApplicationDelegate {
public:
    // Keeps a reference to the test's pointer, so that pointer must outlive the run. It is filled
    // at launch and is still null before that.
    explicit GestureDelegate(std::shared_ptr<GestureScreen>& shown) : shown_(shown) {}
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        screen = std::make_shared<GestureScreen>();
        shown_ = screen;
        pf::setRootViewController(*window, pf::NavigationController::initWithRootViewController(screen));
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<pf::Window> window;
    std::shared_ptr<GestureScreen> screen;

private:
    std::shared_ptr<GestureScreen>& shown_;
};

// Gives each test a way to play a script against a fresh runner and to collect everything it
// wrote.
class RunnerTest : public AppTest {
protected:
    // Starts the delegate, plays the script as if it came from standard input and returns the
    // outcome. The delegate is moved into the runner and is gone when this returns; a test that
    // needs a screen afterwards must share it. A start that fails skips the script and gives -1, a
    // status the scripts themselves are not expected to return.
    Result run(const std::string& script, RunnerOptions options = {},
               std::unique_ptr<pf::ApplicationDelegate> delegate = std::make_unique<GreetingDelegate>()) {
        std::ostringstream out, err;
        int status;
        {
            // The runner lives in its own block, so it has ended before the streams are read: what
            // it writes or restores on the way out is part of the result.
            Runner runner(options, out, err);
            if (!runner.start(std::move(delegate))) {
                status = -1;
            } else {
                std::istringstream in(script);
                status = runner.run(in);
                // Must be read while the runner still exists, because its end brings the network
                // state back.
                reachableDuringRun = pf::Reachability::shared().isReachable();
            }
        }
        return {status, out.str(), err.str()};
    }
    bool reachableDuringRun = true;
};

TEST_F(RunnerTest, AScriptDescribesTapsAndTakesAScreenshot) {
    // The picture's folder is made, as a walk's gallery/ is in a folder that has none yet.
    std::string png = (home() / "pictures" / "home.png").string();
    // Nine lines: the screen alone, the screen under the alert, and the screen once more after the
    // alert closed. The picture is taken while the alert is up, and the describe after quit must
    // not run.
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
    // Each description starts with the screen and stack lines before its view tree.
    // Between them the script says what a person noticed: the alert coming and going.
    std::string home = r.out.substr(first, r.out.find("dialog:", first) - first);
    // This is the notice printed by the tap itself, followed directly by the first line of the
    // next description.
    EXPECT_NE(r.out.find("\ndialog: AlertView \"提示\": 欢迎使用悠衡家园 [确定]\nscreen:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ndialog closed\n"), std::string::npos) << r.out;
    // The same words appear a second time inside the description, just ahead of the view tree.
    EXPECT_NE(r.out.find("dialog: AlertView \"提示\": 欢迎使用悠衡家园 [确定]\nWindow"), std::string::npos) << r.out;
    // The middle part runs from the second window line to the third and so holds the tree with the
    // alert in it.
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
    // The default screen is 320 by 568 points at scale 2, which gives 640 by 1136 pixels.
    EXPECT_EQ(shot->size().width * shot->scale(), 640);
    EXPECT_EQ(shot->size().height * shot->scale(), 1136);
    EXPECT_FALSE(reachableDuringRun) << "the runner plays a phone without a network";
    EXPECT_TRUE(pf::Reachability::shared().isReachable()) << "restored afterwards";
}

TEST_F(RunnerTest, WithoutCommandsItDescribesTheFirstScreenOnTheChosenDevice) {
    // The options come from the real argument parser, so this also covers how "375x667" turns into
    // a size.
    std::string error;
    auto options = Runner::parseArguments({"--screen", "375x667"}, error);
    ASSERT_TRUE(options) << error;
    Result r = run("", *options);
    EXPECT_EQ(r.status, 0);
    // Position 0 means nothing is printed ahead of the screen line. An empty script counts as a
    // wish to see the first screen.
    EXPECT_EQ(r.out.find("screen: 悠衡家园 (GreetingScreen)\nstack: 悠衡家园 (GreetingScreen)\n"
                         "Window (0,0,375,667)"),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("\"悠衡家园\""), std::string::npos);
}

TEST_F(RunnerTest, BadArgumentsAndFailedCommandsAreReported) {
    // Only acceptance is compared here; the wording of the refusals is checked through the whole
    // program further down.
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // The accepted case gives size and scale together. The others are a size that is no size, an
    // option without its value and an unknown option.
    for (const Case& c : {Case{{"--screen", "414x736@3", "--script", "a.txt"}, true}, Case{{"--screen", "big"}, false},
                          Case{{"--screen"}, false}, Case{{"--verbose"}, false}}) {
        std::string error;
        EXPECT_EQ(Runner::parseArguments(c.args, error).has_value(), c.ok) << c.args[0] << " " << error;
    }
    // Five commands fail, each for its own reason, and the sixth still describes the screen. One
    // failure is enough to make the exit status 1, and each message carries the number of its
    // script line.
    Result r = run("tap 不存在\nfly away\nback\ntab 1\ntype 138\ndescribe\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1: error: nothing on screen shows \"不存在\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2: error: unknown command fly"), std::string::npos);
    EXPECT_NE(r.err.find("line 3: error: back: no back control in reach"), std::string::npos);
    EXPECT_NE(r.err.find("line 4: error: no tab controller"), std::string::npos);
    EXPECT_NE(r.err.find("line 5: error: no field has the focus"), std::string::npos);
    EXPECT_NE(r.out.find("Window"), std::string::npos) << "later commands still run";

    // The odd size is set directly, past the argument parser, so it is the start itself that must
    // turn it down.
    RunnerOptions odd;
    odd.screen = pf::Size{100, 100};
    EXPECT_EQ(run("", odd).status, -1);
}

}  // namespace

namespace {

// The program as a person starts it, with what it wrote on standard error.
struct Started {
    int status;
    std::string err;
};
// Calls the program's entry point with real arguments. The name goes in before any pointer is
// taken, because inserting into the vector moves the strings. Standard output is captured only to
// keep it off the test's console; both captures must be ended before the next call.
Started startProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "yhapp");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runnerMain(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    return {status, testing::internal::GetCapturedStderr()};
}

}  // namespace

// Bad arguments end with status 2, unlike failed commands, which give 1. The message starts with
// the program's name and the usage follows it.
TEST_F(RunnerTest, EveryArgumentItCannotTakeIsRefusedInOneFormWithTheUsage) {
    const std::string script = (home() / "script.txt").string();
    std::ofstream(script) << "describe\n";
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    // The cases look for the part of the message that does not depend on the machine, such as
    // "yhapp: cannot read " without the path. In the last one the script is a good one, so only
    // the missing value can be the reason.
    for (const Case& c : {Case{{"--verbose"}, "yhapp: unknown argument --verbose\n"},
                          Case{{"--screen", "0x0"}, "yhapp: unsupported screen size 0x0"},
                          Case{{"--screen", "375x667@5"}, "yhapp: unsupported screen scale"},
                          // A folder would read as an empty script and run to its end.
                          Case{{"--script", home().string()}, "is a folder, not a script\n"},
                          Case{{"--script", (home() / "missing.txt").string()}, "yhapp: cannot read "},
                          Case{{"--script", script, "--check-layout"}, "yhapp: --check-layout needs a value\n"}}) {
        const Started s = startProgram(c.args);
        EXPECT_EQ(s.status, 2) << c.args[0] << " " << c.args.back() << "\n" << s.err;
        EXPECT_NE(s.err.find(c.why), std::string::npos) << s.err;
        // A search backwards from position 0 can match only at the very start, so nothing may be
        // printed ahead of the name.
        EXPECT_EQ(s.err.rfind("yhapp: ", 0), 0u) << s.err;
        EXPECT_NE(s.err.find("\nusage: yhapp [--screen"), std::string::npos) << s.err;
    }
}

TEST_F(RunnerTest, AHomeThatCannotBeWrittenStopsTheStartWithAnError) {
    // YH_HOME below a file: no store could keep anything of the run.
    std::ofstream(home() / "a-file") << "x";
    // A folder cannot be made below a plain file, whatever the rights of the user who runs the
    // test.
    const std::filesystem::path unwritable = home() / "a-file" / "home";
    const std::string script = (home() / "script.txt").string();
    std::ofstream(script) << "describe\n";
    // The root is set for the whole process, so it has to be put back before a run can succeed
    // again.
    pf::AppHome::setRoot(unwritable);
    const Started s = startProgram({"--script", script});
    // The arguments are fine here, so the status is 1 and not the 2 of a wrong argument.
    EXPECT_EQ(s.status, 1) << s.err;
    EXPECT_NE(s.err.find("error: the application home " + unwritable.string() + " cannot be written"), std::string::npos)
        << s.err;
    // The same refusal seen through the helper: the start fails, and the script prints nothing.
    Result r = run("describe\n");
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.out, "");
    // With the fixture's own folder back, the same script runs, which shows that the home alone
    // was the obstacle.
    pf::AppHome::setRoot(home());
    EXPECT_EQ(run("describe\n").status, 0) << "a home that can be written";
}

TEST_F(RunnerTest, TheApplicationsLogLinesShowOnlyWhenAskedFor) {
    // The console as a program starts with it: nothing kept back.
    pf::Log::setQuiet(false);
    // The log writes to the process's standard error, not to the stream the runner was given, so
    // it has to be captured there.
    testing::internal::CaptureStderr();
    Result quiet = run("describe\n");
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(console.find("greeting: launched"), std::string::npos) << console;

    std::string error;
    auto options = Runner::parseArguments({"--log"}, error);
    ASSERT_TRUE(options) << error;
    testing::internal::CaptureStderr();
    Result shown = run("describe\n", *options);
    console = testing::internal::GetCapturedStderr();
    // Quiet again before the checks, so that a failing one cannot leave the log open for the tests
    // that follow.
    pf::Log::setQuiet(true);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(console.find("greeting: launched\n"), std::string::npos) << console;
}

// The README's runner table names every command the runner's help lists, and its map of the
// checkout names every folder of it (the ones .gitignore leaves out from the root aside).
TEST_F(RunnerTest, TheReadmeNamesEveryCommandAndEveryFolder) {
    namespace fs = std::filesystem;
    const fs::path root = pf::test::sourceRoot();
    std::ifstream file(root / "README.md");
    ASSERT_TRUE(file) << root;
    std::string table, layout;
    // Points at the text that the current line belongs to, or at nothing between the two parts.
    std::string* section = nullptr;
    for (std::string line; std::getline(file, line);) {
        // A second-level heading ends whatever was being gathered; only the layout heading starts
        // something new.
        if (line.rfind("## ", 0) == 0) section = line == "## Layout" ? &layout : nullptr;
        // The table begins at its header row and ends at the first line that does not start with a
        // bar.
        if (line.rfind("| command |", 0) == 0) section = &table;
        else if (section == &table && line.rfind("|", 0) != 0) section = nullptr;
        if (section) *section += line + "\n";
    }
    ASSERT_FALSE(table.empty());
    ASSERT_FALSE(layout.empty());
    std::istringstream help(Runner::commandHelp());
    for (std::string line; std::getline(help, line);) {
        // A command stands after exactly two spaces. Lines indented further continue the one
        // above, and those with less are headings or blank.
        if (line.size() < 3 || line.rfind("  ", 0) != 0 || line[2] == ' ') continue;
        // Cuts the first word: "  tap TEXT" gives "tap". When no space follows the word, the
        // length runs past the end and the rest of the line is taken.
        const std::string command = line.substr(2, line.find(' ', 2) - 2);
        // The name must be followed by the closing backquote or by a space, so that a longer
        // command starting with the same letters does not count.
        EXPECT_TRUE(table.find("`" + command + "`") != std::string::npos || table.find("`" + command + " ") != std::string::npos)
            << command << " is missing from the README's table";
    }
    // Looks at the top level only, as folders inside these are not part of the map.
    for (const auto& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (name == ".git" || pf::test::ignoredAtSourceRoot(name)) continue;
        EXPECT_NE(layout.find("`" + name + "/"), std::string::npos) << name << "/ is missing from the README's map";
    }
}

TEST_F(RunnerTest, TheProxySettingsAreAsBeforeOnceTheRunnerEnds) {
    // Two variables are set and two are absent, so both restoring a value and restoring its
    // absence are covered, in upper and lower case.
    struct Variable {
        const char* name;
        std::optional<std::string> before;
    } variables[] = {{"NO_PROXY", "localhost,.example.cn"}, {"no_proxy", std::nullopt},
                     {"HTTP_PROXY", "http://proxy.example.cn:3128"}, {"https_proxy", std::nullopt}};
    // The values the test itself was started with, to be put back at the end.
    std::vector<std::pair<std::string, std::optional<std::string>>> outside;
    for (const auto& v : variables) {
        const char* old = std::getenv(v.name);
        // Copied into a string at once, since the pointer from getenv may no longer hold after the
        // setenv that follows.
        outside.emplace_back(v.name, old ? std::optional<std::string>(old) : std::nullopt);
        if (v.before) ::setenv(v.name, v.before->c_str(), 1);
        else ::unsetenv(v.name);
    }
    std::optional<std::string> duringRun;
    {
        std::ostringstream out, err;
        Runner runner({}, out, err);
        ASSERT_TRUE(runner.start(std::make_unique<GreetingDelegate>()));
        // Looked at while the runner is alive; the block's end then destroys it and brings the old
        // value back.
        if (const char* during = std::getenv("NO_PROXY")) duringRun = during;
    }
    EXPECT_FALSE(duringRun) << "no host is exempt while the runner plays offline";
    // An empty optional stands for a variable that is not set, which is different from one set to
    // nothing.
    for (const auto& v : variables) {
        const char* now = std::getenv(v.name);
        EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, v.before) << v.name;
    }
    for (const auto& [name, value] : outside) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

TEST_F(RunnerTest, NumbersOutOfAnyRangeAreRefused) {
    const double start = pf::RunLoop::main().now();
    // "inf" and "nan" can pass as numbers in C++ parsing, and 1e20 does not fit an int. This
    // application has no tabs either, yet both tab lines complain of the index, so that is checked
    // first. "inf 10" is not taken for a point and is searched for as text.
    Result r = run("wait inf\nwait nan\ntab 2147483600\ntab 1e20\ntap inf 10\nwait 5\n");
    EXPECT_EQ(r.status, 1);
    for (const char* expected : {"line 1: error: wait needs a number of seconds", "line 2: error: wait needs a number",
                                 "line 3: error: tab needs an index counted from 0", "line 4: error: tab needs an index",
                                 "line 5: error: nothing on screen shows \"inf 10\""}) {
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    }
    // The refused waits must leave the clock alone, so the difference is exactly the last line's 5
    // seconds.
    EXPECT_DOUBLE_EQ(pf::RunLoop::main().now() - start, 5) << "only the last wait moved the clock";
}

namespace {

// A sign-in form: the mobile number in the clear, the password in a secure field.
class SignInFormDelegate : public pf::ApplicationDelegate {
public:
    // The fields start empty, so a script finds them by their placeholders. The screen is the
    // window's root without a navigation controller.
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        auto screen = std::make_shared<pf::ViewController>();
        pf::setRootViewController(*window, screen);
        auto mobile = std::make_shared<pf::TextField>(pf::Rect(20, 100, 280, 40));
        mobile->setPlaceholder("请输入手机号码");
        screen->view()->addSubview(mobile);
        auto password = std::make_shared<pf::TextField>(pf::Rect(20, 160, 280, 40));
        password->setPlaceholder("请输入密码");
        // This switch alone makes the difference between the two fields in a description.
        password->setSecureTextEntry(true);
        screen->view()->addSubview(password);
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<pf::Window> window;
};

}  // namespace

TEST_F(RunnerTest, ADescriptionShowsAPasswordAsDots) {
    // The fields are focused by their placeholders and then typed into. The last line looks for
    // the password by its text, which no finger could read off the screen, so it must fail.
    Result r = run("tap 请输入手机号码\ntype 13800138000\ntap 请输入密码\ntype zw123456\ndescribe\ntap zw123456\n", {},
                   std::make_unique<SignInFormDelegate>());
    EXPECT_NE(r.out.find("\"13800138000\""), std::string::npos) << r.out;
    // Eight bullets for the eight characters of the password.
    EXPECT_NE(r.out.find("\"\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("zw123456"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("line 6: error: nothing on screen shows \"zw123456\""), std::string::npos) << r.err;
}

namespace {

// Two tabs, each with its navigation stack, under the tab controller's own bar.
class TwoTabsDelegate : public pf::ApplicationDelegate {
public:
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        tabs = std::make_shared<pf::TabBarController>();
        auto first = std::make_shared<pf::ViewController>();
        first->setTitle("首页");
        auto second = std::make_shared<pf::ViewController>();
        second->setTitle("资讯");
        // Each tab has a navigation stack of its own, as in an application with sections.
        tabs->setViewControllers({pf::NavigationController::initWithRootViewController(first),
                                  pf::NavigationController::initWithRootViewController(second)});
        pf::setRootViewController(*window, tabs);
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<pf::Window> window;
    std::shared_ptr<pf::TabBarController> tabs;
};

}  // namespace

TEST_F(RunnerTest, ATabIsTappedOnlyWhileTheTabBarIsOnTheScreen) {
    auto delegate = std::make_unique<TwoTabsDelegate>();
    // The runner takes the delegate over, so this pointer is good only while the runner exists.
    // The fixture's helper would end the runner before the test could hide the bar between two
    // scripts.
    auto* app = delegate.get();
    std::ostringstream out, err;
    Runner runner({}, out, err);
    ASSERT_TRUE(runner.start(std::move(delegate)));
    std::istringstream shownBar("tab 1\n");
    EXPECT_EQ(runner.run(shownBar), 0) << err.str();
    EXPECT_EQ(app->tabs->selectedIndex(), 1);
    // As a pushed screen hides it.
    app->tabs->tabBar().setHidden(true);
    std::istringstream hiddenBar("tab 0\n");
    // The tab controller is still there; it is the hidden bar that makes the command fail, with a
    // message other than the one for no tabs at all.
    EXPECT_EQ(runner.run(hiddenBar), 1);
    EXPECT_NE(err.str().find("error: no tab bar on the screen"), std::string::npos) << err.str();
    EXPECT_EQ(app->tabs->selectedIndex(), 1) << "no finger reached the hidden bar";
}

namespace {

// A stack of screens that draw their own bar: the first (no back button, as on a tab root),
// then a report, then a reading page whose back button goes back to the first screen.
class OwnBarScreen : public QRBCustomNavigationViewController {
public:
    // None hides the button, Pop leaves the click to the base class, and ToFirst goes back past
    // the screens in between.
    enum class Back { None, Pop, ToFirst };
    OwnBarScreen(std::string name, Back back) : name_(std::move(name)), back_(back) {}
    std::string className() const override { return "OwnBarScreen"; }
    void viewDidLoad() override {
        // The title label and the left button used below belong to the base class, so its loading
        // comes first.
        QRBCustomNavigationViewController::viewDidLoad();
        setTitle(name_);
        titleLbl()->setText(name_);
        leftBarButton()->setHidden(back_ == Back::None);
    }
    void leftBarButtonClick(pf::Button& button) override {
        // Only the reading page differs; the others keep the behaviour they inherit.
        if (back_ != Back::ToFirst) return QRBCustomNavigationViewController::leftBarButtonClick(button);
        navigationController()->popToRootViewControllerAnimated(true);
    }

private:
    std::string name_;
    Back back_;
};

// The runner ends its delegate with the run; the stack is shared with the test.
class OwnBarDelegate : public pf::ApplicationDelegate {
public:
    // The pointer referred to is the test's and must outlive the run, since launch writes the
    // stack into it.
    explicit OwnBarDelegate(std::shared_ptr<pf::NavigationController>& shown) : shown_(shown) {}
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        nav = pf::NavigationController::initWithRootViewController(std::make_shared<OwnBarScreen>("首页", OwnBarScreen::Back::None));
        shown_ = nav;
        // With the controller's own bar hidden, the button each screen draws is the one way back.
        nav->setNavigationBarHidden(true);
        pf::setRootViewController(*window, nav);
        window->makeKeyAndVisible();
        // Both pushes go without animation, so the stack is three deep before the first command.
        nav->pushViewController(std::make_shared<OwnBarScreen>("报告", OwnBarScreen::Back::Pop), false);
        nav->pushViewController(std::make_shared<OwnBarScreen>("解读", OwnBarScreen::Back::ToFirst), false);
        return true;
    }
    std::shared_ptr<pf::Window> window;
    std::shared_ptr<pf::NavigationController> nav;

private:
    std::shared_ptr<pf::NavigationController>& shown_;
};

}  // namespace

TEST_F(RunnerTest, BackOnAScreenWithItsOwnBarDoesWhatItsBackButtonDoes) {
    std::shared_ptr<pf::NavigationController> nav;
    Result r = run("back\n", {}, std::make_unique<OwnBarDelegate>(nav));
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(nav);
    // One step back would leave two screens, so a count of one shows that the page's own handler
    // ran.
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the reading page goes back to the first screen";

    // Once there, the first screen shows no back button and has nothing to go back from.
    r = run("back\nback\nback\n", {}, std::make_unique<OwnBarDelegate>(nav));
    // The first back reaches the root at once; the later ones find its button hidden and change
    // nothing.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_NE(r.err.find("line 2: error: back: no back control in reach"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, InputAskingNothingButQuitShowsTheFirstScreenAndNothingRunsAfterQuit) {
    // "echo quit | yhapp", with or without comments and words after quit: the first screen,
    // once.
    for (const char* script : {"quit\n", "# nothing to do\n\nquit\n", "quit now\ndescribe\n"}) {
        // None of the three asks for anything but the end, so the first screen is shown in their
        // place. In the third, the words after quit are ignored and so is the line below it.
        Result r = run(script);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find("screen: 悠衡家园 (GreetingScreen)\nstack: 悠衡家园 (GreetingScreen)\nWindow (0,0,320,568)"), 0u)
            << script << "\n" << r.out;
        // Searches again from behind the first window line; the screen must not be described
        // twice.
        EXPECT_EQ(r.out.find("Window", r.out.find("Window") + 1), std::string::npos) << script << "\n" << r.out;
    }
    // A command before quit is what the input asked for.
    Result r = run("tap 开始使用\nquit\n");
    // The tap makes it a script with a purpose of its own, so no description is added.
    EXPECT_EQ(r.out.find("Window"), std::string::npos) << r.out;
}

// A screen whose button sends a request a moment later, to a server that answers late, and
// shows the answer half a second after it came; the list below it does the same, sooner, as
// soon as a finger moves it.
class RelayScreen : public pf::ViewController, public pf::ScrollViewDelegate {
public:
    explicit RelayScreen(std::string address) : address_(std::move(address)) {}
    std::string className() const override { return "RelayScreen"; }
    void viewDidLoad() override {
        answer_ = std::make_shared<pf::Label>(pf::Rect(20, 160, 280, 40));
        answer_->setText("等待回复");
        view()->addSubview(answer_);
        auto button = std::make_shared<pf::Button>(pf::Rect(40, 240, 240, 44));
        button->setTitle("发送", pf::ControlState::Normal);
        // Sent 0.2 seconds after the tap and shown 0.5 seconds after the answer, so the text is
        // due 0.7 seconds into a wait.
        button->addTarget(this, [this](pf::Control&) { relay(0.2, 0.5); }, pf::ControlEvents::TouchUpInside);
        view()->addSubview(button);
        list_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 300, view()->bounds().width(), 268));
        list_->setContentSize(pf::Size{view()->bounds().width(), 2000});
        list_->setDelegate(this);
        view()->addSubview(list_);
    }
    void scrollViewDidScroll(pf::ScrollView&) override {
        // A moving list reports many positions; the flag lets only the first of them send, which
        // keeps the request count at one.
        if (!listMoved_) relay(0.05, 0.1);
        listMoved_ = true;
    }

private:
    // Takes four steps: a timer on the main loop, the blocking request on a background thread, a
    // hop back to the main loop, and a second timer before the label changes. Views are touched
    // only in that last step, on the main loop.
    void relay(double sendAfter, double showAfter) {
        // The address is copied and the label held weakly, as the steps may still be under way
        // when the screen is gone; a late answer then does nothing.
        pf::dispatchAfter(sendAfter, [address = address_, label = std::weak_ptr<pf::Label>(answer_), showAfter] {
            pf::Http::runInBackground([address, label, showAfter] {
                const std::string text = pf::Http::sendSynchronous(pf::HttpRequest(address)).bodyText();
                pf::dispatchMainAsync([text, label, showAfter] {
                    pf::dispatchAfter(showAfter, [text, label] {
                        if (auto l = label.lock()) l->setText(text);
                    });
                });
            });
        });
    }
    std::string address_;
    std::shared_ptr<pf::Label> answer_;
    std::shared_ptr<pf::ScrollView> list_;
    bool listMoved_ = false;
};

class RelayDelegate : public pf::ApplicationDelegate {
public:
    // The address is kept until launch, when the screen that needs it is made.
    explicit RelayDelegate(std::string address) : address_(std::move(address)) {}
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window_ = std::make_shared<pf::Window>(pf::Window::screenBounds());
        pf::setRootViewController(*window_, std::make_shared<RelayScreen>(address_));
        window_->makeKeyAndVisible();
        return true;
    }

private:
    std::string address_;
    std::shared_ptr<pf::Window> window_;
};

TEST_F(RunnerTest, AWaitLetsARequestSentDuringItBeAnsweredBeforeTheClockMovesOn) {
    // However late the server answers, a wait of a second sees what the answer brings half a
    // second after a request sent 0.2 seconds in.
    for (double late : {0.0, 0.4}) {
        // A server for each round, so that the count of requests starts from zero.
        pf::test::LoopbackServer server;
        server.answer("/relay", 200, "text/plain", "已送达", {}, late);
        const double start = pf::RunLoop::main().now();
        // On the run loop's clock the text appears after 0.2 + 0.5 = 0.7 seconds, within the wait
        // of 1. The server's 0.4 seconds are real time and must not eat into that.
        Result r = run("tap 发送\nwait 1\ndescribe\n", {}, std::make_unique<RelayDelegate>(server.url("relay")));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"已送达\""), std::string::npos) << "answered " << late << " s late\n" << r.out;
        EXPECT_EQ(server.requestCount(), 1u);
        // However long the server took, only the second named in the script passes on the loop's
        // clock.
        EXPECT_DOUBLE_EQ(pf::RunLoop::main().now() - start, 1) << "the wait moved the clock by what it said";
    }
}

TEST_F(RunnerTest, ASwipeOrScrollLetsTheRequestItSentBeAnsweredAsTheContentGlides) {
    // The list sends a request as it starts moving and shows the answer a tenth of a second
    // after it came: both gestures last longer than that, however late the server answers.
    for (const char* gesture : {"swipe up", "scroll down"})
        for (double late : {0.0, 0.4}) {
            SCOPED_TRACE(std::string(gesture) + ", answered " + std::to_string(late) + " s late");
            pf::test::LoopbackServer server;
            server.answer("/relay", 200, "text/plain", "已送达", {}, late);
            // There is no wait in this script, so the gesture alone must give the 0.05 + 0.1
            // seconds the relay needs after the first movement.
            Result r = run(std::string(gesture) + "\ndescribe\n", {}, std::make_unique<RelayDelegate>(server.url("relay")));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.out.find("\"已送达\""), std::string::npos) << r.out;
            // The list moves many times in one gesture and still sends once.
            EXPECT_EQ(server.requestCount(), 1u);
        }
}

TEST_F(RunnerTest, AtATerminalItPromptsAndSaysWhatChanged) {
    RunnerOptions options;
    // Plays the session as at a terminal, with prompts and news of each change, although the
    // script comes from a string.
    options.interactive = true;
    const double start = pf::RunLoop::main().now();
    Result r = run("tap 开始使用\nwait 60\ntap 确定\n", options);
    EXPECT_EQ(r.status, 0) << r.err;
    // The first screen is named before the first prompt. The wait changes nothing on the screen,
    // so two prompts stand side by side, and the last prompt is the one left when the input ends.
    EXPECT_EQ(r.out,
              "screen: 悠衡家园 (GreetingScreen)\n"
              "yhapp> dialog: AlertView \"提示\": 欢迎使用悠衡家园 [确定]\n"
              "yhapp> yhapp> dialog closed\n"
              "yhapp> ");
    EXPECT_DOUBLE_EQ(pf::RunLoop::main().now() - start, 60) << "a minute passes at once";

    // A typo is told at once and the person goes on: the session still ends well.
    r = run("fly away\ntap 开始使用\nquit\n", options);
    // The same typo in a script without prompts would make the status 1.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "line 1: error: unknown command fly\n");
}

TEST_F(RunnerTest, FingerCommandsPressSwipeScrollAndPull) {
    std::shared_ptr<GestureScreen> screen;
    auto delegate = std::make_unique<GestureDelegate>(screen);
    RunnerOptions options;
    options.interactive = true;
    // The order matters: the label is pressed before the list moves it away, and the scroll up
    // goes further than the way down so that the list is back at its top for the pull. The swipe
    // then opens the second page, and the last two lines name directions the commands do not have.
    Result r = run("longpress 按住我\n"
                   "scroll down\n"
                   "scroll up 1000\n"
                   "pull\n"
                   "swipe left 滑我\n"
                   "swipe sideways\n"
                   "scroll left\n",
                   options, std::move(delegate));
    EXPECT_NE(r.out.find("toast: 按住了\n"), std::string::npos) << r.out;
    // The scrolls must not count as pulls, so one refresh is all there is.
    EXPECT_EQ(screen->refreshes, 1) << r.out;
    // The notice names the new screen and then the whole stack, oldest first.
    EXPECT_NE(r.out.find("screen: 第二页 (ViewController)\nstack: 手势 (GestureScreen) > 第二页 (ViewController)\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 0) << "at a terminal an error is told at once, not in the exit status";
    EXPECT_NE(r.err.find("line 6: error: swipe needs a direction"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 7: error: scroll needs a direction"), std::string::npos) << r.err;
}

// What a finger cannot do is refused: a stroke or a tab under an open alert, a press or a
// stroke off the screen, keys with no field focused. A short text in a progress box is
// reported as a toast is.
TEST_F(RunnerTest, FingerCommandsAreRefusedWhereAFingerCannotReach) {
    std::shared_ptr<GestureScreen> screen;
    Result r = run("tap 签到\nwait 1\ntap 提醒\nscroll down\npull\ntab 1\ntap 取消\n"
                   "longpress 9999 10\nswipe left 400 300\ntype 你好\npull\n",
                   {}, std::make_unique<GestureDelegate>(screen));
    EXPECT_NE(r.out.find("toast: 已签到\n"), std::string::npos) << r.out;
    // The open dialog is named even for the tab command, although this application has no tabs, so
    // the dialog is looked for first.
    for (const char* refused : {"line 4: error: scroll: a dialog is open (AlertView \"提示\": 确定吗 [取消])",
                                "line 5: error: pull: a dialog is open", "line 6: error: tab: a dialog is open",
                                "line 8: error: longpress: 9999 10 is not on the screen",
                                "line 9: error: swipe: 400 300 is not on the screen",
                                "line 10: error: no field has the focus"})
        EXPECT_NE(r.err.find(refused), std::string::npos) << refused << "\n" << r.err;
    // An absent message is the proof that the last pull was carried out.
    EXPECT_EQ(r.err.find("line 11"), std::string::npos) << r.err;
    EXPECT_EQ(screen->refreshes, 1) << "only the pull with no alert up refreshed";
}

namespace {

// A pushed page that draws no bar: its one way back is a 返回 button in a box in its middle
// (as a page that is still loading shows one).
class BoxedBackDelegate : public pf::ApplicationDelegate {
public:
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        auto nav = pf::NavigationController::initWithRootViewController(std::make_shared<GreetingScreen>());
        auto page = std::make_shared<pf::ViewController>();
        page->setTitle("加载中");
        auto box = std::make_shared<pf::View>(pf::Rect(60, 200, 200, 120));
        auto back = std::make_shared<pf::Button>(pf::Rect(20, 40, 80, 40));
        back->setTitle("返回", pf::ControlState::Normal);
        // The controller is captured as a plain pointer: it owns the page and so the button, and a
        // shared one would keep the two alive through each other.
        back->addTarget(page.get(), [nav = nav.get()](pf::Control&) { nav->popViewControllerAnimated(false); },
                        pf::ControlEvents::TouchUpInside);
        box->addSubview(back);
        page->view()->addSubview(box);
        nav->pushViewController(page, false);
        // Takes away the bar and its back button, so the command has to find the one in the box.
        nav->setNavigationBarHidden(true);
        pf::setRootViewController(*window, nav);
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<pf::Window> window;
};

}  // namespace

TEST_F(RunnerTest, BackTapsAPagesOwnBackButtonWhereThereIsNoBar) {
    Result r = run("back\ndescribe\n", {}, std::make_unique<BoxedBackDelegate>());
    EXPECT_EQ(r.status, 0) << r.err;
    // The greeting screen on top means the page was popped by its own button.
    EXPECT_NE(r.out.find("screen: 悠衡家园 (GreetingScreen)"), std::string::npos) << r.out;
}

TEST_F(RunnerTest, ScrollMovesTheContentByWhatItSays) {
    std::shared_ptr<GestureScreen> screen;
    auto delegate = std::make_unique<GestureDelegate>(screen);
    Result r = run("scroll down 300\n", {}, std::move(delegate));
    EXPECT_EQ(r.status, 0) << r.err;
    // Scrolling down raises the offset. A point of leeway is allowed for the way strokes and
    // gliding add up.
    EXPECT_NEAR(screen->scroll->contentOffset().y, 300, 1);
    r = run("pull\n");
    // This run uses the greeting screen, which has no list to pull; the screen of the first run
    // plays no part.
    EXPECT_NE(r.err.find("nothing on screen refreshes when pulled"), std::string::npos) << r.err;
}
namespace {

// A screen whose pager holds two lists side by side, the first on the screen, each with a
// refresh header and a button over its whole content that counts taps: the page beside the
// one shown is off the screen, though it is drawn after it.
class PagedListsDelegate : public pf::ApplicationDelegate {
public:
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        auto screen = std::make_shared<pf::ViewController>();
        pf::setRootViewController(*window, screen);
        const double width = window->bounds().width();
        // 0.8 of the list is 398.4 points: five whole strokes leave 8 points of 2000.
        auto pager = std::make_shared<pf::ScrollView>(pf::Rect(0, 40, width, 498));
        pager->setPagingEnabled(true);
        pager->setContentSize(pf::Size{width * 2, 498});
        screen->view()->addSubview(pager);
        for (int page = 0; page < 2; ++page) {
            // The lists stand side by side, at 0 and at one screen's width, so the second begins
            // just past the right edge.
            auto list = std::make_shared<pf::ScrollView>(pf::Rect(width * page, 0, width, 498));
            list->setContentSize(pf::Size{width, 6000});
            // The button covers the entire content, so a stroke short enough to pass for a tap is
            // counted wherever it lands.
            auto row = std::make_shared<pf::Button>(pf::Rect(0, 0, width, 6000));
            // The page number is copied, so each list counts into its own place.
            row->addTarget(list.get(), [this, page](pf::Control&) { ++taps[page]; }, pf::ControlEvents::TouchUpInside);
            list->addSubview(row);
            list->setRefreshHeader(pf::RefreshHeader::headerWithRefreshingBlock([this, page] { ++refreshes[page]; }));
            // A banner of one page that does not bounce heads the list: it cannot move.
            auto banner = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, width, 120));
            banner->setContentSize(pf::Size{width, 120});
            // Without bouncing and with content no larger than itself, this view cannot take up a
            // stroke; the runner has to move the list around it.
            banner->setBounces(false);
            list->addSubview(banner);
            pager->addSubview(list);
            lists[page] = list;
        }
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<pf::Window> window;
    std::shared_ptr<pf::ScrollView> lists[2];
    int refreshes[2] = {0, 0};
    int taps[2] = {0, 0};
};

}  // namespace

TEST_F(RunnerTest, PullAndScrollMoveTheListOnTheScreenAndAScrollNeverEndsInATap) {
    auto delegate = std::make_unique<PagedListsDelegate>();
    // Good as long as the runner lives, which here is until the test ends.
    auto* app = delegate.get();
    std::ostringstream out, err;
    Runner runner({}, out, err);
    ASSERT_TRUE(runner.start(std::move(delegate)));
    // Five strokes of 398.4 points come to 1992, and a sixth of 8 would be a tap on the row. The
    // distance has to be divided in another way, which the offset and the tap count check
    // together.
    EXPECT_TRUE(runner.execute("scroll down 2000")) << err.str();
    EXPECT_NEAR(app->lists[0]->contentOffset().y, 2000, 1);
    // The neighbour is drawn later but lies off the screen, so it must stay where it is.
    EXPECT_EQ(app->lists[1]->contentOffset().y, 0);
    EXPECT_EQ(app->taps[0] + app->taps[1], 0) << "no stroke of the scroll was short enough to be a tap";
    // More than the 2000 scrolled down, so the list is at its top again, where a pull reaches the
    // header.
    EXPECT_TRUE(runner.execute("scroll up 3000")) << err.str();
    EXPECT_TRUE(runner.execute("pull")) << err.str();
    EXPECT_EQ(app->refreshes[0], 1);
    EXPECT_EQ(app->refreshes[1], 0);
    EXPECT_FALSE(runner.execute("scroll up 10"));
    // A single command has no script line, so the message starts with "error:" and no number.
    EXPECT_EQ(err.str(), "error: scroll: a stroke under 20 points is a tap, not a scroll\n");
}

namespace {

// A window showing one web page that the script plays.
class WebPageDelegate : public pf::ApplicationDelegate {
public:
    explicit WebPageDelegate(std::string address = "http://api.example.com/index.html") : address(std::move(address)) {}
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        auto screen = std::make_shared<pf::ViewController>();
        pf::setRootViewController(*window, screen);
        web = std::make_shared<pf::WebView>(pf::Rect(0, 20, 320, 548));
        screen->view()->addSubview(web);
        window->makeKeyAndVisible();
        // Loading begins at launch and stays unfinished until the script says how the page
        // behaves.
        web->loadRequest(address);
        return true;
    }
    std::string address;
    std::shared_ptr<pf::Window> window;
    std::shared_ptr<pf::WebView> web;
};

TEST_F(RunnerTest, AScriptPlaysWhatTheWebPageDoes) {
    std::ostringstream out, err;
    auto delegate = std::make_unique<WebPageDelegate>();
    // Taken before the move, and valid while the runner below owns the delegate.
    auto* page = delegate.get();
    RunnerOptions online;
    online.offline = false;  // offline, a remote load would fail by itself
    Runner runner(online, out, err);
    ASSERT_TRUE(runner.start(std::move(delegate)));
    // The first finish ends the load begun at launch. The link starts another, which is brought
    // halfway and finished with new content. The fifth line then finds nothing loading and the
    // sixth asks for something a page does not do, so two commands fail.
    std::istringstream in("page finish <p>x</p>\n"
                          "page link /next.html\n"
                          "page progress 0.5\n"
                          "page finish <p>第二页</p>\n"
                          "page finish\n"
                          "page dance\n");
    EXPECT_EQ(runner.run(in), 1);
    // The link "/next.html" is resolved against the address of the page it was followed from.
    EXPECT_EQ(page->web->pageURL(), "http://api.example.com/next.html");
    EXPECT_EQ(page->web->pageHTML(), "<p>第二页</p>");
    EXPECT_NE(err.str().find("the page is not loading"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("page needs progress"), std::string::npos) << err.str();
    EXPECT_EQ(runner.failures(), 2);
}

// With the demo service a finished page is the demo's page for the address's path and
// query, whatever host the address names; a page it does not answer finishes empty.
TEST_F(RunnerTest, APageFinishesAsTheDemoServicesPageForItsPath) {
    // The cases vary the host, the fragment, the query and the way its characters are written,
    // while the path alone picks the page.
    const struct {
        const char* address;
        const char* shows;  // null: an empty page
    } cases[] = {
        {"http://tips.example.com/demo/tips/3#top", "换季防感冒"},
        {"https://other.example.org/demo/tips/1?from=push", "夏季饮食小贴士"},
        {"http://tips.example.com/demo/tips/3?title=换季 防感冒&k=%E6%8D%A2", "换季防感冒"},
        {"http://tips.example.com/demo/no-such-page", nullptr},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        auto delegate = std::make_unique<WebPageDelegate>(c.address);
        auto* page = delegate.get();
        RunnerOptions demo;
        demo.demo = true;
        Runner runner(demo, out, err);
        ASSERT_TRUE(runner.start(std::move(delegate)));
        // No content is given, so with the demo running the page's content has to come from the
        // service.
        std::istringstream in("page finish\n");
        // A page the service does not know is no failed command; it finishes with nothing in it.
        EXPECT_EQ(runner.run(in), 0) << c.address << err.str();
        if (c.shows) EXPECT_NE(page->web->pageHTML().find(c.shows), std::string::npos) << c.address;
        else EXPECT_EQ(page->web->pageHTML(), "") << c.address;
    }
}

}  // namespace

TEST_F(RunnerTest, ScanHandsACodeToRunningScanners) {
    // A capture session needs a camera it may use, so access is granted before the session is
    // made.
    pf::CameraAccess::setStatus(pf::CameraAuthorization::Authorized);
    auto scanner = pf::CodeCaptureSession::create();
    scanner->addCameraInput();
    scanner->setCodeTypes({pf::code_type::QR});
    std::vector<std::string> seen;
    scanner->setHandler([&](const std::vector<pf::RecognizedCode>& codes) { seen.push_back(codes.front().text); });
    // The session exists but has not been started, so there is no one to hand the code to.
    Result idle = run("scan SN-0001\n");
    EXPECT_EQ(idle.status, 1);
    EXPECT_NE(idle.err.find("no camera is scanning for codes"), std::string::npos) << idle.err;
    scanner->start();
    // The code is the rest of the line, space included, and the second line has none.
    Result r = run("scan SN 0002\nscan\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2: error: scan needs the text of a code"), std::string::npos) << r.err;
    // One entry also shows that the code offered before the start was not kept for later.
    EXPECT_EQ(seen, std::vector<std::string>{"SN 0002"});
}

namespace {

// A form pushed over the greeting: a name field, a "去注册" label under a button that shows
// nothing itself (it opens the registration), and a button that asks with an alert.
class FormScreen : public pf::ViewController {
public:
    std::string className() const override { return "FormScreen"; }
    void viewDidLoad() override {
        setTitle("表单");
        auto root = view();
        field = std::make_shared<pf::TextField>(pf::Rect(20, 80, 280, 40));
        field->setPlaceholder("姓名");
        // The name is there from the start, so scripts can find the field by its text, and a new
        // run always begins with it.
        field->setText("张伟伟");
        root->addSubview(field);
        auto label = std::make_shared<pf::Label>(pf::Rect(20, 140, 200, 30));
        label->setText("去注册");
        root->addSubview(label);
        // Reaches from 130 to 180 points and so covers the label at 140 to 170. It is added after
        // the label, lies over it, and has no title of its own.
        auto cover = std::make_shared<pf::Button>(pf::Rect(10, 130, 300, 50));
        cover->addTarget(this, [this](pf::Control&) {
            auto next = std::make_shared<pf::ViewController>();
            next->setTitle("注册");
            navigationController()->pushViewController(next, true);
        }, pf::ControlEvents::TouchUpInside);
        root->addSubview(cover);
        auto ask = std::make_shared<pf::Button>(pf::Rect(20, 200, 280, 44));
        ask->setTitle("提醒", pf::ControlState::Normal);
        ask->addTarget(this, [](pf::Control&) {
            // Two buttons, so the runner has to list both when it names the open dialog.
            pf::AlertView::create("提示", "确定离开吗", nullptr, "取消", {"确定"})->show();
        }, pf::ControlEvents::TouchUpInside);
        root->addSubview(ask);
        // 提交 shows a progress view over the whole screen, bar included, until it is sent.
        auto send = std::make_shared<pf::Button>(pf::Rect(20, 260, 280, 44));
        send->setTitle("提交", pf::ControlState::Normal);
        // The view is added to the navigation controller's view and not to the screen's, which is
        // how it also covers the back button. Nothing here takes it away again.
        send->addTarget(this, [this](pf::Control&) { pf::ProgressHUD::showHUDAddedTo(*navigationController()->view(), false); },
                        pf::ControlEvents::TouchUpInside);
        root->addSubview(send);
    }
    std::shared_ptr<pf::TextField> field;
};

class FormDelegate : public pf::ApplicationDelegate {
public:
    explicit FormDelegate(std::shared_ptr<FormScreen>& shown) : shown_(shown) {}
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window = std::make_shared<pf::Window>(pf::Window::screenBounds());
        auto nav = pf::NavigationController::initWithRootViewController(std::make_shared<GreetingScreen>());
        // Each launch puts a new form into the test's pointer, so a second run does not see what
        // the first one typed.
        shown_ = std::make_shared<FormScreen>();
        nav->pushViewController(shown_, false);
        pf::setRootViewController(*window, nav);
        window->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<pf::Window> window;

private:
    std::shared_ptr<FormScreen>& shown_;
};

}  // namespace

TEST_F(RunnerTest, TheDeleteKeyAndClearEmptyAFieldAsAPersonWould) {
    std::shared_ptr<FormScreen> form;
    // 张伟伟 becomes 张伟, then 张伟明, and two more keys leave 张. A key removes a whole character, not
    // one of its bytes.
    Result r = run("tap 张伟伟\nbackspace\ntype 明\nbackspace 2\n", {}, std::make_unique<FormDelegate>(form));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(form->field->text(), "张");
    // The two refused commands come after the typing and must leave the field as it is; clear
    // takes no count and shares the message of backspace.
    r = run("tap 张伟伟\nclear\ntype 刘芳\nbackspace x\nclear 3\n", {}, std::make_unique<FormDelegate>(form));
    EXPECT_EQ(form->field->text(), "刘芳");
    EXPECT_NE(r.err.find("line 4: error: backspace takes a count of keys"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 5: error: backspace takes a count of keys"), std::string::npos) << r.err;
}

// Back is the bar's back button; a tap off the screen, or one a progress view over the screen
// takes, is refused rather than lost, and so is back with the bar's button covered.
TEST_F(RunnerTest, BackTapsTheBarsBackButtonAndTapsNoFingerCanMakeAreRefused) {
    std::shared_ptr<FormScreen> form;
    // Both points are outside the screen and are refused as points, minus sign included. Back then
    // works as usual, since nothing covers the bar.
    Result r = run("tap 9999 9999\ntap -1 100\nback\ndescribe\n", {}, std::make_unique<FormDelegate>(form));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 1: error: tap: 9999 9999 is not on the screen"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2: error: tap: -1 100 is not on the screen"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("screen: 悠衡家园 (GreetingScreen)"), std::string::npos) << "the back button popped the form\n"
                                                                                 << r.out;

    // The first tap brings up the progress view. After that a tap on a text and one on a bare
    // point are both turned away, and back cannot reach the button beneath the view.
    r = run("tap 提交\ntap 张伟伟\ntap 160 400\nback\ndescribe\n", {}, std::make_unique<FormDelegate>(form));
    EXPECT_NE(r.err.find("line 2: error: tap: the screen is busy"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: error: tap: the screen is busy"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: error: back: no back control in reach"), std::string::npos) << r.err;
    // The form is still on top, so none of the refused commands had an effect.
    EXPECT_NE(r.out.find("screen: 表单 (FormScreen)"), std::string::npos) << r.out;
}

// A label under a button that shows nothing of its own is reached through that button, as a
// finger would; while an alert is up, back does nothing, as on a phone.
TEST_F(RunnerTest, TapReachesTextUnderAClearButtonAndBackWaitsForTheAlert) {
    std::shared_ptr<FormScreen> form;
    RunnerOptions options;
    options.interactive = true;
    // The same command twice: the first back meets the alert, the second comes after 取消 has closed
    // it.
    Result r = run("tap 提醒\nback\ntap 取消\nback\n", options, std::make_unique<FormDelegate>(form));
    EXPECT_EQ(r.status, 0) << "at a terminal an error is told at once, not in the exit status";
    EXPECT_NE(r.err.find("line 2: error: back: a dialog is open (AlertView \"提示\": 确定离开吗 [取消] [确定])"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("dialog closed\nyhapp> screen: 悠衡家园 (GreetingScreen)\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("line 4"), std::string::npos) << r.err;
    // The search finds the label, and the button lying over it takes the touch and opens the
    // registration.
    r = run("tap 去注册\n", options, std::make_unique<FormDelegate>(form));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("screen: 注册 (ViewController)"), std::string::npos) << r.out;
}

TEST_F(RunnerTest, HelpListsTheCommandsAndFailNeedsTheDemoService) {
    // Without the demo there is no service whose answers could be made to fail, so the second
    // command is an error whatever method it names.
    Result r = run("help\nfail OperateMember\n");
    for (const char* command : {"describe", "tap TEXT", "backspace [N]", "clear", "back", "page progress", "scan TEXT",
                                "fail METHOD [MESSAGE]", "fail METHOD --KIND", "--garbled", "screenshot PATH", "help"}) {
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
    }
    EXPECT_NE(r.err.find("line 2: error: fail needs the demo service (--demo)"), std::string::npos) << r.err;

    RunnerOptions demo;
    demo.demo = true;
    r = run("fail OperateMember\nfail MobilePush/List 服务维护中\nfail NoSuchMethod\nfail OperateMember --empty\n"
            "fail OperateMember --refused 服务维护中\nfail OperateMember --lost\nfail OperateMember --refused\n",
            demo);
    EXPECT_EQ(r.err, "line 3: error: the demo service does not answer NoSuchMethod\n"
                     "line 6: error: fail: unknown kind --lost\n"
                     "line 7: error: fail --refused needs a message\n"
                     "line 2: error: fail MobilePush/List: the application sent no such request after it, so nothing failed\n"
                     "line 5: error: fail OperateMember: the application sent no such request after it, so nothing failed\n");

    // Asking for the help is not an error: the text goes to standard output and the status is 0.
    const char* argv[] = {"yhapp", "--help"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(runnerMain(2, const_cast<char**>(argv)), 0);
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("usage: yhapp"), std::string::npos);
    EXPECT_NE(usage.find("fail METHOD [MESSAGE]"), std::string::npos) << usage;
}

// A page whose 分享 presents the kit's sheet with two targets and keeps what it heard back.
class SharingScreen : public pf::ViewController {
public:
    std::string className() const override { return "SharingScreen"; }
    void viewDidLoad() override {
        setTitle("分享页");
        auto button = std::make_shared<pf::Button>(pf::Rect(40, 240, 240, 44));
        button->setTitle("分享", pf::ControlState::Normal);
        button->addTarget(this, [this](pf::Control&) {
            // Two handlers go in: one hears which target was picked and how it went, the other
            // hears that the sheet closed. Both write to the same list, so their order can be
            // checked too.
            pf::ShareKit::shared()->presentShareSheet(
                this, "", "一段文字", nullptr, {pf::share_target::WechatSession, pf::share_target::QQ},
                {[this](const std::string& target, pf::ShareResult result) {
                     heard.push_back(target + (result == pf::ShareResult::Success ? " ok" : " not"));
                 },
                 [this] { heard.push_back("closed"); }});
        }, pf::ControlEvents::TouchUpInside);
        view()->addSubview(button);
    }
    std::vector<std::string> heard;
};

class SharingDelegate : public pf::ApplicationDelegate {
public:
    // Launch fills the test's pointer, which lets the list of what the page heard be read after
    // the run.
    explicit SharingDelegate(std::shared_ptr<SharingScreen>& shown) : shown_(shown) {}
    bool didFinishLaunching(pf::Application&, const pf::Dict&) override {
        window_ = std::make_shared<pf::Window>(pf::Window::screenBounds());
        shown_ = std::make_shared<SharingScreen>();
        pf::setRootViewController(*window_, pf::NavigationController::initWithRootViewController(shown_));
        window_->makeKeyAndVisible();
        return true;
    }

private:
    std::shared_ptr<pf::Window> window_;
    std::shared_ptr<SharingScreen>& shown_;
};

TEST_F(RunnerTest, TheShareSheetShowsThePagesTargetsAndAnswersAPickOrACancel) {
    std::shared_ptr<SharingScreen> page;
    // The sheet is opened three times and left in three ways: by a pick, by 取消, and by a tap at
    // 50, 100, above the panel. The back in between is refused and leaves the sheet open for the
    // 取消 that follows.
    Result r = run("tap 分享\ntap QQ好友\ntap 分享\nback\ntap 取消\ntap 分享\ntap 50 100\nquit\n", {},
                   std::make_unique<SharingDelegate>(page));
    EXPECT_EQ(r.status, 1) << r.err;  // back is refused while the sheet is open
    EXPECT_NE(r.err.find("line 4: error: back: a dialog is open (ShareSheet \"分享到\" [微信好友] [QQ好友] [取消])"),
              std::string::npos)
        << r.err;
    ASSERT_TRUE(page);
    // A pick answers the page and closes; 取消 and a tap above the panel only close.
    EXPECT_EQ(page->heard, (std::vector<std::string>{"qq ok", "closed", "closed", "closed"}));
    // Asked for after the run, so this is the kit in place once the runner has ended, and it must
    // know of no sheet.
    auto kit = pf::InProcessShareKit::installed();
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->sheets().size(), 0u) << "the runner's kit is gone with the runner";
}
