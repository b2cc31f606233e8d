#include "tools/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <sstream>

#include "app/AppDelegate.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "platform/core/AppHome.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ModalInPresentation.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/RefreshComponent.h"
#include "platform/ui/components/Toast.h"
#include "platform/sdk/CodeCaptureSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewDescription.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tools/DemoOperatorService.h"

namespace {

// Requests to other hosts go to a proxy that is not there, so they fail at once; the
// HTTP layer keeps loopback addresses away from proxies.
constexpr const char* kNoNetworkProxy = "http://127.0.0.1:9";
const char* const kProxyVariables[] = {"ALL_PROXY", "all_proxy", "HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy"};
const char* const kNoProxyVariables[] = {"NO_PROXY", "no_proxy"};
// Far more tabs than any tab bar holds; the tab's button tag (100 + index) stays an int.
constexpr double kMostTabs = 1000;

// A finite number: "inf" or "nan" would move the clock to no time at all or drag a view
// to nowhere.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool shown(const pf::View& v) {
    for (const pf::View* p = &v; p; p = p->superview())
        if (p->isHidden() || p->alpha() <= 0.01) return false;
    return true;
}

void preorder(pf::View& v, std::vector<pf::View*>& out) {
    out.push_back(&v);
    for (auto& s : v.subviews()) preorder(*s, out);
}

// Splits UTF-8 text into characters (code points), typed one key at a time.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The middle of v, in window points.
pf::Point centreOf(pf::View& v) {
    const pf::Rect b = v.bounds();
    return v.convertPoint_toView(pf::Point{b.midX(), b.midY()}, nullptr);
}

// The middle, in window points, of the front-most shown view whose texts include text
// (what is drawn last lies on top); with reachable, only where a finger there would land
// on that view.
std::optional<pf::Point> centreOfViewShowing(pf::Window& w, const std::string& text, bool reachable) {
    std::vector<pf::View*> all;
    preorder(w, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        pf::View* v = *it;
        auto texts = v->displayedTexts();
        if (std::find(texts.begin(), texts.end(), text) == texts.end() || !shown(*v)) continue;
        const pf::Point p = centreOf(*v);
        if (reachable) {
            pf::View* hit = w.hitTest(w.convertPoint_fromView(p, nullptr));
            if (!hit) continue;
            // A button that shows nothing of its own laid over the text takes the finger, as
            // on a phone: the tap goes to that button.
            const bool clearButtonOver = dynamic_cast<pf::Control*>(hit) && hit->displayedTexts().empty();
            if (!(hit == v || hit->isDescendantOfView(v) || v->isDescendantOfView(hit) || clearButtonOver)) continue;
        }
        return p;
    }
    return std::nullopt;
}

// The controller in front: the last one presented over the root, or the root.
pf::ViewController* frontController(pf::Window& w) {
    auto root = pf::rootViewController(w);
    pf::ViewController* c = root.get();
    while (c && c->presentedViewController()) c = c->presentedViewController().get();
    return c;
}

// The screen a person looks at: down through tabs and navigation stacks.
pf::ViewController* frontScreen(pf::Window& w) {
    pf::ViewController* c = frontController(w);
    while (c) {
        if (auto* tab = dynamic_cast<pf::TabBarController*>(c)) {
            c = tab->selectedViewController().get();
        } else if (auto* nav = dynamic_cast<pf::NavigationController*>(c)) {
            auto top = nav->topViewController();
            if (!top) return nav;
            c = top.get();
        } else {
            return c;
        }
    }
    return nullptr;
}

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

std::string dialogText(const pf::ModalDialog& d) {
    std::string out = d.dialogKind();
    if (auto t = d.dialogTitle(); t && !t->empty()) out += " \"" + *t + "\"";
    if (auto m = d.dialogMessage(); m && !m->empty()) out += ": " + *m;
    std::string buttons;
    for (auto& b : d.dialogButtonTitles()) buttons += (buttons.empty() ? "" : "] [") + b;
    if (!buttons.empty()) out += " [" + buttons + "]";
    return out;
}

