// Measures one start of the application in this process, played as the runner plays it
// (Runner, with the demo operator service on loopback), and prints what it measured as
// "key value" lines; bench/memory.sh runs it once per case, each in a process of its own,
// so that the peak resident size (VmHWM) is that case's alone.
//
//   probe_home first-start          a just-installed application up to its first screen
//                                    (the guide): CPU seconds and peak memory
//   probe_home report-home N        the stored sign-in restored and the report home shown,
//                                    the holder's report list answered with N reports:
//                                    peak memory and the rows shown
//   probe_home member-switch N      as report-home with the demo's own replies, then the
//                                    member 刘芳 chosen on the home's member panel, her report
//                                    list answered with N reports: the commands run after
//                                    the choice until her rows show
//   probe_home medicine-scroll N    the demo's largest medicine sub-categories, one list after
//                                    another, each scrolled to its end a screen at a time (the
//                                    screen's pictures come before the next, every page pulled
//                                    in) and closed: peak memory after N long scrolls (0: the
//                                    first list's first screen only), the decoded pictures
//                                    the image cache holds and the closed lists still held;
//                                    the demo service answers from a process of its own, so
//                                    that the peak is the application's alone (its drawn
//                                    pictures, threads and recorded requests are not)
//
// A command is what the runner does for a line of a walk: the command itself, then the
// wait for quiet (no new request to the operator service for three slices of 0.03 s).
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "account/LoginAccount.h"
#include "bench/ReportReply.h"
#include "monitoring/DemoReadings.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "reports/archive/NewTopViewController.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"
#include "tools/Runner.h"

