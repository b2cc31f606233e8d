// The failure crawl: every request any command of the walk scripts sends (a screen that
// opens, a save, a send, a join, a later page, a pull, what a wait brings) is sent again
// answered badly, one request and one way at a time (DemoOperatorService::Failure: no answer,
// a refusal with ReturnSuccess -1, an ordinary refusal with ReturnSuccess 1, a refusal without
// a message, the lost sign-in, an empty body, null, a body cut off). After each the member
// must have been told of a failure (a failure text, the server's message, the lost sign-in),
// shown no "(null)", no empty toast, no English the success did not show, no success word once
// the failed answer came and nothing that reads as his data (an empty list's placeholder, a
// zero, a date the walk never showed); a way out must be in reach, he is still signed in only
// when the sign-in was not lost (where the service can say so), once it is lost no tab shows
// anything of his record, and the screen passes the layout check. A service whose replies carry
// no verdict answers an empty or null result as nothing found, which is shown as such
// (tests/crawl/CrawlJudgement.h). tools/crawl-allowances.txt lists what a screen's design asks
// for; tools/crawl-open-findings.txt the findings not mended yet.
//
// Each walk is played once, recording after its start and every command the screen it was
// given on, the requests it sent and what the member saw (a web page's content, which the runner
// fetches for `page finish`, is not the application's request). Each (screen, command,
// request) target, the start's requests among them, is crawled in every kind from the walk
// prefix that sends it: the home the scripts before the target's kept is restored, the
// target's script replayed up to it, the demo service fails every request of its name while
// the command (or the start) runs, and the screen is checked. The walks are shared out among
// the binary's shards (an instance of the test each) by their measured seconds
// (tests/crawl/walk-costs.txt, tests/crawl/CrawlShards.h), a costly walk's targets spread over
// several, each playing the walk's success run for its own; under the sanitizers every fourth
// case. A case starts the application anew: what no start changes (the demo's album, the
// pictures named) is made once a process, and the homes are made in memory.
// YH_CRAWL_ALL=1 crawls every case under the sanitizers too; YH_CRAWL_WALK=TEXT only the
// walks whose file name holds TEXT (whole, a single one in the first shard); YH_CRAWL_LIST=1
// prints every case and finding, allowed or not; YH_CRAWL_COSTS=FILE adds each walk's seconds
// to FILE (tests/crawl/measure-costs.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <cctype>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "doors/AccountDoors.h"
#include "drivers/LayoutCheck.h"
#include "drivers/ScreenDriver.h"
#include "drivers/UiDriver.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Sanitizers.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/AppTest.h"
#include "tests/support/SourceTree.h"
#include "tests/crawl/CrawlJudgement.h"
#include "tests/crawl/CrawlShards.h"
#include "tools/DemoOperatorService.h"
#include "tools/Runner.h"

namespace {

using namespace crawl_judgement;
namespace fs = std::filesystem;
namespace drive = pf::driver;
using Failure = DemoOperatorService::Failure;
using Form = DemoOperatorService::Form;

constexpr Failure kFailures[] = {Failure::NoAnswer,   Failure::Refusal,   Failure::OrdinaryRefusal,
                                 Failure::SilentRefusal, Failure::SignInLost, Failure::EmptyBody,
                                 Failure::NullBody,   Failure::Unparseable};
constexpr std::size_t kKinds = std::size(kFailures);

bool isPicture(const std::string& request) { return request.ends_with(".png") || request.ends_with(".jpg"); }
// Commands that only look; the crawl plays the rest.
const std::set<std::string> kLookingOnly = {"describe", "screenshot", "layout", "help"};

std::string kindName(Failure kind) { return std::string(DemoOperatorService::failureWord(kind)).substr(2); }

// Seconds since it was made.
class Stopwatch {
public:
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// ---- the walks ----

// A walk as the tests play it: its scripts, each run by a start of its own on the home the
// one before left (a walk's "# Start:" line names the walk it comes after), and each
// script's commands.
struct Walk {
    std::string name;
    std::vector<std::vector<std::string>> scripts;
};

std::vector<std::string> commandsOf(const fs::path& script) {
    std::vector<std::string> commands;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        line = pf::Text::trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::string word = line.substr(0, line.find(' '));
        if (word == "quit") break;
        if (!kLookingOnly.count(word) && line != "wheel") commands.push_back(line);
    }
    return commands;
}

// The walk a script comes after, from its "# Start:" line ("after `tools/x-walk.txt`").
std::string predecessor(const fs::path& script) {
    std::ifstream in(script);
    std::string start;
    std::getline(in, start);
    const auto after = start.find("after `");
    if (after == std::string::npos) return "";
    return start.substr(after + 7, start.find('`', after + 7) - after - 7);
}

std::vector<Walk> walks() {
    const fs::path root = pf::test::sourceRoot();
    std::vector<std::string> files;
    for (const char* folder : {"tools", "scripts"}) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(root / folder))
            if (entry.path().filename().string().ends_with("-walk.txt"))
                found.push_back(std::string(folder) + "/" + entry.path().filename().string());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    const char* only = std::getenv("YH_CRAWL_WALK");
    std::vector<Walk> all;
    for (const std::string& file : files) {
        if (only && file.find(only) == std::string::npos) continue;
        Walk walk{file, {}};
        for (std::string script = file; !script.empty(); script = predecessor(root / script))
            walk.scripts.insert(walk.scripts.begin(), commandsOf(root / script));
        all.push_back(std::move(walk));
    }
    return all;
}