// The front-most visible scroll view of the window (the last one in drawing order).
pf::ScrollView* frontScrollView(pf::Window& w, bool withRefreshHeader) {
    std::vector<pf::View*> all;
    preorder(w, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* sv = dynamic_cast<pf::ScrollView*>(*it);
        if (!sv || !shown(*sv) || !sv->isScrollEnabled()) continue;
        if (withRefreshHeader && !sv->refreshHeader()) continue;
        return sv;
    }
    return nullptr;
}

}  // namespace

std::optional<RunnerOptions> Runner::parseArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--screen" || a == "--script") && i + 1 >= args.size()) {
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
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--demo") {
            o.demo = true;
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
    demo_.reset();
    if (options_.offline || options_.demo) {
        pf::Reachability::shared().reset();
        for (auto& [name, value] : savedEnv_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
}

bool Runner::start(std::unique_ptr<pf::ApplicationDelegate> delegate) {
    auto& screen = pf::Screen::main();
    if (!screen.setSize(options_.screen)) {
        return fail("unsupported screen size " + std::to_string(int(options_.screen.width)) + "x" +
                    std::to_string(int(options_.screen.height)));
    }
    if (!screen.setScale(options_.scale)) return fail("unsupported screen scale " + std::to_string(options_.scale));
    if (options_.demo) {
        demo_ = std::make_unique<DemoOperatorService>();
        demo_->configure();
        pf::Reachability::shared().setStatus(pf::NetworkStatus::ReachableViaWiFi);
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
    auto& loop = pf::RunLoop::main();
    loop.drain();
    if (!demo_) return;
    // Let the answers of the demo service arrive: wait until no request came for a while.
    constexpr double kSlice = 0.03, kLongest = 10;
    std::size_t seen = demo_->requestCount();
    int quietSlices = 0;
    for (double waited = 0; waited < kLongest && quietSlices < 3; waited += kSlice) {
        loop.runUntil([] { return false; }, kSlice);
        loop.drain();
        const std::size_t now = demo_->requestCount();
        quietSlices = now == seen ? quietSlices + 1 : 0;
        seen = now;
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
        ++commands;
        if (cmd.substr(0, cmd.find(' ')) == "quit") break;
        Scene before = scene();
        execute(cmd);
        reportChanges(before, options_.interactive);
        prompt();
    }
    lineNumber_ = 0;
    if (commands == 0) execute("describe");
    return failures_ > 0 ? 1 : 0;
}

bool Runner::execute(const std::string& line) {
    std::string cmd = pf::Text::trim(line);
    std::string word = cmd.substr(0, cmd.find(' '));
    std::string rest = word.size() < cmd.size() ? pf::Text::trim(cmd.substr(word.size())) : "";
    pf::Window* w = window();
    if (word == "quit") return false;
    if (!w) return fail("no window");
    if (word == "describe") {
        w->layoutIfNeeded();
        Scene s = scene();
        out_ << "screen: " << s.screen << "\n"
             << "stack: " << s.stack << "\n";
        if (!s.dialog.empty()) out_ << "dialog: " << s.dialog << "\n";
        out_ << pf::describeView(*w);
        if (!out_.good()) return fail("cannot write the description");
        out_.flush();
    } else if (word == "tap") {
        auto space = rest.find(' ');
        auto x = space == std::string::npos ? std::nullopt : number(rest.substr(0, space));
        auto y = space == std::string::npos ? std::nullopt : number(pf::Text::trim(rest.substr(space + 1)));
        if (rest.empty()) return fail("tap needs a text or a point");
        if (x && y) tapPoint(pf::Point{*x, *y});
        else if (!tapText(rest)) return false;
    } else if (word == "longpress") {
        if (!longPress(rest)) return false;
    } else if (word == "swipe") {
        if (!swipe(rest)) return false;
    } else if (word == "scroll") {
        if (!scroll(rest)) return false;
    } else if (word == "pull") {
        if (!pull()) return false;
    } else if (word == "wheel") {
        if (!wheel(rest)) return false;
    } else if (word == "type") {
        if (!typeText(rest)) return false;
    } else if (word == "clear" || word == "backspace") {
        if (!erase(word == "clear", rest)) return false;
    } else if (word == "back") {
        // A dialog on screen takes every touch: there is no way back past it.
        if (auto dialog = pf::ModalRegistry::top()) return fail("back: a dialog is open (" + dialogText(*dialog) + ")");
        if (!back()) return false;
    } else if (word == "tab") {
        auto n = number(rest);
        if (!n || *n < 0 || *n > kMostTabs || *n != std::floor(*n)) return fail("tab needs an index counted from 0");
        if (!tab(int(*n))) return false;
    } else if (word == "wait") {
        auto s = number(rest);
        if (!s || *s < 0) return fail("wait needs a number of seconds");
        auto& loop = pf::RunLoop::main();
        if (loop.isVirtual()) loop.advance(*s);
        else loop.runUntil([] { return false; }, *s);
        loop.drain();
    } else if (word == "page") {
        if (!page(rest)) return false;
    } else if (word == "scan") {
        if (rest.empty()) return fail("scan needs the text of a code");
        if (pf::CodeCaptureSession::deliver({{pf::code_type::QR, rest}}) == 0)
            return fail("no camera is scanning for codes");
    } else if (word == "push") {
        if (!push(rest)) return false;
    } else if (word == "fail") {
        if (!failNext(rest)) return false;
    } else if (word == "help") {
        out_ << commandHelp();
        out_.flush();
    } else if (word == "screenshot") {
        if (rest.empty()) return fail("screenshot needs a path");
        if (!w->renderPng(rest)) return fail("cannot write " + rest);
        out_ << "saved " << rest << "\n";
    } else {
        return fail("unknown command " + word);
    }
    settle();
    return true;
}

bool Runner::page(const std::string& args) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    std::vector<pf::View*> all;
    preorder(*w, all);
    pf::WebView* web = nullptr;
    for (auto it = all.rbegin(); it != all.rend() && !web; ++it)
        if (!(*it)->isHidden()) web = dynamic_cast<pf::WebView*>(*it);
    if (!web) return fail("no web page on the screen");
    std::string event = args.substr(0, args.find(' '));
    std::string value = event.size() < args.size() ? pf::Text::trim(args.substr(event.size())) : "";
    bool ok = false;
    if (event == "progress") {
        auto p = number(value);
        if (!p) return fail("page progress needs a number from 0 to 1");
        ok = web->simulateProgress(*p);
    } else if (event == "finish") {
        ok = web->simulateFinishLoad(value.empty() ? std::nullopt : std::optional<std::string>(value));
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
    const std::string kind = args.substr(0, args.find(' '));
    const std::string value = kind.size() < args.size() ? pf::Text::trim(args.substr(kind.size())) : "";
    if (kind.empty()) return fail("push needs a kind: Z, Report, TZ, XX or another with a page address");
    pf::Dict payload{{"YS", pf::Value(kind)}, {"aps", pf::Value(pf::Dict{{"alert", pf::Value("悠衡家园消息")}})}};
    payload.set(kind == "Z" ? "ID" : "WZ", pf::Value(value));
    // The member taps the notification: the application receives it while inactive.
    shell->receiveRemoteNotification(payload, pf::ApplicationState::Inactive);
    return true;
}

void Runner::tapPoint(pf::Point p) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    w->sendTouch(p, pf::TouchPhase::Began);
    w->sendTouch(p, pf::TouchPhase::Ended);
}

bool Runner::tapText(const std::string& text) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    auto p = centreOfViewShowing(*w, text, true);
    if (!p) return fail("nothing on screen shows \"" + text + "\" where a finger can reach it");
    tapPoint(*p);
    return true;
}

