#include "tools/ShopDemoReplies.h"

#include <string>

#include "tools/DemoData.h"

namespace shop_demo {
namespace {

// The shop's name and line, its goods and the words of its pages are the reply catalogue's
// part "shop".
const pf::Value& data() { return demo_data::part("shop"); }

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body +
           "</body></html>";
}

std::string home() {
    const std::string title = demo_data::text(data(), "title");
    std::string body = "<h1>" + title + "</h1><p>" + demo_data::text(data(), "slogan") + "</p><ul>";
    for (const pf::Value& g : demo_data::list(data(), "goods"))
        body += "<li><a href=\"goods?alias=" + demo_data::text(g, "alias") + "\">" + demo_data::text(g, "title") +
                "</a> <b>¥" + demo_data::text(g, "price") + "</b><br>" + demo_data::text(g, "note") + "</li>";
    return page(title, body + "</ul>");
}

std::string goods(const std::string& alias) {
    for (const pf::Value& g : demo_data::list(data(), "goods"))
        if (alias == demo_data::text(g, "alias")) {
            const std::string title = demo_data::text(g, "title");
            return page(title, "<h1>" + title + "</h1><p><b>¥" + demo_data::text(g, "price") + "</b></p><p>" +
                                   demo_data::text(g, "note") + "</p><p>" + demo_data::text(data(), "buy") + "</p>");
        }
    return page(demo_data::text(data(), "title"), "<p>" + demo_data::text(data(), "gone") + "</p>");
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string html = "text/html; charset=utf-8";
    if (r.path.find("/v2/showcase/homepage") != std::string::npos) return pf::test::LoopbackAnswer{200, html, home(), {}, 0};
    if (r.path.find("/v2/showcase/goods") != std::string::npos)
        return pf::test::LoopbackAnswer{200, html, goods(r.queryItem("alias").value_or("")), {}, 0};
    return std::nullopt;
}

}  // namespace shop_demo