// How the walks' targets are shared out among the shards (tests/crawl/CrawlShards.h): by the
// measured seconds of tests/crawl/walk-costs.txt, a walk not measured by its length. A
// script's work grows with the square of its length (its targets grow with its commands, and
// so does the part of it each of them replays; the scripts before it start from their kept
// home), and every script of a walk is played once more by the success run. A selection of
// walks (YH_CRAWL_WALK) is crawled walk by walk, a single one by the first shard.
crawl_shards::Plan shardPlan(const std::vector<Walk>& all) {
    std::vector<crawl_shards::WalkSize> sizes;
    for (const Walk& walk : all) {
        double n = 0, whole = 0;
        for (const auto& script : walk.scripts) {
            n += double(script.size() + 1) * double(script.size() + 1);
            whole += double(script.size());
        }
        sizes.push_back({walk.name, n + whole});
    }
    std::ifstream in(pf::test::sourceRoot() / "tests" / "crawl" / "walk-costs.txt");
    return crawl_shards::plan(sizes, crawl_shards::readCosts(in), YH_CRAWL_SHARDS, std::getenv("YH_CRAWL_WALK") == nullptr);
}

// ---- what the member sees ----

// Every text shown in the window.
std::set<std::string> shownTexts(pf::Window& window) {
    std::set<std::string> texts;
    for (pf::View* v : drive::findViews(window, [](const pf::View&) { return true; }, true))
        for (const std::string& text : v->displayedTexts())
            if (!text.empty()) texts.insert(text);
    return texts;
}

// The class of the screen in front.
std::string frontScreenName(Runner& runner) {
    pf::ViewController* front = drive::visibleController(*runner.window());
    return front ? front->className() : "(none)";
}

// How many toasts and progress boxes had been shown when a failed answer left the service.
struct FailureMoment {
    std::size_t toasts = 0, huds = 0;
    bool met = false;
};

Scene sceneAfter(Runner& runner, std::size_t toastsBefore, std::size_t hudsBefore, const FailureMoment* moment = nullptr) {
    Scene s;
    pf::Window& w = *runner.window();
    pf::ViewController* front = drive::visibleController(w);
    s.screen = front ? front->className() : "(none)";
    s.requests = runner.requestsOfLastCommand();
    s.texts = shownTexts(w);
    const auto& toasts = pf::Toast::shownToasts();
    const std::size_t toastsFrom = moment && moment->met ? std::max(toastsBefore, moment->toasts) : toastsBefore;
    const std::size_t hudsFrom = moment && moment->met ? std::max(hudsBefore, moment->huds) : hudsBefore;
    for (std::size_t i = toastsBefore; i < toasts.size(); ++i) {
        s.toasts.insert(toasts[i].text);
        if (i >= toastsFrom) s.toastsAfterFailure.push_back(toasts[i].text);
    }
    // A short text in a progress box is read as a toast.
    for (const std::string& text : Runner::shortProgressTexts(hudsBefore)) s.toasts.insert(text);
    for (const std::string& text : Runner::shortProgressTexts(hudsFrom)) s.toastsAfterFailure.push_back(text);
    if (drive::visibleDialog()) {
        s.dialog = drive::dialogTitle().value_or("") + " " + drive::dialogMessage().value_or("");
        for (const std::string& button : drive::dialogButtonTitles()) s.dialog += " [" + button + "]";
    }
    return s;
}