pf::View* Runner::textTarget() {
    pf::Window* w = window();
    pf::View* target = w->firstResponder();
    if (!dynamic_cast<pf::TextField*>(target) && !dynamic_cast<pf::TextView*>(target)) {
        target = nullptr;
        std::vector<pf::View*> all;
        preorder(*w, all);
        for (auto it = all.rbegin(); it != all.rend() && !target; ++it)
            if (dynamic_cast<pf::TextField*>(*it) && shown(**it)) target = *it;
        if (!target) {
            fail("no text field to type into");
            return nullptr;
        }
        if (!target->becomeFirstResponder()) {
            fail("the text field does not take input");
            return nullptr;
        }
    }
    return target;
}

bool Runner::erase(bool all, const std::string& count) {
    std::size_t times = 1;
    if (!count.empty()) {
        auto n = number(count);
        if (all || !n || *n < 1 || *n > 10000 || *n != std::floor(*n)) return fail("backspace takes a count of keys");
        times = std::size_t(*n);
    }
    pf::View* target = textTarget();
    if (!target) return false;
    auto* field = dynamic_cast<pf::TextField*>(target);
    auto* view = dynamic_cast<pf::TextView*>(target);
    auto text = [&] { return field ? field->text() : view->text(); };
    // "clear" holds the delete key until the text is gone (each key asks the field's delegate
    // as a person's would); it stops when a key removes nothing.
    if (all) times = text().size();
    for (std::size_t i = 0; i < times && !text().empty(); ++i) {
        const bool removed = field ? field->deleteBackward() : view->deleteBackward();
        if (!removed) break;
    }
    return true;
}

