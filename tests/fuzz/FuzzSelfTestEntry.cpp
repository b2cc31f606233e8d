#include "tests/fuzz/FuzzEntries.h"

#include <cctype>

#include "plans/HealthTestViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/RunLoop.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "tests/fuzz/FuzzServer.h"

namespace fuzz {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// 健康自测's pages, which steer the application through their "yhnl:" links: the input's first
// line is the address of the page shown (one beginning with "/" a page of the operator's API
// host), each further line a link the page has and the member taps, the page made of those
// links. A page of any other host never steers: its "yhnl:" links are refused and the screens
// stay as they were. The services answer from a port where nothing listens.
void selfTest(const std::uint8_t* data, std::size_t size) {
    servicesAnswerFromNowhere();
    const std::string host = Configuration::shared().string(ConfigKey::kApiHost);
    const std::string origin = host.substr(0, host.size() - 1);

    std::string_view text = textOf(data, size);
    const auto nextLine = [&text] {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        return std::string(line);
    };
    std::string page = nextLine();
    if (page.starts_with("/")) page = host + page.substr(1);
    std::vector<std::string> links;
    std::string html = "<html><body>";
    while (!text.empty() && links.size() < 16) {
        links.push_back(nextLine());
        html += "<a href=\"" + links.back() + "\">" + links.back() + "</a>";
    }
    html += "</body></html>";

    auto root = std::make_shared<pf::ViewController>();
    auto nav = std::make_shared<pf::NavigationController>();
    nav->pushViewController(root, false);
    auto screen = std::make_shared<HealthTestViewController>();
    nav->pushViewController(screen, false);
    screen->view();
    pf::OutsideWork::runMainLoopUntilIdle(5);
    pf::WebView& web = *screen->webView();
    web.loadHTMLString(html, page);
    pf::OutsideWork::runMainLoopUntilIdle(5);
    // A page whose address is not on the API host's origin, whatever else it says.
    const bool elsewhere = web.pageURL() && !lower(*web.pageURL()).starts_with(origin);

    for (const std::string& link : links) {
        const std::size_t screens = nav->viewControllers().size();
        const bool steers = link.starts_with("yhnl:");
        const bool went = web.simulateLinkTap(link);
        pf::OutsideWork::runMainLoopUntilIdle(5);
        if (elsewhere && steers) check(!went);
        // Only a "yhnl:" link of the API host's own page changes the screens.
        if (elsewhere || !steers)
            check(nav->viewControllers().size() == screens && nav->viewControllers().back() == screen);
        if (nav->viewControllers().back() != screen) break;  // the member left the self-test
    }
    web.stopLoading();
    // What the screens left to do later (a loading indicator going, a toast) is done now, on
    // the virtual clock, and the pages shown leave the shared page cache: an input leaves
    // nothing behind for the next, and the leak check has nothing to look into.
    screen.reset();
    nav.reset();
    root.reset();
    if (pf::RunLoop::main().isVirtual()) pf::RunLoop::main().advance(60);
    pf::UrlCache::resetForTesting();
}

}  // namespace fuzz