// A way out a finger can reach: a button of the dialog in front (which takes every touch),
// else the screen's back or close control or the tab bar.
bool wayOutInReach(pf::Window& w) {
    if (drive::visibleDialog()) return !drive::dialogButtonTitles().empty();
    return drive::wayOutInReach(w, AppDelegate::shared() ? AppDelegate::shared()->customTabBar().get() : nullptr);
}

// After a lost sign-in: the screen in front, then every tab of the application (a finger
// first closes what the lost sign-in said and goes back to the tab bar), and what of the
// member each shows.
std::vector<Finding> memberLeftOnTabs(Runner& runner) {
    std::vector<Finding> found;
    auto look = [&](const std::string& where) {
        for (const std::string& text : memberTextsIn(shownTexts(*runner.window())))
            found.push_back({"member left", where + ": " + text});
    };
    auto closeDialogs = [&] {
        for (int closed = 0; closed < 3 && drive::visibleDialog(); ++closed) {
            const auto buttons = drive::dialogButtonTitles();
            if (buttons.empty() || !runner.execute("tap " + buttons.front())) return;
        }
    };
    look(frontScreenName(runner));
    for (int tab = 0; tab < 5; ++tab) {
        bool shown = false;
        for (int backs = 0; backs < 6 && !shown; ++backs) {
            closeDialogs();
            shown = runner.execute("tab " + std::to_string(tab));
            if (!shown && !runner.execute("back")) break;
        }
        if (!shown) break;
        runner.execute("wait 2");
        look("tab " + std::to_string(tab) + " " + frontScreenName(runner));
    }
    return found;
}

// What is wrong with the screen a moment later, once a busy ring had its time. A screen the
// success left without a way out (the first start's guide, the gesture lock) is that screen's
// design, not the failure's.
std::vector<Finding> findingsAMomentLater(Runner& runner, const drive::LayoutAllowances& layout, const Scene& success) {
    std::vector<Finding> found;
    runner.execute("wait 5");
    pf::Window& w = *runner.window();
    pf::ViewController* front = drive::visibleController(w);
    const std::string screen = front ? front->className() : "";
    if (!wayOutInReach(w) && (success.wayOut || success.screen != screen)) found.push_back({"no way out", screen});
    for (const drive::LayoutFinding& finding : drive::checkLayout(w))
        if (!layout.allows(finding)) found.push_back({"layout", drive::describeFinding(finding)});
    return found;
}

// ---- the allowances ----

// tools/crawl-allowances.txt: "screen class | request | kinds | check | why (design: …)", the kinds
// separated by commas, "*" standing for any run of characters; a line whose check is "*"
// keeps its cases from being crawled.
struct Allowance {
    std::string screen, request;
    std::vector<std::string> kinds;
    std::string check;
    bool allows(const std::string& s, const std::string& r, const std::string& k, const std::string& c) const {
        const bool kind = std::any_of(kinds.begin(), kinds.end(), [&](const std::string& p) { return drive::matchesPattern(p, k); });
        return kind && drive::matchesPattern(screen, s) && drive::matchesPattern(request, r) && drive::matchesPattern(check, c);
    }
};

std::vector<Allowance> readAllowances(std::string& error) {
    std::vector<Allowance> all;
    std::ifstream in(pf::test::sourceRoot() / "tools" / "crawl-allowances.txt");
    if (!in) error = "cannot read tools/crawl-allowances.txt";
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = pf::Text::trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        for (std::istringstream parts(line); std::getline(parts, fields.emplace_back(), '|');)
            fields.back() = pf::Text::trim(fields.back());
        fields.pop_back();
        static const std::regex cited(R"(.*\(design: [^()]+\)$)");
        if (fields.size() != 5 || !std::regex_match(fields[4], cited)) {
            error = "tools/crawl-allowances.txt line " + std::to_string(number) +
                    ": five fields, the last saying why and ending with the design that asks for it, \"(design: …)\"";
            continue;
        }
        std::vector<std::string> kinds;
        for (std::istringstream parts(fields[2]); std::getline(parts, kinds.emplace_back(), ',');)
            kinds.back() = pf::Text::trim(kinds.back());
        kinds.pop_back();
        all.push_back({fields[0], fields[1], std::move(kinds), fields[3]});
    }
    return all;
}

