#pragma once
// The application runner: plays the phone on this machine. It sets the device's screen,
// starts the application object with a delegate (whose didFinishLaunching makes the
// window), runs the main loop on the clock in use (the real one when run as a
// program) and takes commands, one per line:
//   describe            the screen in front, the navigation stack and the window's view
//                       tree as indented text
//   tap TEXT | tap X Y  a finger on the front-most view showing TEXT, or on a point of the
//                       screen; refused for a point off the screen, and while a progress
//                       view covering the screen would take the finger
//   longpress TEXT | longpress X Y   the same finger held for a second
//   swipe DIRECTION [TEXT]   a quick finger stroke left, right, up or down across the
//                       view showing TEXT (else the middle of the screen); both refused for a
//                       point off the screen
//   scroll DIRECTION [POINTS]   finger strokes through the window's touches over the
//                       front-most scroll view, moving its content up or down (by 80% of its
//                       height unless POINTS says)
//   pull                a finger draws the front-most list down from its top until it
//                       refreshes; scroll and pull are refused while a dialog is open or
//                       something (a progress view) over the list takes the finger
//   wheel               lists the wheels on the screen (every column of every picker,
//                       numbered from 0 top to bottom, left to right) and what each shows
//   wheel N TEXT | wheel N row R   a finger turns wheel N to the row showing TEXT, or
//                       to row R (counted from 0)
//   type TEXT           typed into the focused field; refused when none has the focus
//   backspace [N]       the delete key N times (once without N); clear: until the field is empty
//   back                a finger on the back control of the screen in front (the navigation
//                       bar's back button or left item, or the left button of a bar the screen
//                       draws itself, else a 返回 of the page: drivers/ScreenDriver.h
//                       backControl); refused when there
//                       is none in reach, and while a dialog is open, which takes every touch
//   tab N               a tap on tab N (counted from 0) of the tab controller in front;
//                       refused under a dialog or a progress view
//   wait SECONDS        moves the application's clock on that far and runs what fell due;
//                       the clock moves only while no request or job is out
//   page EVENT          what the front-most web page does: "progress 0.5", "finish [HTML]"
//                       (without HTML, with --demo: the demo service's page for its address),
//                       "fail [CODE]", "link ADDRESS" (a tap on a link of the page)
//   scan TEXT           the camera sees a QR code holding TEXT (for a running code scanner)
//   kit shop FLAG       the shop web kit answers its oldest registration (0 registered)
//   kit pay RESULT      the open bank-card payment ends with RESULT (success, fail, cancel)
//   push KIND [ID|URL]  the member opens a push of that kind ("Z" news, "Report", another
//                       kind with a page address)
//   fail METHOD [MESSAGE]   with the demo service: its next answer to that web method or
//                       API path fails (refused with MESSAGE, else no usable answer);
//                       fail METHOD --KIND [MESSAGE] fails it in that way (--no-answer,
//                       --refused MESSAGE with ReturnSuccess -1, --refused-ordinary MESSAGE
//                       with ReturnSuccess 1, --refused-silently, --signed-out, --empty,
//                       --null, --garbled: DemoOperatorService::Failure)
//   screenshot PATH     the window as a PNG (its folder made when missing)
//   layout              lists what a person cannot read or reach on the screen in front
//                       (drivers/LayoutCheck.h); with --check-layout FILE the runner makes
//                       that check after every command and counts each finding the file
//                       does not allow as an error
//   help                the list of commands (also "yhapp --help")
//   quit
// Empty lines and lines starting with "#" are skipped. Without any command the runner
// describes the first screen. At a terminal it prompts for each command and says what
// changed after it: the screen in front, the navigation stack, dialogs and toasts; a
// script's run reports the toasts and dialogs. A short text in a progress box (the
// community's messages) is reported as a toast.
// Offline (the default) the network is unreachable, as on a phone without one:
// reachability says so and HTTP requests to other hosts fail at once. With the demo
// service the operator's hosts answer from this process (DemoOperatorService) and every
// other host still fails. Each command returns once the application has nothing left to do
// at the current time: nothing queued or due, and no request or background job out.
// The application keeps its home (~/.youheng-home, or YH_HOME) between runs, as a phone
// does; --fresh empties it first, so the application starts as just installed. A home that
// cannot be written stops the runner at its start. The application's log lines are kept
// back unless --log asks for them.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Application.h"

namespace pf {
class View;
class Window;
class WebView;
class ScrollView;
}
class DemoOperatorService;
class DemoMessagingPeer;
namespace pf::driver {
class LayoutAllowances;
}

struct RunnerOptions {
    pf::Size screen{320, 568};
    double scale = 2;
    std::optional<std::string> scriptPath;
    bool offline = true;
    // The operator's services answer from this process (implies a reachable network).
    bool demo = false;
    // Start with an empty application home.
    bool fresh = false;
    // Prompts and change reports, for a person at a terminal.
    bool interactive = false;
    // The cuts the design asks for: with it, every command is followed by the layout check.
    std::optional<std::string> layoutAllowances;
    // The application's log lines on standard error among the runner's own (else kept back
    // while the runner plays).
    bool showLog = false;
    // With the demo: called once its service answers, before the application launches (a
    // failure asked for here meets the requests of the start).
    std::function<void(DemoOperatorService&)> beforeLaunch;
};