namespace {

namespace fs = std::filesystem;

long statusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The runner's wait after a command, on the service's count of requests.
void settle(const std::function<std::size_t()>& requestCount) {
    auto& loop = pf::RunLoop::main();
    loop.drain();
    std::size_t seen = requestCount();
    int quiet = 0;
    for (double waited = 0; waited < 10 && quiet < 3; waited += 0.03) {
        loop.runUntil([] { return false; }, 0.03);
        loop.drain();
        const std::size_t now = requestCount();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
    }
}

NewTopViewController* reportHome() {
    auto* shell = AppDelegate::shared();
    if (!shell || !shell->tabBarController()) return nullptr;
    for (const auto& tab : shell->tabBarController()->viewControllers()) {
        if (auto* home = dynamic_cast<NewTopViewController*>(tab.get())) return home;
        if (auto* nav = dynamic_cast<pf::NavigationController*>(tab.get()))
            for (const auto& vc : nav->viewControllers())
                if (auto* home = dynamic_cast<NewTopViewController*>(vc.get())) return home;
    }
    return nullptr;
}

std::size_t rowsShown() {
    auto* home = reportHome();
    return home ? home->rows().size() : 0;
}

int usage() {
    std::cerr << "usage: probe_home first-start | report-home N | member-switch N | medicine-scroll N\n";
    return 2;
}

// The medicine lists of the demo's three largest sub-categories (45, 30 and 24 products),
// `lists` of them scrolled to the end in turn.
int medicineScroll(const std::function<std::size_t()>& requestCount, int lists) {
    static const char* const categories[][2] = {{"12", "解热镇痛药"}, {"11", "抗感染药"}, {"13", "心血管系统用药"}};
    auto& loop = pf::RunLoop::main();
    auto window = std::make_shared<pf::Window>(pf::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    std::size_t rows = 0;
    std::vector<std::weak_ptr<YPBKFLViewController>> closed;
    for (int n = 0; n < std::max(1, lists); ++n) {
        const auto& category = categories[std::size_t(n) % std::size(categories)];
        auto list = std::make_shared<YPBKFLViewController>();
        list->setYPXXFLBH(std::string(category[0]));
        list->setYPXXFLMC(std::string(category[1]));
        pf::setRootViewController(*window, pf::NavigationController::initWithRootViewController(list));
        loop.runUntil([&] { return list->tableView() && list->tableView()->numberOfRowsInSection(0) > 0; }, 10);
        window->layoutIfNeeded();
        settle(requestCount);
        auto& table = *list->tableView();
        for (int step = 0; lists > 0 && step < 500; ++step) {
            const double end = table.contentSize().height - table.bounds().height();
            if (table.contentOffset().y < end - 1) {
                table.setContentOffset(pf::Point{0, std::min(end, table.contentOffset().y + table.bounds().height())});
            } else {
                // Past the end: the footer's pull asks the next page; none left ends the list.
                const int before = table.numberOfRowsInSection(0);
                table.dragBy(pf::Point{0, -90});
                settle(requestCount);
                loop.runUntil([] { return false; }, 0.2);
                if (table.numberOfRowsInSection(0) == before) break;
            }
            window->layoutIfNeeded();
            settle(requestCount);
        }
        rows += std::size_t(list->tableView()->numberOfRowsInSection(0));
        closed.push_back(list);
        list.reset();
        pf::setRootViewController(*window, nullptr);
        loop.drain();
    }
    const auto open = std::count_if(closed.begin(), closed.end(), [](const auto& w) { return !w.expired(); });
    std::cout << "rows " << rows << "\npeak_kb " << statusKb("VmHWM") << "\nresident_kb " << statusKb("VmRSS")
              << "\npicture_cache_kb " << pf::ImageDownloader::shared().memoryBytes() / 1024
              << "\nclosed_lists_held " << open << "\n";
    return 0;
}

// The medicine lists against the demo service in a child process (made before this process
// has any thread), which counts its requests into memory both processes share.
int medicineScrollProbe(int lists) {
    auto* counter = static_cast<std::atomic<std::size_t>*>(
        ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    int portPipe[2];
    if (counter == MAP_FAILED || ::pipe(portPipe) != 0) return 1;
    new (counter) std::atomic<std::size_t>(0);
    const pid_t service = ::fork();
    if (service < 0) return 1;
    if (service == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(portPipe[0]);
        DemoOperatorService demo;
        const_cast<pf::test::LoopbackServer&>(demo.server()).setFallback([counter](const pf::test::RecordedRequest& r) {
            counter->fetch_add(1);
            return DemoOperatorService::answer(r);
        });
        const int port = demo.server().port();
        if (::write(portPipe[1], &port, sizeof port) != sizeof port) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(portPipe[1]);
    int port = 0;
    const bool started = ::read(portPipe[0], &port, sizeof port) == sizeof port;
    ::close(portPipe[0]);
    int result = 1;
    if (started) {
        DemoOperatorService::configureAt(port);
        pf::Reachability::shared().setStatus(pf::NetworkStatus::ReachableViaWiFi);
        pf::RunLoop::main().adoptCurrentThreadAsMain();
        result = medicineScroll([counter] { return counter->load(); }, lists);
    }
    ::kill(service, SIGKILL);
    ::waitpid(service, nullptr, 0);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    const int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode != "first-start" && mode != "report-home" && mode != "member-switch" && mode != "medicine-scroll")
        return usage();

    const fs::path home = fs::temp_directory_path() / ("yh-probe-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    struct Remove {
        fs::path p;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } remove{home};
    pf::AppHome::setRoot(home);
    pf::Log::setQuiet(true);
    if (mode == "medicine-scroll") return medicineScrollProbe(n);

    // The demo service, with the report list of one member answered with n reports.
    DemoOperatorService demo;
    const std::string listed = mode == "member-switch" ? "1002" : "1001";
    const std::string reports = mode == "first-start" ? std::string() : bench::replyXml(n, listed);
    const_cast<pf::test::LoopbackServer&>(demo.server()).setFallback([&](const pf::test::RecordedRequest& r) {
        const std::string body = r.bodyText();
        if (!reports.empty() && body.find("GetReportList") != std::string::npos &&
            DemoReadings::requestField(body, "CYBH") == listed) {
            pf::test::LoopbackAnswer a;
            a.status = 200;
            a.contentType = "text/xml; charset=utf-8";
            a.body = reports;
            return std::optional<pf::test::LoopbackAnswer>(std::move(a));
        }
        return DemoOperatorService::answer(r);
    });
    demo.configure();
    const std::function<std::size_t()> requestCount = [&demo] { return demo.requestCount(); };
    pf::Reachability::shared().setStatus(pf::NetworkStatus::ReachableViaWiFi);
    if (mode != "first-start") {
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value("37"), "Local_Verson_Code");
        defaults.setObject(pf::Value(operator_replies::kMobile), "APP_Mobile_Number");
        pf::SecureStore::shared().set(SignInKey::kPassword, operator_replies::kPassword);
    }

    RunnerOptions options;
    options.offline = false;
    std::ostringstream out, err;
    const long before = statusKb("VmHWM");
    const double cpuBefore = cpuSeconds();
    Runner runner(options, out, err);
    if (!runner.start(std::make_unique<AppDelegate>())) {
        std::cerr << err.str();
        return 1;
    }
    if (mode == "first-start") {
        std::cout << "cpu_seconds " << cpuSeconds() - cpuBefore << "\npeak_kb " << statusKb("VmHWM")
                  << "\npeak_kb_before_start " << before << "\nresident_kb " << statusKb("VmRSS") << "\n";
        return 0;
    }
    auto command = [&](const std::string& line) {
        if (!runner.execute(line)) std::cerr << err.str();
        settle(requestCount);
    };
    settle(requestCount);
    command("tab 0");
    // The stored sign-in is restored behind a progress view first (as the walks wait).
    command("wait 2");
    if (mode == "report-home") {
        for (int i = 0; i < 20 && rowsShown() < std::size_t(n) + 2; ++i) command("wait 0");
        // The reply's text is held by this process's server side as well (once for the run).
        std::cout << "rows " << rowsShown() << "\npeak_kb " << statusKb("VmHWM") << "\nresident_kb "
                  << statusKb("VmRSS") << "\nreply_kb " << reports.size() / 1024 << "\n";
        return 0;
    }
    command("tap 点击添加按钮");  // the first visit's guide over the home
    command("tap 40 40");
    command("tap 刘芳");
    int commands = 1;  // the choice itself
    const double start = cpuSeconds();
    for (; commands < 50 && rowsShown() < std::size_t(n) + 2; ++commands) command("wait 0");
    std::cout << "rows " << rowsShown() << "\ncommands " << commands << "\ncpu_seconds_after_choice "
              << cpuSeconds() - start << "\npeak_kb " << statusKb("VmHWM") << "\n";
    return rowsShown() >= std::size_t(n) + 2 ? 0 : 1;
}