// ---- playing ----

// The command of a script's start: what the application asks before the first command is
// given, on a home where the member is signed in or not.
constexpr std::size_t kStart = std::size_t(-1);
constexpr const char* kStartSignedIn = "(start, signed in)";
constexpr const char* kStartSignedOut = "(start, signed out)";

// Where a command is in a walk.
struct Place {
    std::size_t walk, script, command;
};

// A request a command given on a screen sent, with the shortest walk prefix that sends it.
struct Target {
    std::string screen, command, request;
    Place place;
    std::size_t prefix;  // commands played before it
};

// A finding as tools/crawl-open-findings.txt names it.
std::string findingKey(const Target& t, const std::string& kind, const std::string& check) {
    return t.screen + " | " + t.command + " | " + t.request + " | " + kind + " | " + check;
}

// tools/crawl-open-findings.txt: the findings not mended yet, one a line as findingKey writes it.
std::set<std::string> readOpenFindings() {
    std::set<std::string> open;
    std::ifstream in(pf::test::sourceRoot() / "tools" / "crawl-open-findings.txt");
    for (std::string line; std::getline(in, line);) {
        line = pf::Text::trim(line);
        if (!line.empty() && line[0] != '#') open.insert(line);
    }
    return open;
}

// A stable number of a target, so that the kinds it meets do not change with the others.
std::size_t targetNumber(const Target& t) {
    std::size_t h = 0;
    for (unsigned char c : t.screen + "|" + t.command + "|" + t.request) h = h * 131 + c;
    return h;
}