bool Runner::failNext(const std::string& args) {
    if (!demo_) return fail("fail needs the demo service (--demo)");
    const std::string method = args.substr(0, args.find(' '));
    const std::string message = method.size() < args.size() ? pf::Text::trim(args.substr(method.size())) : "";
    if (method.empty()) return fail("fail needs a web method or API path, e.g. fail OperateMember");
    if (!DemoOperatorService::answersMethod(method)) return fail("the demo service does not answer " + method);
    demo_->failNext(method, message.empty() ? std::nullopt : std::optional<std::string>(message));
    return true;
}

std::string Runner::commandHelp() {
    return "commands, one a line (\"#\" starts a comment):\n"
           "  describe                  the screen in front, the navigation stack and the view tree\n"
           "  tap TEXT | tap X Y        a finger on the front-most view showing TEXT, or on a point\n"
           "  longpress TEXT | X Y      the same finger held for a second\n"
           "  swipe left|right|up|down [TEXT]   a quick stroke across TEXT (else the screen's middle);\n"
           "                            swipe left on a list row shows its actions\n"
           "  scroll up|down [POINTS]   drags the front-most scroll view\n"
           "  pull                      pulls the front-most list down until it refreshes\n"
           "  wheel                     lists the wheels on the screen with the row each shows\n"
           "  wheel N TEXT | N row R    a finger turns wheel N to the row showing TEXT, or to row R\n"
           "  type TEXT                 typed into the focused field (else the first text field)\n"
           "  backspace [N]             the delete key, N times (once without N)\n"
           "  clear                     deletes everything in the focused field\n"
           "  back                      the screen's back button (refused while a dialog is open)\n"
           "  tab N                     a tap on tab N, counted from 0\n"
           "  wait SECONDS              moves the application's clock on\n"
           "  page progress P | finish [HTML] | fail [CODE] | link ADDRESS   the web page in front\n"
           "  scan TEXT                 the running code scanner sees a QR code holding TEXT\n"
           "  push KIND [ID|URL]        the member opens a push (Z news, Report, ...)\n"
           "  fail METHOD [MESSAGE]     with --demo: the next answer to METHOD (a web method such as\n"
           "                            OperateMember, or an API path such as MobilePush/List) fails;\n"
           "                            with MESSAGE the service refuses with it, else no answer arrives\n"
           "  screenshot PATH           the window as a PNG\n"
           "  help                      this list\n"
           "  quit\n";
}

