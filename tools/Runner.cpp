#include "tools/Runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <sstream>

#include "app/AppDelegate.h"
#include "platform/ui/Application.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/Device.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/RefreshComponent.h"
#include "platform/ui/components/Toast.h"
#include "platform/sdk/CodeCaptureSession.h"
#include "platform/net/Http.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewDescription.h"
#include "platform/sdk/PaymentPlugin.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "drivers/LayoutCheck.h"
#include "drivers/ScreenDriver.h"
#include "drivers/UiDriver.h"
#include "tools/DemoMessagingPeer.h"
#include "tools/DemoOperatorService.h"
#include "tools/DemoShareSheet.h"

namespace {

// Requests to other hosts go to a proxy that is not there, so they fail at once; the
// HTTP layer keeps loopback addresses away from proxies.
constexpr const char* kNoNetworkProxy = "http://127.0.0.1:9";
const char* const kProxyVariables[] = {"ALL_PROXY", "all_proxy", "HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy"};
const char* const kNoProxyVariables[] = {"NO_PROXY", "no_proxy"};
// Far more tabs than any tab bar holds; the tab's button tag (100 + index) stays an int.
constexpr double kMostTabs = 1000;
// The shortest stroke of a scroll: twice the distance a finger moves before a list's pan
// begins, so that no stroke of a scroll is taken for a tap on what lies under it.
constexpr double kShortestStroke = 20;

// A finite number: "inf" or "nan" would move the clock to no time at all or drag a view
// to nowhere.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace drive = pf::driver;

std::string screenName(const pf::ViewController& c) {
    const auto& title = c.title();
    if (title && !title->empty()) return *title + " (" + c.className() + ")";
    return c.className();
}

std::string stackOf(pf::ViewController* front) {
    pf::NavigationController* nav = front ? front->navigationController() : nullptr;
    if (!nav) return front ? screenName(*front) : "";
    std::string out;
    for (auto& c : nav->viewControllers()) out += (out.empty() ? "" : " > ") + screenName(*c);
    return out;
}

// The first word of a line and the rest, trimmed.
std::pair<std::string, std::string> split(const std::string& line) {
    const std::string first = line.substr(0, line.find(' '));
    return {first, first.size() < line.size() ? pf::Text::trim(line.substr(first.size())) : ""};
}

// "X Y" as a point of the window.
std::optional<pf::Point> point(const std::string& args) {
    auto space = args.find(' ');
    if (space == std::string::npos) return std::nullopt;
    auto x = number(args.substr(0, space));
    auto y = number(pf::Text::trim(args.substr(space + 1)));
    if (!x || !y) return std::nullopt;
    return pf::Point{*x, *y};
}

// Why the application home cannot keep what the application stores (its folders cannot be
// made, or a file cannot be created in one of them), or nothing when it can.
std::optional<std::string> unwritableHome() {
    namespace fs = std::filesystem;
    const fs::path root = pf::AppHome::root();
    for (const fs::path& folder : {pf::AppHome::documents(), pf::AppHome::preferences(),
                                   pf::AppHome::applicationSupport(), pf::AppHome::caches(), pf::AppHome::tmp()}) {
        std::error_code ec;
        std::string why;
        if (!fs::is_directory(folder, ec)) {
            why = "cannot make " + folder.string();
        } else {
            const fs::path probe = folder / ".yhapp-write-check";
            if (!pf::AppHome::makePrivateFile(probe)) why = "cannot create a file in " + folder.string();
            fs::remove(probe, ec);
        }
        if (!why.empty()) {
            const char* env = std::getenv("YH_HOME");
            return "the application home " + root.string() + (env && *env ? " (YH_HOME)" : "") +
                   " cannot be written: " + why + "; nothing the application stores would be kept";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RunnerOptions> Runner::parseArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--screen" || a == "--script" || a == "--check-layout") && i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        if (a == "--screen") {
            std::string v = args[++i];
            double scale = o.scale;
            if (auto at = v.find('@'); at != std::string::npos) {
                auto s = number(v.substr(at + 1));
                if (!s) {
                    error = "bad scale in " + v;
                    return std::nullopt;
                }
                scale = *s;
                v = v.substr(0, at);
            }
            auto x = v.find('x');
            auto w = x == std::string::npos ? std::nullopt : number(v.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : number(v.substr(x + 1));
            if (!w || !h) {
                error = "bad screen size " + args[i] + " (WIDTHxHEIGHT, e.g. 375x667)";
                return std::nullopt;
            }
            o.screen = pf::Size{*w, *h};
            o.scale = scale;
        } else if (a == "--script") {
            o.scriptPath = args[++i];
        } else if (a == "--check-layout") {
            o.layoutAllowances = args[++i];
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--log") {
            o.showLog = true;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

Runner::Runner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

Runner::~Runner() {
    pf::Application::shared().setDelegate(nullptr);
    ownWindow_.reset();
    delegate_.reset();
    demoPeer_.reset();
    demo_.reset();
    pf::ShareKit::resetForTesting();
    if (options_.offline || options_.demo) {
        pf::Reachability::shared().reset();
        for (auto& [name, value] : savedEnv_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
}

bool Runner::start(std::unique_ptr<pf::ApplicationDelegate> delegate) {
    // The stores would keep nothing of the run, each saying so only in the log.
    if (auto problem = unwritableHome()) return fail(*problem);
    pf::Log::setQuiet(!options_.showLog);
    if (options_.layoutAllowances) {
        allowances_ = std::make_unique<drive::LayoutAllowances>();
        std::string error;
        if (!allowances_->readFile(*options_.layoutAllowances, error)) return fail(error);
    }
    auto& screen = pf::Screen::main();
    if (!screen.setSize(options_.screen)) {
        return fail("unsupported screen size " + std::to_string(int(options_.screen.width)) + "x" +
                    std::to_string(int(options_.screen.height)));
    }
    if (!screen.setScale(options_.scale)) return fail("unsupported screen scale " + std::to_string(options_.scale));
    // Shares are answered on screen: the sheet shows the targets a page offers.
    pf::ShareKit::setShared(std::make_shared<DemoShareKit>());
    if (options_.demo) {
        demo_ = std::make_unique<DemoOperatorService>();
        demo_->configure();
        demoPeer_ = std::make_unique<DemoMessagingPeer>(demo_->baseUrl());
        pf::Reachability::shared().setStatus(pf::NetworkStatus::ReachableViaWiFi);
        if (options_.beforeLaunch) options_.beforeLaunch(*demo_);
    } else if (options_.offline) {
        pf::Reachability::shared().setStatus(pf::NetworkStatus::NotReachable);
    }
    if (options_.offline || options_.demo) {
        auto save = [this](const char* name) {
            const char* old = std::getenv(name);
            savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        };
        for (const char* name : kProxyVariables) {
            save(name);
            ::setenv(name, kNoNetworkProxy, 1);
        }
        // No host is exempt from that proxy while the runner plays; restored with the rest.
        for (const char* name : kNoProxyVariables) {
            save(name);
            ::unsetenv(name);
        }
    }
    delegate_ = std::move(delegate);
    auto& app = pf::Application::shared();
    app.setDelegate(delegate_.get());
    if (!app.launch()) return fail("the application did not finish launching");
    if (!app.keyWindow()) {
        // A delegate that made no window still gets one to show.
        ownWindow_ = std::make_shared<pf::Window>(pf::Window::screenBounds());
        ownWindow_->setBackgroundColor(pf::Color::whiteColor());
        ownWindow_->makeKeyAndVisible();
    }
    settle();
    if (demo_) lastRequests_ = demo_->methodsSince(0);
    return true;
}

pf::Window* Runner::window() const { return pf::Application::shared().keyWindow(); }

bool Runner::fail(const std::string& message) {
    ++failures_;
    if (lineNumber_ > 0) err_ << "line " << lineNumber_ << ": ";
    err_ << "error: " << message << "\n";
    return false;
}

void Runner::settle() {
    // What the command started runs to its end at the current time: the due work, and the
    // answers of the requests in flight (a bound, longer than any request's time-out, keeps a
    // service that never answers from holding the runner).
    constexpr double kLongest = 60;
    pf::OutsideWork::runMainLoopUntilIdle(kLongest);
    // A phone lays its screen out after every turn of the loop, not only when a picture of it
    // is taken: rows a reply brought are made now, and the pictures they ask for arrive before
    // the next command (a bound of passes keeps a screen that always asks again from holding on).
    constexpr int kLayoutPasses = 8;
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        pf::Window* w = window();
        if (!w) return;
        w->layoutIfNeeded();
        if (pf::OutsideWork::count() == 0 && pf::RunLoop::main().drain() == 0) return;
        pf::OutsideWork::runMainLoopUntilIdle(kLongest);
    }
}

bool Runner::emptyApplicationHome(std::string& error) {
    namespace fs = std::filesystem;
    const fs::path root = pf::AppHome::root();
    // The file-system root and the user's home, or a folder that holds it (YH_HOME=/home),
    // are never emptied.
    if (!pf::AppHome::isSeparateFolder(root)) {
        error = "refusing to empty " + root.string();
        return false;
    }
    std::error_code ec;
    if (!fs::exists(root, ec)) return true;
    fs::directory_iterator it(root, ec);
    if (ec) {
        error = "cannot read " + root.string() + ": " + ec.message();
        return false;
    }
    for (const auto& entry : it) {
        fs::remove_all(entry.path(), ec);
        if (ec) {
            error = "cannot remove " + entry.path().string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

int Runner::run(std::istream& in) {
    std::string line;
    int commands = 0;
    if (options_.interactive) {
        Scene first = scene();
        out_ << "screen: " << first.screen << "\n";
        if (!first.dialog.empty()) out_ << "dialog: " << first.dialog << "\n";
    }
    auto prompt = [&] {
        if (options_.interactive) out_ << "yhapp> " << std::flush;
    };
    prompt();
    while (std::getline(in, line)) {
        ++lineNumber_;
        std::string cmd = pf::Text::trim(line);
        if (cmd.empty() || cmd[0] == '#') {
            prompt();
            continue;
        }
        if (cmd.substr(0, cmd.find(' ')) == "quit") break;
        ++commands;
        Scene before = scene();
        execute(cmd);
        reportChanges(before, options_.interactive);
        prompt();
    }
    // A failure asked for a request the application never sent failed nothing: the script
    // checked the screens against a failure that did not happen.
    if (demo_)
        for (const auto& [name, line] : failsAsked_)
            if (demo_->failurePending(name)) {
                lineNumber_ = line;
                fail("fail " + name + ": the application sent no such request after it, so nothing failed");
            }
    failsAsked_.clear();
    lineNumber_ = 0;
    // Input that asks for nothing (none at all, or only "quit") sees the first screen.
    if (commands == 0) execute("describe");
    // At a terminal each error was told at once; a person's typo does not fail the session.
    return failures_ > 0 && !options_.interactive ? 1 : 0;
}

bool Runner::execute(const std::string& line) {
    const auto parts = split(pf::Text::trim(line));
    const std::string& word = parts.first;
    const std::string& rest = parts.second;
    if (word == "quit") return false;
    if (!window()) return fail("no window");
    const auto& all = commands();
    auto command = std::find_if(all.begin(), all.end(), [&](const Command& c) { return word == c.name; });
    if (command == all.end()) return fail("unknown command " + word);
    const std::size_t sent = demo_ ? demo_->requestCount() : 0;
    lastRequests_.clear();
    if (!(this->*command->run)(rest)) return false;
    settle();
    if (demo_) lastRequests_ = demo_->methodsSince(sent);
    if (allowances_) checkLayout();
    return true;
}

void Runner::checkLayout() {
    for (const drive::LayoutFinding& finding : drive::checkLayout(*window())) {
        if (allowances_->allows(finding)) continue;
        const std::string key = std::string(drive::layoutKindName(finding.kind)) + "|" + finding.screenClass + "|" +
                                finding.view + "|" + finding.text;
        if (layoutReported_.insert(key).second) fail("layout: " + drive::describeFinding(finding));
    }
}

bool Runner::layout(const std::string&) {
    const auto findings = drive::checkLayout(*window());
    if (findings.empty()) out_ << "layout: nothing cut or out of reach\n";
    for (const drive::LayoutFinding& finding : findings)
        out_ << "layout: " << drive::describeFinding(finding)
             << (allowances_ && allowances_->allows(finding) ? " (allowed)" : "") << "\n";
    out_.flush();
    return true;
}

const std::vector<Runner::Command>& Runner::commands() {
    static const std::vector<Command> all = {
        {"describe", &Runner::describe,
         "  describe                  the screen in front, the navigation stack and the view tree\n"},
        {"tap", &Runner::tap,
         "  tap TEXT | tap X Y        a finger on the front-most view showing TEXT, or on a point of\n"
         "                            the screen (refused while a progress view covers it)\n"},
        {"longpress", &Runner::longPress,
         "  longpress TEXT | X Y      the same finger held for a second (refused off the screen)\n"},
        {"swipe", &Runner::swipe,
         "  swipe left|right|up|down [TEXT]   a quick stroke across TEXT (else the screen's middle);\n"
         "                            swipe left on a list row shows its actions\n"},
        {"scroll", &Runner::scroll, "  scroll up|down [POINTS]   finger strokes over the front-most scroll view\n"},
        {"pull", &Runner::pull,
         "  pull                      a finger pulls the front-most list down until it refreshes (both\n"
         "                            refused under a dialog or a progress view)\n"},
        {"wheel", &Runner::wheel,
         "  wheel                     lists the wheels on the screen with the row each shows\n"
         "  wheel N TEXT | N row R    a finger turns wheel N to the row showing TEXT, or to row R\n"},
        {"type", &Runner::type, "  type TEXT                 typed into the focused field (a finger taps it first); \\n is\n"
                                     "                            the return key\n"},
        {"paste", &Runner::paste, "  paste [xN] TEXT           TEXT (N times over) pasted into the focused field as one change\n"},
        {"backspace", &Runner::backspace, "  backspace [N]             the delete key, N times (once without N)\n"},
        {"clear", &Runner::clear, "  clear                     deletes everything in the focused field\n"},
        {"back", &Runner::back,
         "  back                      a tap on the screen's back control or the page's own 返回 (refused\n"
         "                            when none is in reach)\n"},
        {"tab", &Runner::tab, "  tab N                     a tap on tab N, counted from 0 (refused under a dialog or a\n"
                              "                            progress view)\n"},
        {"wait", &Runner::wait, "  wait SECONDS              moves the application's clock on\n"},
        {"page", &Runner::page,
         "  page progress P | finish [HTML] | fail [CODE] | link ADDRESS   the web page in front\n"
         "                            (finish without HTML, with --demo: the demo service's page\n"
         "                            for the address loading)\n"},
        {"scan", &Runner::scan, "  scan TEXT                 the running code scanner sees a QR code holding TEXT\n"},
        {"kit", &Runner::kit,
         "  kit shop FLAG             the shop web kit answers its oldest registration (0 registered)\n"
         "  kit pay RESULT            the open bank-card payment ends with RESULT (success, fail, cancel)\n"},
        {"push", &Runner::push, "  push KIND [ID|URL]        the member opens a push (Z news, Report, ...)\n"},
        {"notifications", &Runner::notifications,
         "  notifications on|off      the member allows or forbids the application's notifications in\n"
         "                            the phone's settings and comes back to the application\n"},
        {"fail", &Runner::failNext,
         "  fail METHOD [MESSAGE]     with --demo: the next answer to METHOD (a web method such as\n"
         "                            OperateMember, or an API path such as MobilePush/List) fails;\n"
         "                            with MESSAGE the service refuses with it, else no answer arrives;\n"
         "  fail METHOD --KIND        ... fails in that way: --no-answer, --refused MESSAGE (ReturnSuccess\n"
         "                            -1), --refused-ordinary MESSAGE (ReturnSuccess 1, the services'\n"
         "                            ordinary refusal), --refused-silently (no message), --signed-out\n"
         "                            (the sign-in is no longer known), --empty (an empty body), --null\n"
         "                            (a null body), --garbled (a body cut off); each server refuses in\n"
         "                            its own form (a SOAP Fault where its replies carry no verdict, where\n"
         "                            --empty and --null are answers that found nothing); a METHOD that\n"
         "                            no request of the rest of the script meets is an error at its end\n"},
        {"screenshot", &Runner::screenshot, "  screenshot PATH           the window as a PNG (its folder made when missing)\n"},
        {"layout", &Runner::layout,
         "  layout                    lists the texts cut and the controls out of reach on the screen\n"},
        {"help", &Runner::help, "  help                      this list\n"},
        {"quit", &Runner::quit, "  quit\n"},
    };
    return all;
}

std::string Runner::commandHelp() {
    std::string out = "commands, one a line (\"#\" starts a comment):\n";
    for (const Command& c : commands()) out += c.help;
    return out;
}

bool Runner::quit(const std::string&) { return false; }

bool Runner::describe(const std::string&) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    Scene s = scene();
    out_ << "screen: " << s.screen << "\n"
         << "stack: " << s.stack << "\n";
    if (!s.dialog.empty()) out_ << "dialog: " << s.dialog << "\n";
    out_ << pf::describeView(*w);
    if (!out_.good()) return fail("cannot write the description");
    out_.flush();
    return true;
}

bool Runner::tap(const std::string& args) {
    if (args.empty()) return fail("tap needs a text or a point");
    pf::Window* w = window();
    w->layoutIfNeeded();
    pf::Point p;
    if (auto at = point(args)) {
        if (!w->bounds().contains(*at)) return fail("tap: " + args + " is not on the screen");
        p = *at;
    } else {
        pf::View* v = drive::frontMostShowing(*w, args, true);
        if (!v) {
            pf::View* under = drive::frontMostShowing(*w, args, false);
            if (under && busyAt(drive::centreOf(*under))) return fail("tap: the screen is busy (a progress view takes the finger)");
            return fail("nothing on screen shows \"" + args + "\" where a finger can reach it");
        }
        // The finger lands on the middle of the text; a clear button laid over it takes it.
        p = drive::centreOf(*v);
    }
    if (busyAt(p)) return fail("tap: the screen is busy (a progress view takes the finger)");
    drive::tapAt(*w, p);
    return true;
}

bool Runner::busyAt(pf::Point p) const {
    pf::Window* w = window();
    for (pf::View* hit = w->hitTest(w->convertPoint_fromView(p, nullptr)); hit; hit = hit->superview())
        if (dynamic_cast<pf::ProgressHUD*>(hit) || dynamic_cast<pf::ActivityIndicatorView*>(hit)) return true;
    return false;
}

bool Runner::type(const std::string& args) {
    pf::View* input = textInput();
    if (!input) return false;
    // The two characters \n in the text are the keyboard's return key (a search field's 搜索).
    std::string text = args;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    drive::typeInto(*input, text);
    return true;
}

bool Runner::paste(const std::string& args) {
    pf::View* input = textInput();
    if (!input) return false;
    // "x35000 字" pastes the text 35,000 times over: how a long copied text reaches a field.
    std::size_t times = 1;
    std::string text = args;
    if (args.size() > 1 && args[0] == 'x' && std::isdigit(static_cast<unsigned char>(args[1]))) {
        const std::size_t space = args.find(' ');
        times = static_cast<std::size_t>(pf::Text::intValue(args.substr(1, space == std::string::npos ? space : space - 1)));
        text = space == std::string::npos ? std::string() : args.substr(space + 1);
    }
    // A walk script cannot make the runner hold more than a few megabytes of it.
    constexpr std::size_t kMaxPasteBytes = 4u << 20;
    std::string whole;
    for (std::size_t i = 0; i < times && whole.size() < kMaxPasteBytes; ++i) whole += text;
    if (!drive::paste(*input, whole)) return fail("paste: the field took nothing of the text");
    return true;
}

bool Runner::backspace(const std::string& args) { return erase(false, args); }
bool Runner::clear(const std::string& args) { return erase(true, args); }

bool Runner::back(const std::string&) {
    // A dialog on screen takes every touch: there is no way back past it.
    if (auto dialog = drive::visibleDialog()) return fail("back: a dialog is open (" + drive::dialogSummary(*dialog) + ")");
    // A finger on the back control of the screen in front, whatever that control then does
    // (some screens ask first, some go back to the first screen of their stack).
    pf::Window* w = window();
    pf::View* control = drive::backControl(*w);
    if (!control) return fail("back: no back control in reach");
    drive::tapAt(*w, drive::centreOf(*control));
    return true;
}

bool Runner::tab(const std::string& args) {
    auto n = number(args);
    if (!n || *n < 0 || *n > kMostTabs || *n != std::floor(*n)) return fail("tab needs an index counted from 0");
    return tapTab(int(*n));
}

bool Runner::wait(const std::string& args) {
    auto s = number(args);
    if (!s || *s < 0) return fail("wait needs a number of seconds");
    passTime(*s);
    return true;
}

void Runner::passTime(double seconds) {
    auto& loop = pf::RunLoop::main();
    if (!loop.isVirtual()) {
        loop.runUntil([] { return false; }, seconds);
        loop.drain();
        return;
    }
    // The clock moves only while nothing is out: every request already sent is answered and
    // handled first, and again after each moment something fell due, so what a wait brings
    // never depends on how fast this machine answers.
    const double until = loop.now() + seconds;
    do settle();
    while (loop.advanceToNextDue(until));
    if (loop.now() < until) loop.advance(until - loop.now());
    loop.drain();
}

bool Runner::scan(const std::string& args) {
    if (args.empty()) return fail("scan needs the text of a code");
    if (pf::CodeCaptureSession::deliver({{pf::code_type::QR, args}}) == 0) return fail("no camera is scanning for codes");
    return true;
}

// The outside kits a walk answers for: the shop web kit's registration and the bank-card
// plug-in's open payment.
bool Runner::kit(const std::string& args) {
    const auto [which, value] = split(args);
    if (which == "pay") {
        if (value.empty()) return fail("kit needs: kit pay RESULT");
        auto plugin = pf::InProcessPaymentPlugin::installed();
        if (!plugin || !plugin->answer(value)) return fail("no bank-card payment is open");
        return true;
    }
    if (which != "shop" || value.empty() || value.find_first_not_of("-0123456789") != std::string::npos)
        return fail("kit needs shop and a failure flag (kit shop 0) or pay and a result (kit pay success)");
    auto shop = pf::InProcessShopWebKit::installed();
    if (!shop || !shop->answerRegistration(static_cast<int>(pf::Text::integerValue(value))))
        return fail("no shop registration waits for an answer");
    return true;
}

bool Runner::help(const std::string&) {
    out_ << commandHelp();
    out_.flush();
    return true;
}

bool Runner::screenshot(const std::string& args) {
    if (args.empty()) return fail("screenshot needs a path");
    // A walk's pictures go below the folder it names (gallery/), made when missing.
    if (const auto folder = std::filesystem::path(args).parent_path(); !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (!drive::screenshot(*window(), args)) return fail("cannot write " + args);
    out_ << "saved " << args << "\n";
    return true;
}

// With the demo service, its page for the address the web view is loading (the article,
// message, help and shop pages): whatever host or scheme the address names, the demo server
// is asked over HTTP for the address's path and query, so a page goes through what every
// other request goes through (the `fail` command, the server's record). Nothing without the
// demo, for an address without a path, or for a page the demo does not answer.
std::optional<std::string> Runner::demoPage(const pf::WebView& web) const {
    if (!demo_) return std::nullopt;
    std::string target = web.currentRequest() ? web.currentRequest()->url : web.lastURL().value_or("");
    if (auto scheme = target.find("://"); scheme != std::string::npos) {
        const auto path = target.find('/', scheme + 3);
        target = path == std::string::npos ? "/" : target.substr(path);
    }
    target = target.substr(0, target.find('#'));
    if (target.empty() || target.front() != '/') return std::nullopt;
    // What an address may not carry as it stands (blanks, non-ASCII) goes escaped; escapes it
    // carries already stay as they are.
    const std::string escaped = pf::Text::percentEscapeKeeping(target, "-_.~!*'();:@&=+$,/?%");
    const pf::HttpResponse answer = pf::Http::sendSynchronous(pf::HttpRequest(demo_->server().url(escaped)));
    if (!answer.ok() || answer.statusCode != 200) return std::nullopt;
    return std::string(answer.body.begin(), answer.body.end());
}

bool Runner::page(const std::string& args) {
    pf::WebView* web = drive::frontWebView(*window());
    if (!web) return fail("no web page on the screen");
    const auto [event, value] = split(args);
    bool ok = false;
    if (event == "progress") {
        auto p = number(value);
        if (!p) return fail("page progress needs a number from 0 to 1");
        ok = web->simulateProgress(*p);
    } else if (event == "finish") {
        std::optional<std::string> html = value.empty() ? std::nullopt : std::optional<std::string>(value);
        if (!html) html = demoPage(*web);
        ok = web->simulateFinishLoad(html);
    } else if (event == "fail") {
        auto code = number(value.empty() ? "-1001" : value);
        if (!code || *code != std::floor(*code) || std::fabs(*code) > 1e9) return fail("page fail needs an error code");
        ok = web->simulateFailLoad({long(*code), "NSURLErrorDomain", "failed"});
    } else if (event == "link") {
        if (value.empty()) return fail("page link needs an address");
        web->simulateLinkTap(value);
        ok = true;
    } else {
        return fail("page needs progress, finish, fail or link");
    }
    if (!ok) return fail("the page is not loading");
    return true;
}

bool Runner::push(const std::string& args) {
    auto* shell = AppDelegate::shared();
    if (!shell) return fail("the application takes no pushes");
    const auto [kind, value] = split(args);
    if (kind.empty()) return fail("push needs a kind: Z, Report, TZ, XX or another with a page address");
    pf::Dict payload{{"YS", pf::Value(kind)}, {"aps", pf::Value(pf::Dict{{"alert", pf::Value("悠衡家园消息")}})}};
    payload.set(kind == "Z" ? "ID" : "WZ", pf::Value(value));
    // The member taps the notification: the application receives it while inactive.
    shell->receiveRemoteNotification(payload, pf::ApplicationState::Inactive);
    return true;
}

pf::View* Runner::textInput() {
    // Keys reach only the field a finger gave the focus to.
    pf::View* focused = window()->firstResponder();
    if (!dynamic_cast<pf::TextField*>(focused) && !dynamic_cast<pf::TextView*>(focused)) {
        fail("no field has the focus (a finger taps the field first)");
        return nullptr;
    }
    return focused;
}

bool Runner::erase(bool all, const std::string& count) {
    std::size_t times = 1;
    if (!count.empty()) {
        auto n = number(count);
        if (all || !n || *n < 1 || *n > 10000 || *n != std::floor(*n)) return fail("backspace takes a count of keys");
        times = std::size_t(*n);
    }
    pf::View* input = textInput();
    if (!input) return false;
    // "clear" holds the delete key until the text is gone (each key asks the field's delegate
    // as a person's would); it stops when a key removes nothing.
    drive::deleteBackward(*input, times, all);
    return true;
}

bool Runner::notifications(const std::string& args) {
    if (args != "on" && args != "off") return fail("notifications needs on or off");
    auto& app = pf::Application::shared();
    // The settings are another application: ours goes to the background and comes back.
    app.enterBackground();
    app.setNotificationsAllowedInSettings(args == "on");
    app.enterForeground();
    return true;
}

bool Runner::failNext(const std::string& args) {
    if (!demo_) return fail("fail needs the demo service (--demo)");
    const auto [method, message] = split(args);
    if (method.empty()) return fail("fail needs a web method or API path, e.g. fail OperateMember");
    const auto name = DemoOperatorService::requestNameOf(method);
    if (!name) return fail("the demo service does not answer " + method);
    auto asked = [&] {
        std::erase_if(failsAsked_, [&](const auto& earlier) { return earlier.first == *name; });
        failsAsked_.emplace_back(*name, lineNumber_);
        return true;
    };
    if (message.rfind("--", 0) != 0) {
        demo_->failNext(*name, message.empty() ? std::nullopt : std::optional<std::string>(message));
        return asked();
    }
    const auto [word, text] = split(message);
    const auto kind = DemoOperatorService::failureNamed(word);
    if (!kind) return fail("fail: unknown kind " + word);
    if ((kind == DemoOperatorService::Failure::Refusal || kind == DemoOperatorService::Failure::OrdinaryRefusal) && text.empty())
        return fail("fail " + word + " needs a message");
    demo_->failNext(*name, *kind, text);
    return asked();
}

std::vector<std::string> Runner::shortProgressTexts(std::size_t since) {
    std::vector<std::string> texts;
    const auto& huds = pf::ProgressHUD::history();
    for (std::size_t i = std::min(since, huds.size()); i < huds.size(); ++i) {
        const pf::HUDRecord& r = huds[i];
        if (r.event != pf::HUDRecord::Event::Shown || r.mode != pf::ProgressHUDMode::Text) continue;
        const std::string text = r.detailsLabelText.empty() ? r.labelText : r.labelText + " " + r.detailsLabelText;
        if (!pf::Text::trim(text).empty()) texts.push_back(text);
    }
    return texts;
}

Runner::Scene Runner::scene() const {
    Scene s;
    s.toastsShown = pf::Toast::shownToasts().size();
    s.hudsShown = pf::ProgressHUD::history().size();
    pf::Window* w = window();
    if (!w) return s;
    pf::ViewController* front = drive::visibleController(*w);
    s.screen = front ? screenName(*front) : "(no screen)";
    s.stack = stackOf(front);
    if (auto d = drive::visibleDialog()) s.dialog = drive::dialogSummary(*d);
    return s;
}

void Runner::reportChanges(const Scene& before, bool screens) {
    Scene now = scene();
    const auto& toasts = pf::Toast::shownToasts();
    for (std::size_t i = std::min(before.toastsShown, toasts.size()); i < toasts.size(); ++i)
        out_ << "toast: " << toasts[i].text << "\n";
    // A short text in a progress box (the community's messages) is read as a toast is.
    for (const std::string& text : shortProgressTexts(before.hudsShown)) out_ << "toast: " << text << "\n";
    if (now.dialog != before.dialog) out_ << (now.dialog.empty() ? "dialog closed" : "dialog: " + now.dialog) << "\n";
    // A script's own describe and screenshot lines say where it is; the screen changes are
    // for a person at the terminal.
    if (!screens) {
        out_.flush();
        return;
    }
    if (now.screen != before.screen) out_ << "screen: " << now.screen << "\n";
    if (now.stack != before.stack && now.stack != now.screen) out_ << "stack: " << now.stack << "\n";
    out_.flush();
}

bool Runner::findPoint(const std::string& args, pf::Point& p, const char* command) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    if (auto at = point(args)) p = *at;
    else if (pf::View* v = drive::frontMostShowing(*w, args, false)) p = drive::centreOf(*v);
    else return fail(std::string(command) + ": nothing on screen shows \"" + args + "\"");
    // A finger reaches only the screen.
    if (!w->bounds().contains(p)) return fail(std::string(command) + ": " + args + " is not on the screen");
    return true;
}

bool Runner::longPress(const std::string& args) {
    if (args.empty()) return fail("longpress needs a text or a point");
    pf::Point p;
    if (!findPoint(args, p, "longpress")) return false;
    drive::longPressAt(*window(), p, 1.0);
    return true;
}

bool Runner::swipe(const std::string& args) {
    const auto [direction, target] = split(args);
    pf::Window* w = window();
    pf::Rect screen = w->bounds();
    pf::Point from{screen.midX(), screen.midY()};
    if (!target.empty() && !findPoint(target, from, "swipe")) return false;
    const double reach = std::min(screen.width(), screen.height()) * 0.6;
    pf::Point delta;
    if (direction == "left") delta = {-reach, 0};
    else if (direction == "right") delta = {reach, 0};
    else if (direction == "up") delta = {0, -reach};
    else if (direction == "down") delta = {0, reach};
    else return fail("swipe needs a direction: left, right, up or down");
    // Start half a stroke back so the stroke passes over the target's middle.
    from = pf::Point{from.x - delta.x / 2, from.y - delta.y / 2};
    drive::drag(*w, from, pf::Point{from.x + delta.x, from.y + delta.y}, 6);
    // The content glides to rest (a paging view onto its next page) after the finger lifts;
    // the clock moves through the glide as a wait moves it, so a request the gesture sent is
    // answered at the moment it comes due however busy the machine is.
    passTime(pf::ScrollView::kDecelerationDuration + 0.05);
    return true;
}

bool Runner::dialogTakesFinger(const char* command) {
    if (auto dialog = drive::visibleDialog())
        return fail(std::string(command) + ": a dialog is open (" + drive::dialogSummary(*dialog) + ")");
    return false;
}

bool Runner::strokeOver(pf::ScrollView& sv, pf::Point from, pf::Point to, const char* command) {
    pf::Window* w = window();
    if (busyAt(from)) return fail(std::string(command) + ": the screen is busy (a progress view takes the finger)");
    pf::View* hit = w->hitTest(w->convertPoint_fromView(from, nullptr));
    if (!hit || (hit != &sv && !hit->isDescendantOfView(&sv)))
        return fail(std::string(command) + ": something over the list takes the finger");
    // The finger rests before it lifts, so the content is not flung on.
    drive::drag(*w, from, to, 10, true);
    return true;
}

bool Runner::scroll(const std::string& args) {
    const auto [direction, amount] = split(args);
    if (direction != "up" && direction != "down") return fail("scroll needs a direction: up or down");
    if (dialogTakesFinger("scroll")) return false;
    // The list on the screen that scrolls up and down: a strip that leaves an upright drag to
    // the list it lies in (a row of cards that only pages sideways, a banner of one page) is
    // passed over, as a finger dragging upwards would, and so is a list of a pager's page
    // beside the one shown.
    pf::ScrollView* sv = drive::listOnScreen(
        *window(), [](const pf::ScrollView& candidate) { return candidate.keepsUprightDrags(); });
    if (!sv) return fail("nothing on screen scrolls");
    const pf::Rect shown = drive::visiblePart(*sv);
    double points = shown.height() * 0.8;
    if (!amount.empty()) {
        auto n = number(amount);
        if (!n || *n <= 0) return fail("scroll needs a positive number of points");
        points = *n;
    }
    // A stroke shorter than this is a tap to the list (a pan begins only after some points).
    if (points < kShortestStroke)
        return fail("scroll: a stroke under " + std::to_string(int(kShortestStroke)) + " points is a tap, not a scroll");
    // Scrolling down moves the content up under the finger: strokes through the window's
    // touch handling across the middle of the list's part on the screen, each at most most of
    // its height, as a finger's would be. The distance is shared out evenly between the
    // strokes, so that none of them is so short that the list takes it for a tap.
    const double longest = shown.height() * 0.8;
    if (longest < kShortestStroke) return fail("scroll: too little of the list is on the screen");
    const int strokes = int(std::ceil(points / longest - 1e-9));
    const double step = points / strokes;
    const double sign = direction == "down" ? -1 : 1;
    for (int i = 0; i < strokes; ++i) {
        const pf::Point from{shown.midX(), shown.midY() - sign * step / 2};
        if (!strokeOver(*sv, from, pf::Point{from.x, from.y + sign * step}, "scroll")) return false;
        // The finger comes back for the next stroke once what the last one brought has come.
        if (i + 1 < strokes) passTime(pf::ScrollView::kDecelerationDuration + 0.05);
    }
    passTime(1.0);
    return true;
}

bool Runner::pull(const std::string&) {
    if (dialogTakesFinger("pull")) return false;
    // The list on the screen that refreshes (not one of a pager's pages beside it).
    pf::ScrollView* sv = drive::listOnScreen(*window(), [](const pf::ScrollView& candidate) {
        return candidate.refreshHeader() != nullptr;
    });
    if (!sv) return fail("nothing on screen refreshes when pulled");
    // A finger set near the top of the list and drawn down well past the refresh header.
    const pf::Rect shown = drive::visiblePart(*sv);
    const double reach = std::min(sv->refreshHeader()->bounds().height() * 2 + 40, window()->bounds().maxY() - shown.minY() - 12);
    const pf::Point from{shown.midX(), shown.minY() + 10};
    if (!strokeOver(*sv, from, pf::Point{from.x, from.y + reach}, "pull")) return false;
    return true;
}

bool Runner::wheel(const std::string& args) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    const auto wheels = drive::wheelsOn(*w);
    if (args.empty()) {
        if (wheels.empty()) out_ << "no wheels on the screen\n";
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const drive::Wheel& h = wheels[i];
            const int row = h.picker->selectedRowInComponent(h.component);
            const int rows = h.picker->numberOfRowsInComponent(h.component);
            out_ << "wheel " << i << ": " << h.picker->textForRow(row, h.component) << " (row " << row << " of "
                 << rows << ": " << h.picker->textForRow(0, h.component) << " … "
                 << h.picker->textForRow(rows - 1, h.component) << ")\n";
        }
        return true;
    }
    const auto [first, value] = split(args);
    auto n = number(first);
    if (!n || *n < 0 || *n != std::floor(*n) || value.empty()) return fail("wheel needs a wheel number and a row: wheel N TEXT, or wheel N row R");
    if (*n >= double(wheels.size())) return fail("there is no wheel " + first + " on the screen (\"wheel\" lists them)");
    const drive::Wheel h = wheels[std::size_t(*n)];
    int row = h.picker->rowWithText(value, h.component);
    if (row < 0 && pf::Text::hasPrefix(value, "row ")) {
        auto r = number(pf::Text::trim(value.substr(4)));
        if (!r || *r != std::floor(*r) || *r < 0 || *r >= h.picker->numberOfRowsInComponent(h.component))
            return fail("wheel " + first + " has no row " + value.substr(4));
        row = int(*r);
    }
    if (row < 0) return fail("wheel " + first + " has no row showing \"" + value + "\"");
    // A finger strokes the wheel a few rows at a time, resting before it lifts.
    if (!drive::turnWheel(*h.picker, h.component, row)) return fail("wheel " + first + " does not turn");
    return true;
}

bool Runner::tapTab(int index) {
    if (dialogTakesFinger("tab")) return false;
    // The application's own tab bar, when it shows one: a finger on the button.
    if (auto* shell = AppDelegate::shared(); shell && shell->customTabBar() && !shell->customTabBar()->isHidden()) {
        auto* button = dynamic_cast<NewsCategoryButton*>(shell->customTabBar()->viewWithTag(100 + index));
        if (!button) return fail("tab " + std::to_string(index) + " is not on the tab bar");
        const pf::Point p = drive::centreOf(*button);
        if (busyAt(p)) return fail("tab: the screen is busy (a progress view takes the finger)");
        pf::View* hit = window()->hitTest(window()->convertPoint_fromView(p, nullptr));
        if (!hit || (hit != button && !hit->isDescendantOfView(button)))
            return fail("tab " + std::to_string(index) + ": something over the tab bar takes the finger");
        drive::tapAt(*window(), p);
        return true;
    }
    auto* t = dynamic_cast<pf::TabBarController*>(drive::frontController(*window()));
    if (!t) return fail("no tab controller in front");
    // A finger reaches only a tab bar that is on the screen (a pushed screen hides it).
    if (!drive::isShown(t->tabBar())) return fail("no tab bar on the screen");
    if (busyAt(drive::centreOf(t->tabBar()))) return fail("tab: the screen is busy (a progress view takes the finger)");
    if (!t->selectFromTabBar(index)) return fail("tab " + std::to_string(index) + " cannot be selected");
    return true;
}

int runnerMain(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: yhapp [--screen WIDTHxHEIGHT[@SCALE]] [--script FILE] [--fresh] [--demo] [--check-layout FILE] [--log]\n";
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        std::cout << kUsage << Runner::commandHelp();
        return 0;
    }
    // Every argument the runner cannot take is told in one form: the reason, then the usage.
    auto refuse = [&](const std::string& why) {
        std::cerr << "yhapp: " << why << "\n" << kUsage;
        return 2;
    };
    std::string error;
    auto options = Runner::parseArguments(args, error);
    if (!options) return refuse(error);
    // The device plays only the sizes and scales of real phones.
    if (!pf::Screen::main().setSize(options->screen))
        return refuse("unsupported screen size " + std::to_string(int(options->screen.width)) + "x" +
                      std::to_string(int(options->screen.height)) + " (320x480, 320x568, 375x667 or 414x736)");
    if (!pf::Screen::main().setScale(options->scale)) return refuse("unsupported screen scale (2 or 3)");
    std::ifstream file;
    if (options->scriptPath) {
        std::error_code ec;
        // A folder opens as a stream that reads nothing: it would run as an empty script.
        if (std::filesystem::is_directory(*options->scriptPath, ec)) return refuse(*options->scriptPath + " is a folder, not a script");
        file.open(*options->scriptPath);
        if (!file) return refuse("cannot read " + *options->scriptPath);
    }
    // The application's clock moves only with the commands: "wait 60" lets a minute pass
    // at once, as a countdown or a toast would see it.
    if (options->fresh && !Runner::emptyApplicationHome(error)) {
        std::cerr << "yhapp: " << error << "\n";
        return 1;
    }
    pf::RunLoop::main().adoptCurrentThreadAsMain();
    pf::RunLoop::main().useRealClock();
    pf::RunLoop::main().useVirtualClock(pf::RunLoop::main().now());
    options->interactive = !options->scriptPath && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    Runner runner(*options, std::cout, std::cerr);
    if (!runner.start(std::make_unique<AppDelegate>())) return 1;
    return runner.run(options->scriptPath ? static_cast<std::istream&>(file) : std::cin);
}
