/*
 * Builds the demo shop's HTML pages from the catalogue's part "shop" and picks one by the request
 * path. The home page lists the goods, a goods request looks one entry up by its alias, and both
 * are wrapped in the same outer page template. No state is kept between requests.
 */
#include "tools/ShopDemoReplies.h"

#include <string>

#include "tools/DemoData.h"

namespace shop_demo {
namespace {

// The shop's name and line, its goods and the words of its pages are the reply catalogue's
// part "shop".
const pf::Value& data() { return demo_data::part("shop"); }

std::string page(const std::string& title, const std::string& body) {
    return demo_data::reply("shop-page", {{"title", title}, {"body", body}});
}

std::string home() {
    std::string goods;
    for (const pf::Value& g : demo_data::list(data(), "goods")) goods += demo_data::reply("shop-home-goods", g);
    const std::string title = demo_data::text(data(), "title");
    return page(title, demo_data::reply("shop-home", {{"title", title}, {"slogan", demo_data::text(data(), "slogan")}, {"goods", goods}}));
}

// The first entry with this alias wins. When none matches, the loop runs out and the page built
// from the "gone" text is returned under the shop's own title.
std::string goods(const std::string& alias) {
    for (const pf::Value& g : demo_data::list(data(), "goods"))
        if (alias == demo_data::text(g, "alias"))
            return page(demo_data::text(g, "title"),
                        demo_data::reply("shop-goods", {{"title", demo_data::text(g, "title")},
                                                        {"price", demo_data::text(g, "price")},
                                                        {"note", demo_data::text(g, "note")},
                                                        {"buy", demo_data::text(data(), "buy")}}));
    return page(demo_data::text(data(), "title"), demo_data::reply("shop-gone", {{"gone", demo_data::text(data(), "gone")}}));
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string html = "text/html; charset=utf-8";
    if (r.path.find("/v2/showcase/homepage") != std::string::npos) return pf::test::LoopbackAnswer{200, html, home(), {}, 0};
    // A request without an alias looks up the empty string. An alias that matches nothing is still
    // answered with status 200, not 404.
    if (r.path.find("/v2/showcase/goods") != std::string::npos)
        return pf::test::LoopbackAnswer{200, html, goods(r.queryItem("alias").value_or("")), {}, 0};
    return std::nullopt;
}

}  // namespace shop_demo