bool Runner::typeText(const std::string& text) {
    pf::View* target = textTarget();
    if (!target) return false;
    for (auto& ch : characters(text)) {
        if (auto* f = dynamic_cast<pf::TextField*>(target)) f->insertText(ch);
        else if (auto* t = dynamic_cast<pf::TextView*>(target)) t->insertText(ch);
    }
    return true;
}

bool Runner::back() {
    // A screen that draws its own bar goes back the way its back button does (some ask first,
    // some go back to the first screen of the stack): a finger on that button.
    pf::Window* w = window();
    if (auto* own = dynamic_cast<QRBCustomNavigationViewController*>(frontScreen(*w))) {
        if (pf::Button* button = own->leftBarButton().get(); button && shown(*button)) {
            w->layoutIfNeeded();
            const pf::Point p = centreOf(*button);
            pf::View* hit = w->hitTest(w->convertPoint_fromView(p, nullptr));
            if (hit && (hit == button || hit->isDescendantOfView(button))) {
                tapPoint(p);
                return true;
            }
        }
    }
    pf::ViewController* c = frontController(*w);
    pf::ViewController* front = c;
    while (c) {
        if (auto* nav = dynamic_cast<pf::NavigationController*>(c)) {
            if (nav->popViewControllerAnimated(true)) return true;
            break;
        }
        auto* tab = dynamic_cast<pf::TabBarController*>(c);
        c = tab ? tab->selectedViewController().get() : nullptr;
    }
    if (front && front->presentingViewController()) {
        // A screen such as the start-up lock goes only by its own controls.
        if (pf::ModalInPresentation::holds(front)) return fail(front->className() + " cannot be left by going back");
        front->dismissViewControllerAnimated(true);
        return true;
    }
    return fail("nothing to go back from");
}

Runner::Scene Runner::scene() const {
    Scene s;
    s.toastsShown = pf::Toast::shownToasts().size();
    pf::Window* w = window();
    if (!w) return s;
    pf::ViewController* front = frontScreen(*w);
    s.screen = front ? screenName(*front) : "(no screen)";
    s.stack = stackOf(front);
    if (auto d = pf::ModalRegistry::top()) s.dialog = dialogText(*d);
    return s;
}

void Runner::reportChanges(const Scene& before, bool screens) {
    Scene now = scene();
    const auto& toasts = pf::Toast::shownToasts();
    for (std::size_t i = std::min(before.toastsShown, toasts.size()); i < toasts.size(); ++i)
        out_ << "toast: " << toasts[i].text << "\n";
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
    auto space = args.find(' ');
    auto x = space == std::string::npos ? std::nullopt : number(args.substr(0, space));
    auto y = space == std::string::npos ? std::nullopt : number(pf::Text::trim(args.substr(space + 1)));
    if (x && y) {
        p = pf::Point{*x, *y};
        return true;
    }
    auto centre = centreOfViewShowing(*w, args, false);
    if (!centre) return fail(std::string(command) + ": nothing on screen shows \"" + args + "\"");
    p = *centre;
    return true;
}

bool Runner::longPress(const std::string& args) {
    if (args.empty()) return fail("longpress needs a text or a point");
    pf::Point p;
    if (!findPoint(args, p, "longpress")) return false;
    pf::Window* w = window();
    w->sendTouch(p, pf::TouchPhase::Began);
    pf::RunLoop::main().advance(1.0);
    w->sendTouch(p, pf::TouchPhase::Ended);
    return true;
}

