#include "tools/NewsDemoReplies.h"

#include <array>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"

namespace news_demo {

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

constexpr const char* kPictures = "/demo/news-pictures/";
constexpr int kPerCategory = 45;

struct DemoCategory {
    int ID;
    const char* Name;
    int Default, Enjoy;
    std::array<const char*, 9> topics;
    pf::Color tint;
};

// Nine subjects a category, each written up five ways: 45 articles.
const std::vector<DemoCategory>& categories() {
    static const std::vector<DemoCategory> all = {
        {1, "健康", 1, 0, {"睡眠", "饮水", "体检", "视力", "口腔", "情绪", "久坐", "洗手", "午休"}, pf::Color::rgb(36, 157, 216)},
        {2, "养生", 1, 1, {"泡脚", "晨练", "节气", "喝茶", "散步", "早睡", "按摩", "晒太阳", "静坐"}, pf::Color::rgb(76, 175, 80)},
        {3, "饮食", 0, 1, {"早餐", "蔬菜", "水果", "粗粮", "少盐", "少油", "喝粥", "坚果", "豆制品"}, pf::Color::rgb(244, 132, 95)},
        {4, "运动", 0, 0, {"快走", "慢跑", "拉伸", "游泳", "跳绳", "骑车", "爬楼", "瑜伽", "太极"}, pf::Color::rgb(126, 87, 194)},
        {5, "慢病", 0, 0, {"血压", "血糖", "血脂", "体重", "尿酸", "骨密度", "心率", "用药", "复查"}, pf::Color::rgb(229, 115, 115)},
        {6, "其它", 0, 1, {"提醒", "问答", "常识", "误区", "清单", "小结", "故事", "技巧", "建议"}, pf::Color::rgb(120, 144, 156)},
    };
    return all;
}

constexpr std::array<const char*, 5> kAngles = {"的五个好习惯", "常见误区别再信", "小知识一读就懂", "自查要点", "每天做好这一件事"};

const DemoCategory* categoryNumbered(int id) {
    for (const DemoCategory& c : categories())
        if (c.ID == id) return &c;
    return nullptr;
}

std::string hostOf(const Request& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

Answer json(const pf::Value& value) { return Answer{200, "application/json", pf::Json::write(value), {}, 0}; }

pf::Value article(const Request& r, const DemoCategory& c, int index) {
    const int id = c.ID * 1000 + index + 1;
    const std::string title = std::string(c.topics[static_cast<std::size_t>(index / 5)]) + kAngles[static_cast<std::size_t>(index % 5)];
    const std::string picture = hostOf(r) + kPictures + std::to_string(id);
    return pf::Value(pf::Dict{
        {"ID", pf::Value(id)},
        {"CategoryID", pf::Value(c.ID)},
        {"Title", pf::Value(title)},
        {"Style", pf::Value(index < 2 ? "IMG" : "TXT")},
        {"Author", pf::Value("悠衡健康编辑部")},
        {"Description", pf::Value("关于" + std::string(c.topics[static_cast<std::size_t>(index / 5)]) + "，这些要点值得了解。")},
        {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(3 + (id * 7) % 40)}, {"Have", pf::Value(0)}})},
        {"Time", pf::Value("2016-05-03 08:30:00")},
        {"Images", pf::Value(pf::Dict{{"Small", pf::Value(picture + "-small.png")}, {"Large", pf::Value(picture + "-large.png")}})},
        {"FXCS", pf::Value((id * 3) % 25)},
    });
}

Answer categoryList() {
    pf::Array data;
    for (const DemoCategory& c : categories())
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value(c.ID)},
                                          {"Name", pf::Value(c.Name)},
                                          {"Default", pf::Value(c.Default)},
                                          {"Enjoy", pf::Value(c.Enjoy)},
                                          {"Icon", pf::Value("")}}));
    return json(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}}));
}

Answer articleList(const Request& r) {
    pf::Array data;
    const DemoCategory* c = categoryNumbered(static_cast<int>(pf::Value(r.queryItem("Cateogry").value_or("0")).intValue()));
    const int size = static_cast<int>(pf::Value(r.queryItem("PageSize").value_or("20")).intValue());
    const int page = static_cast<int>(pf::Value(r.queryItem("PageIndex").value_or("1")).intValue());
    if (c && size > 0 && page > 0)
        for (int i = (page - 1) * size; i < page * size && i < kPerCategory; ++i) data.push_back(article(r, *c, i));
    return json(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}, {"TotalRecord", pf::Value(kPerCategory)}}));
}

// A card in the category's colour with its name and the article's subject.
std::optional<Answer> picture(const Request& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    const std::string name = r.path.substr(at + std::string(kPictures).size());
    const int id = static_cast<int>(pf::Value(name.substr(0, name.find('-'))).intValue());
    const DemoCategory* c = categoryNumbered(id / 1000);
    if (!c) return std::nullopt;
    const int index = id % 1000 - 1;
    const std::string subject = index >= 0 && index < kPerCategory ? c->topics[static_cast<std::size_t>(index / 5)] : c->Name;
    const bool large = name.find("-large") != std::string::npos;
    const pf::Size size = large ? pf::Size{320, 200} : pf::Size{80, 60};
    pf::ImageContext image(size, true, 2);
    auto& ctx = image.context();
    ctx.setFillColor(c->tint);
    ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
    ctx.setFillColor(pf::Color::rgb(255, 255, 255, 0.3));
    if (large) {
        ctx.fillEllipse(pf::Rect(200, 30, 140, 140));
        ctx.drawText(subject, pf::Rect(20, 50, 200, 44), pf::Font::boldSystemFont(34), pf::Color::whiteColor());
        ctx.drawText(std::string(c->Name) + " · 悠衡资讯", pf::Rect(20, 104, 200, 24), pf::Font::systemFont(15),
                     pf::Color::whiteColor());
    } else {
        ctx.fillEllipse(pf::Rect(44, 18, 50, 50));
        ctx.drawText(subject, pf::Rect(4, 20, 72, 20), pf::Font::boldSystemFont(subject.size() > 6 ? 13 : 16),
                     pf::Color::whiteColor(), pf::TextAlignment::Center);
    }
    auto png = image.image()->pngData();
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

bool pathIs(const Request& r, const std::string& tail) {
    std::string p = r.path;
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<Answer> answer(const Request& r) {
    if (auto drawn = picture(r)) return drawn;
    if (pathIs(r, "apiGene/News/Category")) return categoryList();
    // Related news of an exam item (ShowLocation) belong to the reading's replies.
    if (pathIs(r, "apiGene/News/List") && !r.queryItem("ShowLocation")) return articleList(r);
    return std::nullopt;
}

}  // namespace news_demo