class FailureCrawl : public pf::test::AppTest, public testing::WithParamInterface<int> {
protected:
    // The crawl starts the application on thousands of homes: they are made in memory
    // (YH_CRAWL_HOMES, else the system's memory folder where it has one), where a store's
    // syncs cost nothing, and what the application does there is what it does on a disk.
    void SetUp() override {
        static const bool inMemory = [] {
            const char* chosen = std::getenv("YH_CRAWL_HOMES");
            const fs::path folder = chosen && *chosen ? fs::path(chosen) : fs::path("/dev/shm");
            std::error_code error;
            if (!fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK | X_OK) != 0) return false;
            return ::setenv("TMPDIR", folder.c_str(), 1) == 0;
        }();
        (void)inMemory;
        AppTest::SetUp();
    }

    // An empty application home and a clock at the crawl's start, as a new test has.
    void freshApplication() {
        TearDown();
        SetUp();
        // Ten in the morning of the present day in the application's zone (China time, UTC+8),
        // whenever the crawl runs: the member's readings of the day have come by then, as
        // they have when the crawl runs in the day.
        static const double start = [] {
            pf::RunLoop::main().useRealClock();
            constexpr double kDay = 86400, kZone = 8 * 3600, kMorning = 10 * 3600;
            return std::floor((pf::RunLoop::main().now() + kZone) / kDay) * kDay - kZone + kMorning;
        }();
        pf::RunLoop::main().useVirtualClock(start);
    }

    // The runner with the demo service, on the home as it is; `beforeLaunch` is given the
    // service before the application starts.
    std::unique_ptr<Runner> start(const std::function<void(DemoOperatorService&)>& beforeLaunch = nullptr) {
        sink_.str("");
        RunnerOptions options;
        options.demo = true;
        options.beforeLaunch = beforeLaunch;
        auto runner = std::make_unique<Runner>(options, sink_, sink_);
        if (!runner->start(std::make_unique<AppDelegate>())) return nullptr;
        return runner;
    }

    // The home and the clock a walk's script starts on, kept the first time the walk came to
    // it: each script after the first is played from there, in the success run as in every
    // case, so that a case replays only its own script.
    struct Kept {
        fs::path home;
        double clock = 0;
    };
    static std::map<std::pair<std::string, std::size_t>, Kept>& kept() {
        static std::map<std::pair<std::string, std::size_t>, Kept> all;
        return all;
    }
    static void copyHome(const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::create_directories(to);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }

    // Plays the walk up to command `command` of script `script` (not played; the runner is
    // left running there; kStart: up to the script's start, which `beforeLaunch` is given) and
    // asks `played` about the start and each command on the way, with the scene after it.
    std::unique_ptr<Runner> playTo(const Walk& walk, std::size_t script, std::size_t command,
                                   const std::function<void(Place, const Scene&)>& played = nullptr,
                                   const std::function<void(DemoOperatorService&)>& beforeLaunch = nullptr) {
        freshApplication();
        std::unique_ptr<Runner> runner;
        std::size_t from = 0;
        if (auto it = kept().find({walk.name, script}); script > 0 && it != kept().end()) from = script;
        for (std::size_t s = from; s <= script && s < walk.scripts.size(); ++s) {
            runner.reset();
            if (s > 0) {
                // The script starts on the home the scripts before it left, as kept.
                auto [it, first] = kept().try_emplace({walk.name, s});
                if (first) {
                    it->second.home = fs::temp_directory_path() / ("yh-crawl-" + std::to_string(::getpid()) + "-" +
                                                                   std::to_string(kept().size()));
                    it->second.clock = pf::RunLoop::main().now();
                    copyHome(pf::AppHome::root(), it->second.home);
                }
                freshApplication();
                copyHome(it->second.home, pf::AppHome::root());
                pf::RunLoop::main().useVirtualClock(it->second.clock);
            }
            const std::size_t toasts = pf::Toast::shownToasts().size();
            const std::size_t huds = pf::ProgressHUD::history().size();
            runner = start(s == script && command == kStart ? beforeLaunch : nullptr);
            if (!runner) return nullptr;
            if (s == script && command == kStart) return runner;
            // The dates of the answers the application was given are the member's data, shown
            // or scrolled past.
            auto answeredDates = [&](Scene& scene) {
                for (const std::string& body : runner->demo()->takeAnsweredTexts())
                    for (const std::string& date : datesIn(body)) scene.datesSeen.insert(date);
            };
            if (played) {
                Scene scene = sceneAfter(*runner, toasts, huds);
                answeredDates(scene);
                scene.givenOn = AccountDoors::installed().isSignedIn() ? kStartSignedIn : kStartSignedOut;
                played({0, s, kStart}, scene);
            }
            const std::size_t end = s == script ? std::min(command, walk.scripts[s].size()) : walk.scripts[s].size();
            for (std::size_t c = 0; c < end; ++c) {
                const std::size_t toastsBefore = pf::Toast::shownToasts().size();
                const std::size_t hudsBefore = pf::ProgressHUD::history().size();
                const std::string givenOn = played ? frontScreenName(*runner) : "";
                runner->execute(walk.scripts[s][c]);
                if (!played) continue;
                Scene scene = sceneAfter(*runner, toastsBefore, hudsBefore);
                answeredDates(scene);
                scene.givenOn = givenOn;
                played({0, s, c}, scene);
            }
        }
        return runner;
    }

    std::ostringstream sink_;
};