class Runner {
public:
    // "--screen 375x667" (optionally "@3"), "--script FILE", "--fresh", "--demo",
    // "--check-layout FILE", "--log"; nothing and an error text for anything else.
    static std::optional<RunnerOptions> parseArguments(const std::vector<std::string>& args, std::string& error);

    Runner(RunnerOptions options, std::ostream& out, std::ostream& err);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Sets up the device, launches the application with the delegate; false when the
    // screen is not one of the device's, the application home cannot be written (the stores
    // would keep nothing) or the launch failed.
    bool start(std::unique_ptr<pf::ApplicationDelegate> delegate);
    // Runs one command; false after "quit".
    bool execute(const std::string& line);
    // Runs commands until "quit" or the end of input; the exit status (1 when a command of
    // a script failed; at a terminal each error is told at once and the session ends with 0).
    int run(std::istream& in);

    pf::Window* window() const;
    int failures() const { return failures_; }
    // The demo operator service while it runs, else null.
    DemoOperatorService* demo() const { return demo_.get(); }
    // What the last command (or, before any, the start) sent to the demo service: each
    // request's web method or API path.
    const std::vector<std::string>& requestsOfLastCommand() const { return lastRequests_; }

    // The texts of the progress boxes shown as a short message (text only, no spinner) after
    // the first `since` showings of any (pf::ProgressHUD::history), oldest first.
    static std::vector<std::string> shortProgressTexts(std::size_t since);

    // Removes everything in the application home (refused for a folder that is clearly not
    // an application home: the file-system root, the user's home or a folder holding it).
    static bool emptyApplicationHome(std::string& error);
    // The commands, one a line with what each does (for "help" and --help).
    static std::string commandHelp();

private:
    bool fail(const std::string& message);
    // The commands, each a member taking the rest of its line; the table says what each
    // does for "help".
    using Action = bool (Runner::*)(const std::string& args);
    struct Command {
        const char* name;
        Action run;
        const char* help;
    };
    static const std::vector<Command>& commands();
    bool describe(const std::string& args);
    bool tap(const std::string& args);
    bool longPress(const std::string& args);
    bool swipe(const std::string& args);
    bool scroll(const std::string& args);
    bool pull(const std::string& args);
    bool wheel(const std::string& args);
    bool type(const std::string& args);
    bool paste(const std::string& args);
    bool backspace(const std::string& args);
    bool clear(const std::string& args);
    bool back(const std::string& args);
    bool tab(const std::string& args);
    bool wait(const std::string& args);
    bool page(const std::string& args);
    bool scan(const std::string& args);
    bool kit(const std::string& args);
    // The demo service's page for the address a web view is loading, if it answers one.
    std::optional<std::string> demoPage(const pf::WebView& web) const;
    bool push(const std::string& args);
    bool failNext(const std::string& args);
    bool notifications(const std::string& args);
    bool help(const std::string& args);
    bool screenshot(const std::string& args);
    bool layout(const std::string& args);
    bool quit(const std::string& args);
    // After a command, with --check-layout: each finding not allowed, once a run, as an error.
    void checkLayout();

    bool findPoint(const std::string& args, pf::Point& p, const char* command);
    // An open dialog takes every touch: the command fails saying so (true when it did).
    bool dialogTakesFinger(const char* command);
    // A finger stroke from one window point to another that must start on the scroll view
    // (not on a progress view or anything over it); false, told, when it cannot.
    bool strokeOver(pf::ScrollView& sv, pf::Point from, pf::Point to, const char* command);
    // A progress view covering the screen would take a finger at the point.
    bool busyAt(pf::Point p) const;
    pf::View* textInput();
    bool erase(bool all, const std::string& count);
    bool tapTab(int index);
    // "wait": lets what was started run to its end (settle), then moves the application's
    // clock on by `seconds`, stopping at each moment something falls due and settling again.
    void passTime(double seconds);
    void settle();

    // What a person notices between two commands.
    struct Scene {
        std::string screen;
        std::string stack;
        std::string dialog;
        std::size_t toastsShown = 0;
        std::size_t hudsShown = 0;
    };
    Scene scene() const;
    void reportChanges(const Scene& before, bool screens);

    RunnerOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<DemoOperatorService> demo_;
    std::unique_ptr<DemoMessagingPeer> demoPeer_;
    std::unique_ptr<pf::driver::LayoutAllowances> allowances_;
    std::set<std::string> layoutReported_;
    std::unique_ptr<pf::ApplicationDelegate> delegate_;
    std::shared_ptr<pf::Window> ownWindow_;
    int failures_ = 0;
    int lineNumber_ = 0;
    // The requests `fail` was given, by name, with the line that asked.
    std::vector<std::pair<std::string, int>> failsAsked_;
    std::vector<std::string> lastRequests_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// The program: parses the arguments, starts the application (AppDelegate) and runs the
// script file or standard input.
int runnerMain(int argc, char** argv);
