#include "tools/ShopDemoReplies.h"

#include <string>

namespace shop_demo {
namespace {

struct Goods {
    const char *alias, *title, *price, *note;
};
const Goods kGoods[] = {{"tjtc01", "体检套餐（中青年标准版）", "398.00", "血常规、肝肾功能、血脂、心电图等 32 项"},
                        {"xyj02", "电子血压计（上臂式）", "239.00", "一键测量，双人记忆，数据同步到悠衡家园"},
                        {"xtj03", "血糖仪套装（含 50 片试纸）", "168.00", "五秒出结果，微量采血"}};

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body +
           "</body></html>";
}

std::string home() {
    std::string body = "<h1>悠衡健康商城</h1><p>家庭健康好物，会员专享价</p><ul>";
    for (const Goods& g : kGoods)
        body += std::string("<li><a href=\"goods?alias=") + g.alias + "\">" + g.title + "</a> <b>¥" + g.price +
                "</b><br>" + g.note + "</li>";
    return page("悠衡健康商城", body + "</ul>");
}

std::string goods(const std::string& alias) {
    for (const Goods& g : kGoods)
        if (alias == g.alias)
            return page(g.title, std::string("<h1>") + g.title + "</h1><p><b>¥" + g.price + "</b></p><p>" + g.note +
                                     "</p><p>立即购买</p>");
    return page("悠衡健康商城", "<p>商品已下架</p>");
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