TEST_P(FailureCrawl, EveryRequestOfEveryCommandFailedIsToldAndLeavesAWayOut) {
    const int shard = GetParam();
    const Stopwatch shardTime;
    // The application is started again for every case: the pictures it names are decoded once.
    pf::Image::keepPicturesDecoded();
    const bool everyKind = std::getenv("YH_CRAWL_ALL") != nullptr;
    // Under the sanitizers every fourth case.
    const std::size_t sample = YH_ADDRESS_SANITIZER && !everyKind ? 4 : 1;
    std::string error;
    const std::vector<Allowance> allowances = readAllowances(error);
    ASSERT_EQ(error, "");
    const std::set<std::string> openFindings = readOpenFindings();
    drive::LayoutAllowances layout;
    ASSERT_TRUE(layout.readFile((pf::test::sourceRoot() / "tools" / "layout-allowances.txt").string(), error)) << error;

    // Each walk once, as it goes when nothing fails: every request of every command a target.
    const std::vector<Walk> all = walks();
    ASSERT_FALSE(all.empty());
    std::map<std::string, Target> targets;
    std::vector<std::map<std::pair<std::size_t, std::size_t>, Scene>> success(all.size());
    std::set<std::string> screens;
    std::size_t requestsSent = 0;
    std::set<std::string> unnamed;
    const crawl_shards::Plan plan = shardPlan(all);
    // The seconds each walk's success run and cases took in this shard.
    std::vector<double> successSeconds(all.size(), 0), caseSeconds(all.size(), 0);
    std::vector<int> caseCount(all.size(), 0);
    for (std::size_t w = 0; w < all.size(); ++w) {
        if (!plan.plays(w, shard)) continue;
        const Stopwatch played;
        std::set<std::string> datesSeen;
        playTo(all[w], all[w].scripts.size(), 0, [&](Place at, const Scene& shown) {
            Scene scene = shown;
            datesSeen.insert(shown.datesSeen.begin(), shown.datesSeen.end());
            scene.wayOut = wayOutInReach(*pf::Application::shared().keyWindow());
            for (const std::string& text : scene.texts)
                for (const std::string& date : datesIn(text)) datesSeen.insert(date);
            scene.datesSeen = datesSeen;
            screens.insert(scene.screen);
            success[w][{at.script, at.command}] = scene;
            requestsSent += scene.requests.size();
            const bool atStart = at.command == kStart;
            const std::string command = atStart ? scene.givenOn : all[w].scripts[at.script][at.command];
            // What a web page shows is the page's server's own; its load failing is `page fail`.
            if (command.rfind("page finish", 0) == 0) return;
            // A case replays its own script (the scripts before it start from their kept home).
            const std::size_t before = atStart ? 0 : at.command + 1;
            for (const std::string& request : scene.requests) {
                // A request a walk's `fail` could not name would be a case the runner cannot play.
                if (DemoOperatorService::requestNameOf(request) != request) unnamed.insert(request);
                const Target target{scene.givenOn, command, request, {w, at.script, at.command}, before};
                // The targets of the walk's pieces other shards crawl are theirs.
                if (plan.shardOf(w, targetNumber(target) / kKinds) != shard) continue;
                auto [it, added] = targets.try_emplace(scene.givenOn + "\n" + command + "\n" + request, target);
                if (!added && before < it->second.prefix) it->second = target;
            }
        });
        successSeconds[w] = played.seconds();
    }

    for (const std::string& request : unnamed) ADD_FAILURE() << "fail cannot name the request " << request;

    // Each target in its kinds: those of this shard.
    int crawled = 0, allowed = 0, open = 0, skipped = 0, unsent = 0;
    std::set<std::string> crawledScreens;
    std::size_t index = 0;
    const bool list = std::getenv("YH_CRAWL_LIST") != nullptr;
    for (const auto& entry : targets) {
        const Target& target = entry.second;
        const std::size_t first = targetNumber(target) % kKinds;
        const std::size_t kinds = kKinds;
        const Stopwatch crawling;
        const int crawledBefore = crawled;
        for (std::size_t k = 0; k < kinds; ++k) {
            const Failure kind = kFailures[(first + k) % kKinds];
            if (index++ % sample != 0) continue;
            const std::string kindWord = kindName(kind);
            const bool excluded = std::any_of(allowances.begin(), allowances.end(), [&](const Allowance& a) {
                return a.check == "*" && a.allows(target.screen, target.request, kindWord, "*");
            });
            if (excluded) {
                if (list) std::cout << "left out: " << findingKey(target, kindWord, "*") << "\n";
                ++skipped;
                continue;
            }
            const Walk& walk = all[target.place.walk];
            // Every request of the target's name the command (or the start) sends fails, so that
            // which of several (a list asked again once the reports it goes by arrive) meets the
            // failure does not turn on which goes out first.
            FailureMoment moment;
            bool wasSignedIn = false;
            std::size_t toasts = 0, huds = 0;
            auto arm = [&](DemoOperatorService& demo) {
                demo.failEvery(target.request, kind, kRefusal);
                demo.whenFailureMet([&moment] {
                    if (moment.met) return;
                    moment = {pf::Toast::shownToasts().size(), pf::ProgressHUD::history().size(), true};
                });
                wasSignedIn = AccountDoors::installed().isSignedIn();
                toasts = pf::Toast::shownToasts().size();
                huds = pf::ProgressHUD::history().size();
            };
            const bool atStart = target.place.command == kStart;
            auto runner = playTo(walk, target.place.script, target.place.command, nullptr, arm);
            ASSERT_TRUE(runner) << walk.name;
            if (!atStart) {
                arm(*runner->demo());
                runner->execute(target.command);
            }
            const bool unmet = runner->demo()->failurePending(target.request);
            runner->demo()->clearFailures();
            runner->demo()->whenFailureMet(nullptr);
            if (unmet) {
                ++unsent;  // the replay did not send it (a request of a timer, say)
                continue;
            }
            ++crawled;
            crawledScreens.insert(target.screen);
            if (list) std::cout << "crawled: " << findingKey(target, kindWord, "") << "\n";
            const Scene failed = sceneAfter(*runner, toasts, huds, &moment);
            const Scene& ok = success[target.place.walk][{target.place.script, target.place.command}];
            const bool firstRequest = !ok.requests.empty() && ok.requests.front() == target.request;
            // A service whose replies carry no verdict answers an empty or null result as
            // nothing found; only the operator's methods and the JSON APIs can lose a sign-in.
            const Form form = DemoOperatorService::formOf(target.request);
            const Answered answered = form == Form::NoVerdict && (kind == Failure::EmptyBody || kind == Failure::NullBody)
                                          ? Answered::NothingFound
                                          : Answered::Failure;
            const bool canLoseSignIn = form == Form::OperatorMethod || form == Form::JsonApi;
            std::vector<Finding> findings = findingsAfterFailure(failed, ok, kind, wasSignedIn, firstRequest,
                                                                 isPicture(target.request), answered, canLoseSignIn,
                                                                 AccountDoors::installed().isSignedIn());
            // At the start the stored sign-in is renewed while the start's other requests are
            // out: one refused before the renewal and one after it are two losses, each told.
            if (atStart)
                std::erase_if(findings, [](const Finding& f) { return f.check == "told twice"; });
            for (Finding& later : findingsAMomentLater(*runner, layout, ok)) findings.push_back(std::move(later));
            if (kind == Failure::SignInLost && wasSignedIn && !AccountDoors::installed().isSignedIn())
                for (Finding& left : memberLeftOnTabs(*runner)) findings.push_back(std::move(left));
            for (const Finding& f : findings) {
                const bool fine = std::any_of(allowances.begin(), allowances.end(), [&](const Allowance& a) {
                    return a.allows(target.screen, target.request, kindWord, f.check);
                });
                const std::string key = findingKey(target, kindWord, f.check);
                const bool known = !fine && openFindings.count(key);
                const std::string line = key + " | " + f.detail + "   (" + walk.name + ", now on " + failed.screen + ")";
                if (list) std::cout << (fine ? "allowed: " : known ? "open: " : "finding: ") << line << "\n";
                if (fine) ++allowed;
                else if (known) ++open;
                else ADD_FAILURE() << line;
            }
        }
        caseSeconds[target.place.walk] += crawling.seconds();
        caseCount[target.place.walk] += crawled - crawledBefore;
    }
    // YH_CRAWL_COSTS=FILE: each walk's seconds in this shard are added to the file, a line a
    // walk, for tests/crawl/measure-costs.py.
    if (const char* costs = std::getenv("YH_CRAWL_COSTS"); costs && *costs) {
        std::ostringstream lines;
        for (std::size_t w = 0; w < all.size(); ++w)
            if (plan.plays(w, shard))
                lines << all[w].name << " success " << successSeconds[w] << " cases " << caseSeconds[w] << " "
                      << caseCount[w] << "\n";
        std::ofstream(costs, std::ios::app) << lines.str() << std::flush;
    }
    for (auto& [name, home] : kept()) fs::remove_all(home.home);
    kept().clear();
    std::cout << "crawl shard " << shard << ": its walks reach " << screens.size() << " screens and send "
              << requestsSent << " requests, " << targets.size() << " (screen, command, request) targets; this shard crawled "
              << crawled << " cases on " << crawledScreens.size() << " screens, " << allowed << " findings allowed, " << open
              << " open, " << skipped << " cases left out by the allowances, " << unsent << " not sent again, in "
              << int(shardTime.seconds()) << " s (planned " << int(plan.load[std::size_t(shard)]) << " s)\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, FailureCrawl, testing::Range(0, YH_CRAWL_SHARDS));

}  // namespace