bool Runner::swipe(const std::string& args) {
    std::string direction = args.substr(0, args.find(' '));
    std::string target = direction.size() < args.size() ? pf::Text::trim(args.substr(direction.size())) : "";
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
    const int steps = 6;
    w->sendTouch(from, pf::TouchPhase::Began);
    for (int i = 1; i <= steps; ++i) {
        pf::RunLoop::main().advance(1.0 / 60);
        double f = double(i) / steps;
        w->sendTouch(pf::Point{from.x + delta.x * f, from.y + delta.y * f}, pf::TouchPhase::Moved);
    }
    w->sendTouch(pf::Point{from.x + delta.x, from.y + delta.y}, pf::TouchPhase::Ended);
    // The content glides to rest (a paging view onto its next page) after the finger lifts.
    pf::RunLoop::main().advance(pf::ScrollView::kDecelerationDuration + 0.05);
    return true;
}

bool Runner::scroll(const std::string& args) {
    std::string direction = args.substr(0, args.find(' '));
    std::string amount = direction.size() < args.size() ? pf::Text::trim(args.substr(direction.size())) : "";
    if (direction != "up" && direction != "down") return fail("scroll needs a direction: up or down");
    pf::ScrollView* sv = frontScrollView(*window(), false);
    if (!sv) return fail("nothing on screen scrolls");
    double points = sv->bounds().height() * 0.8;
    if (!amount.empty()) {
        auto n = number(amount);
        if (!n || *n <= 0) return fail("scroll needs a positive number of points");
        points = *n;
    }
    // Scrolling down moves the content up under the finger.
    sv->dragBy(pf::Point{0, direction == "down" ? -points : points});
    pf::RunLoop::main().advance(1.0);
    return true;
}

bool Runner::pull() {
    pf::ScrollView* sv = frontScrollView(*window(), true);
    if (!sv) return fail("nothing on screen refreshes when pulled");
    sv->dragBy(pf::Point{0, sv->refreshHeader()->bounds().height() * 2 + 20});
    return true;
}

namespace {
struct Wheel {
    pf::PickerView* picker;
    int component;
};

// Every column of every shown picker, top to bottom, then left to right.
std::vector<Wheel> wheelsOn(pf::Window& w) {
    std::vector<pf::View*> all;
    preorder(w, all);
    std::vector<std::pair<pf::Point, Wheel>> found;
    for (pf::View* v : all) {
        auto* picker = dynamic_cast<pf::PickerView*>(v);
        if (!picker || !shown(*picker)) continue;
        for (int c = 0; c < picker->numberOfComponents(); ++c) {
            const pf::Rect r = picker->rectForComponent(c);
            found.push_back({picker->convertPoint_toView(pf::Point{r.midX(), r.midY()}, nullptr), {picker, c}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.y < b.first.y - 1 || (std::fabs(a.first.y - b.first.y) <= 1 && a.first.x < b.first.x);
    });
    std::vector<Wheel> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}
}  // namespace

bool Runner::wheel(const std::string& args) {
    pf::Window* w = window();
    w->layoutIfNeeded();
    const auto wheels = wheelsOn(*w);
    if (args.empty()) {
        if (wheels.empty()) out_ << "no wheels on the screen\n";
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const Wheel& h = wheels[i];
            const int row = h.picker->selectedRowInComponent(h.component);
            const int rows = h.picker->numberOfRowsInComponent(h.component);
            out_ << "wheel " << i << ": " << h.picker->textForRow(row, h.component) << " (row " << row << " of "
                 << rows << ": " << h.picker->textForRow(0, h.component) << " … "
                 << h.picker->textForRow(rows - 1, h.component) << ")\n";
        }
        return true;
    }
    const std::string first = args.substr(0, args.find(' '));
    const std::string value = first.size() < args.size() ? pf::Text::trim(args.substr(first.size())) : "";
    auto n = number(first);
    if (!n || *n < 0 || *n != std::floor(*n) || value.empty()) return fail("wheel needs a wheel number and a row: wheel N TEXT, or wheel N row R");
    if (*n >= double(wheels.size())) return fail("there is no wheel " + first + " on the screen (\"wheel\" lists them)");
    const Wheel h = wheels[std::size_t(*n)];
    int row = h.picker->rowWithText(value, h.component);
    if (row < 0 && pf::Text::hasPrefix(value, "row ")) {
        auto r = number(pf::Text::trim(value.substr(4)));
        if (!r || *r != std::floor(*r) || *r < 0 || *r >= h.picker->numberOfRowsInComponent(h.component))
            return fail("wheel " + first + " has no row " + value.substr(4));
        row = int(*r);
    }
    if (row < 0) return fail("wheel " + first + " has no row showing \"" + value + "\"");
    // A finger strokes the wheel a few rows at a time, resting before it lifts.
    const pf::Rect comp = h.picker->rectForComponent(h.component);
    const double rowH = h.picker->rowHeightForComponent(h.component);
    const int most = std::clamp(int((h.picker->bounds().height() - 8) / rowH), 1, 4);
    auto& loop = pf::RunLoop::main();
    while (h.picker->selectedRowInComponent(h.component) != row) {
        const int at = h.picker->selectedRowInComponent(h.component);
        const int step = std::clamp(row - at, -most, most);
        const pf::Point from = h.picker->convertPoint_toView(pf::Point{comp.midX(), comp.midY() + step * rowH / 2}, nullptr);
        const int moves = 8;
        w->sendTouch(from, pf::TouchPhase::Began);
        for (int i = 1; i <= moves; ++i) {
            loop.advance(1.0 / 60);
            w->sendTouch(pf::Point{from.x, from.y - step * rowH * i / moves}, pf::TouchPhase::Moved);
        }
        const pf::Point to{from.x, from.y - step * rowH};
        loop.advance(0.1);
        w->sendTouch(to, pf::TouchPhase::Moved);
        w->sendTouch(to, pf::TouchPhase::Ended);
        if (h.picker->selectedRowInComponent(h.component) == at) return fail("wheel " + first + " does not turn");
    }
    return true;
}

bool Runner::tab(int index) {
    // The application's own tab bar, when it shows one: a finger on the button.
    if (auto* shell = AppDelegate::shared(); shell && shell->customTabBar() && !shell->customTabBar()->isHidden()) {
        auto* button = dynamic_cast<NewsCategoryButton*>(shell->customTabBar()->viewWithTag(100 + index));
        if (!button) return fail("tab " + std::to_string(index) + " is not on the tab bar");
        tapPoint(centreOf(*button));
        return true;
    }
    auto* t = dynamic_cast<pf::TabBarController*>(frontController(*window()));
    if (!t) return fail("no tab controller in front");
    // A finger reaches only a tab bar that is on the screen (a pushed screen hides it).
    if (!shown(t->tabBar())) return fail("no tab bar on the screen");
    if (!t->selectFromTabBar(index)) return fail("tab " + std::to_string(index) + " cannot be selected");
    return true;
}

int runnerMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        std::cout << "usage: yhapp [--screen WIDTHxHEIGHT[@SCALE]] [--script FILE] [--fresh] [--demo]\n"
                  << Runner::commandHelp();
        return 0;
    }
    std::string error;
    auto options = Runner::parseArguments(args, error);
    if (!options) {
        std::cerr << "yhapp: " << error << "\n"
                  << "usage: yhapp [--screen WIDTHxHEIGHT[@SCALE]] [--script FILE] [--fresh] [--demo]\n";
        return 2;
    }
    std::ifstream file;
    if (options->scriptPath) {
        file.open(*options->scriptPath);
        if (!file) {
            std::cerr << "yhapp: cannot read " << *options->scriptPath << "\n";
            return 2;
        }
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
