#include "tools/DietDemoReplies.h"

#include <algorithm>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "platform/core/Crypto.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DietDetailDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace diet_demo {

namespace {

namespace ops = operator_replies;
using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

constexpr const char* kPictures = "/demo/diet-pictures/";
constexpr std::size_t kPage = 10;

struct Category {
    const char* FLBH;
    const char* FLMC;
    const char* JJ;
};

const std::vector<Category> kRecipeCategories = {
    {"SP01", "家常菜", "百吃不厌的家常味道，简单食材做出一桌好菜"},
    {"SP02", "汤羹", "一碗好汤，暖胃又养人"},
    {"SP03", "粥品", "软糯易消化，早晚都合适"},
    {"SP04", "凉菜", "清爽开胃，夏日餐桌的首选"},
    {"SP05", "素食", "少油少盐，吃出轻盈"},
    {"SP06", "主食", "米面杂粮，一日三餐的根本"},
    {"SP07", "烘焙甜点", "少糖配方，偶尔解馋"},
};

const std::vector<Category> kMaterialCategories = {
    {"SC01", "蔬菜", ""}, {"SC02", "水果", ""}, {"SC03", "肉禽", ""}, {"SC04", "水产", ""},
    {"SC05", "蛋奶", ""}, {"SC06", "五谷杂粮", ""}, {"SC07", "菌藻", ""}, {"SC08", "豆制品", ""},
};

struct Food {
    std::string SWBH, MC, GX, FLDH, FLBH;
};

void addFoods(std::vector<Food>& out, const char* FLDH, const char* FLBH, const char* prefix,
              std::initializer_list<std::pair<const char*, const char*>> names) {
    int n = 1;
    for (const auto& [name, gx] : names) {
        char number[24];
        std::snprintf(number, sizeof number, "%s%02d", prefix, n++);
        out.push_back({number, name, gx, FLDH, FLBH});
    }
}

const std::vector<Food>& foods() {
    static const std::vector<Food> all = [] {
        std::vector<Food> f;
        addFoods(f, "1", "SP01", "SP01", {
            {"番茄炒蛋", "开胃健脾，补充蛋白质"}, {"清蒸鲈鱼", "健脾益肾，补气安胎"}, {"麻婆豆腐", "温中开胃，补钙"},
            {"青椒肉丝", "补充维生素C，增强食欲"}, {"红烧排骨", "滋阴润燥，益精补血"}, {"宫保鸡丁", "温中益气，补虚"},
            {"鱼香肉丝", "开胃下饭"}, {"蒜蓉西兰花", "清热解毒，抗氧化"}, {"可乐鸡翅", "温中益气"},
            {"糖醋里脊", "开胃消食"}, {"木须肉", "补血养颜"}, {"土豆烧牛肉", "补中益气，强健筋骨"},
            {"地三鲜", "健脾和胃"}, {"酸辣土豆丝", "和胃调中"}, {"葱爆羊肉", "温补脾肾"},
            {"回锅肉", "补肾养血"}, {"干煸豆角", "健脾化湿"}, {"香菇油菜", "降脂减肥"},
            {"红烧茄子", "清热活血"}, {"水煮肉片", "温中散寒"}, {"蚝油生菜", "清热安神"},
            {"京酱肉丝", "补肾养血"}, {"黄焖鸡", "温中益气，补精填髓"}, {"啤酒鸭", "滋阴养胃"},
            {"虾仁炒蛋", "补肾壮阳，补钙"}, {"家常豆腐", "益气宽中，生津润燥"}});
        addFoods(f, "1", "SP02", "SP02", {{"冬瓜排骨汤", "清热利水"}, {"紫菜蛋花汤", "补碘软坚"},
                                          {"番茄牛腩汤", "补中益气"}, {"玉米胡萝卜汤", "明目健脾"}});
        addFoods(f, "1", "SP03", "SP03", {{"小米南瓜粥", "健脾养胃"}, {"皮蛋瘦肉粥", "清热降火"},
                                          {"红豆薏米粥", "祛湿消肿"}});
        addFoods(f, "1", "SP04", "SP04", {{"拍黄瓜", "清热利尿"}, {"凉拌木耳", "补血活血"}, {"皮蛋豆腐", "清热润肺"}});
        addFoods(f, "1", "SP05", "SP05", {{"清炒时蔬", "清热通便"}, {"素炒三丝", "健脾开胃"}});
        addFoods(f, "1", "SP06", "SP06", {{"杂粮馒头", "健脾和胃"}, {"葱油拌面", "补充能量"}, {"扬州炒饭", "补中益气"}});
        addFoods(f, "1", "SP07", "SP07", {{"全麦面包", "润肠通便"}, {"南瓜饼", "补中益气"}});
        addFoods(f, "2", "SC01", "SC01", {
            {"西红柿", "生津止渴<br>健胃消食<br> 凉血平肝"}, {"山药", "健脾补肺<br>益胃补肾"},
            {"菠菜", "养血止血<br>敛阴润燥"}, {"胡萝卜", "健脾消食<br>补肝明目"}, {"黄瓜", "清热利水<br>解毒消肿"},
            {"白菜", "养胃生津<br>除烦解渴"}, {"芹菜", "平肝清热<br>祛风利湿"}, {"西兰花", "补肾填精<br>健脑壮骨"},
            {"茄子", "清热活血<br>消肿止痛"}, {"土豆", "和胃调中<br>健脾益气"}, {"南瓜", "补中益气<br>消炎止痛"},
            {"冬瓜", "清热解毒<br>利水消痰"}, {"苦瓜", "清暑涤热<br>明目解毒"}, {"莲藕", "清热生津<br>凉血散瘀"},
            {"生菜", "清热安神<br>清肝利胆"}, {"油菜", "活血化瘀<br>解毒消肿"}, {"洋葱", "散寒健胃<br>降血脂"},
            {"青椒", "温中散寒<br>开胃消食"}});
        addFoods(f, "2", "SC02", "SC02", {{"苹果", "生津止渴<br>润肺除烦"}, {"香蕉", "清热润肠"}, {"橙子", "开胃理气"}});
        addFoods(f, "2", "SC03", "SC03", {{"鸡胸肉", "温中益气"}, {"牛肉", "补中益气<br>强健筋骨"}});
        addFoods(f, "2", "SC04", "SC04", {{"鲈鱼", "健脾益肾"}, {"虾", "补肾壮阳"}});
        addFoods(f, "2", "SC05", "SC05", {{"鸡蛋", "滋阴润燥<br>养血安胎"}, {"牛奶", "补虚损<br>益肺胃"}});
        addFoods(f, "2", "SC06", "SC06", {{"小米", "健脾和胃"}, {"燕麦", "益脾养心"}, {"红豆", "利水消肿"}});
        addFoods(f, "2", "SC08", "SC08", {{"豆腐", "益气宽中"}, {"豆浆", "补虚润燥"}});
        return f;
    }();
    return all;
}

const Food* foodNumbered(const std::string& SWBH) {
    for (const Food& f : foods())
        if (f.SWBH == SWBH) return &f;
    return nullptr;
}

std::string hostOf(const Request& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

std::string pictureOf(const Request& r, const std::string& name) { return hostOf(r) + kPictures + name + ".png"; }

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }


std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, "成功") + inner);
}


std::string foodRecord(const Request& r, const Food& f, bool withKind) {
    return "<YYCF_SWXX><SWBH>" + f.SWBH + "</SWBH><MC>" + esc(f.MC) + "</MC><TBLJ>" + pictureOf(r, "food-" + f.SWBH) +
           "</TBLJ><GX>" + esc(f.GX) + "</GX>" + (withKind ? "<FLDH>" + f.FLDH + "</FLDH>" : "") + "</YYCF_SWXX>";
}

std::string categories(const Request& r) {
    const std::string kind = element(r, "FLDH").value_or("");
    const auto& list = kind == "1" ? kRecipeCategories : kind == "2" ? kMaterialCategories : std::vector<Category>{};
    std::string rows;
    for (const Category& c : list) {
        const auto count = std::count_if(foods().begin(), foods().end(), [&](const Food& f) { return f.FLBH == c.FLBH; });
        rows += "<YYCF_FLXX><FLBH>" + std::string(c.FLBH) + "</FLBH><FLMC>" + c.FLMC + "</FLMC><JLS>" +
                std::to_string(count) + "</JLS>";
        if (kind == "1") rows += "<TPLJ>" + pictureOf(r, std::string("banner-") + c.FLBH) + "</TPLJ><JJ>" + c.JJ + "</JJ>";
        rows += "</YYCF_FLXX>";
    }
    return result("GetFLDetailList", "<FLXXList>" + rows + "</FLXXList>");
}

std::string foodPage(const Request& r) {
    const auto plain = searchString(r, ConfigKey::kCipherDietSWXXList);
    const auto params = plain ? pf::Json::parse(*plain) : std::nullopt;
    std::string rows;
    if (params) {
        const std::string FLBH = params->text("FLBH").value_or("");
        const std::size_t page = static_cast<std::size_t>(std::max<std::int64_t>(
            1, params->get("PageIndex") ? params->get("PageIndex")->intValue() : 1));
        std::size_t at = 0;
        for (const Food& f : foods()) {
            if (f.FLBH != FLBH) continue;
            if (at >= (page - 1) * kPage && at < page * kPage) rows += foodRecord(r, f, true);
            ++at;
        }
    }
    return result("GetSWXXList", "<SWXXList>" + rows + "</SWXXList>");
}

// The demo member's meals of a day: which foods each meal of the day holds.
std::string dayRecords(const Request& r) {
    std::string rows;
    const std::string member = element(r, "HYBH").value_or("");
    const auto day = pf::DateFormatter::parseDate(element(r, "Date").value_or(""), "yyyy-MM-dd");
    const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
    const auto midnight = pf::DateFormatter::parseDate(today, "yyyy-MM-dd");
    if (member == ops::kAccount && day && midnight) {
        const long daysAgo = std::lround((midnight->timeIntervalSince1970() - day->timeIntervalSince1970()) / 86400.0);
        // By day (0 today ... 6 six days ago): meals as CB and food numbers.
        static const std::vector<std::vector<std::pair<int, std::vector<const char*>>>> kWeek = {
            {{1, {"SP0301", "SC0501"}}, {2, {"SP0101", "SP0102", "SP0601"}}, {4, {"SC0201"}}, {3, {"SP0201", "SP0108"}}},
            {{1, {"SP0302", "SC0502"}}, {2, {"SP0103", "SP0110"}}, {3, {"SP0204", "SP0118"}}},
            {{1, {"SP0601", "SC0501"}}, {3, {"SP0104", "SP0113", "SC0104"}}},
            {},
            {{1, {"SP0303"}}, {2, {"SP0112", "SP0114"}}, {4, {"SC0202", "SC0203"}}},
            {{2, {"SP0105", "SP0119", "SP0603"}}, {3, {"SP0202", "SP0401"}}},
            {{1, {"SC0601", "SC0501"}}, {2, {"SP0123", "SP0115"}}, {4, {"SC0201"}}, {3, {"SP0302", "SP0402"}}},
        };
        std::vector<std::pair<int, std::vector<std::string>>> meals;
        if (daysAgo >= 0 && daysAgo < static_cast<long>(kWeek.size()))
            for (const auto& [cb, numbers] : kWeek[static_cast<std::size_t>(daysAgo)])
                meals.emplace_back(cb, std::vector<std::string>(numbers.begin(), numbers.end()));
        // What the member recorded on the detail pages during this run joins its meal.
        for (const auto& [cb, number] : diet_detail_demo::recordedMeals(member, element(r, "Date").value_or(""))) {
            auto meal = std::find_if(meals.begin(), meals.end(), [cb = cb](const auto& m) { return m.first == cb; });
            if (meal == meals.end()) meal = meals.insert(meals.end(), {cb, {}});
            meal->second.push_back(number);
        }
        for (const auto& [cb, numbers] : meals) {
            std::string meal;
            for (const std::string& n : numbers)
                if (const Food* f = foodNumbered(n)) meal += foodRecord(r, *f, true);
            rows += "<YYCF_SYJL><CB>" + std::to_string(cb) + "</CB><SWXXList>" + meal + "</SWXXList></YYCF_SYJL>";
        }
    }
    return result("GetSYJLList", "<SYJLList>" + rows + "</SYJLList>");
}

std::string shareLink(const Request& r) {
    const std::string type = element(r, "type").value_or("");
    const std::string date = element(r, "Date").value_or("");
    std::string title = "悠衡家园 · 健康饮食", text = "和我一起吃得更健康", picture = "share-day";
    if (type == "JLShare") {
        title = "我的饮食记录";
        text = "我在悠衡家园记下了" + date + "的一日三餐，一起来健康饮食吧";
    } else if (const Food* f = foodNumbered(element(r, "SWBH").value_or(""))) {
        title = f->MC;
        text = "推荐一道健康美食：" + f->MC;
        picture = "food-" + f->SWBH;
    }
    const std::string url = hostOf(r) + "/demo/diet-share/" + (date.empty() ? "food" : date);
    return ops::soap("Share", "<BT>" + esc(title) + "</BT><NR>" + esc(text) + "</NR><url>" + esc(url) + "</url><TPLJ>" +
                                  pictureOf(r, picture) + "</TPLJ>" + ops::status(0, "成功"));
}

// A tinted plate with the dish's name (a banner: a tinted band with the category's name).
std::optional<Answer> picture(const Request& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    std::string name = r.path.substr(at + std::string(kPictures).size());
    if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
    std::string label = "悠衡家园", intro;
    bool banner = false;
    if (name.starts_with("food-")) {
        if (const Food* f = foodNumbered(name.substr(5))) label = f->MC;
    } else if (name.starts_with("banner-")) {
        banner = true;
        for (const Category& c : kRecipeCategories)
            if (name.substr(7) == c.FLBH) label = c.FLMC, intro = c.JJ;
    } else if (name == "share-day") {
        label = "我的饮食记录";
    }
    const auto digest = pf::Crypto::md5(label);
    // Banners take one of a few strong colours, plates a soft tint of their own.
    static const pf::Color kBannerColours[] = {pf::Color::rgb(59, 165, 92), pf::Color::rgb(244, 132, 95),
                                               pf::Color::rgb(36, 150, 216), pf::Color::rgb(126, 87, 194)};
    const pf::Color tint = banner ? kBannerColours[digest[0] % 4]
                                  : pf::Color::rgb(150 + digest[0] % 90, 150 + digest[1] % 90, 120 + digest[2] % 90);
    const pf::Size size = banner ? pf::Size{320, 128} : pf::Size{100, 100};
    pf::ImageContext image(size, true, 2);
    auto& ctx = image.context();
    if (banner) {
        ctx.setFillColor(tint);
        ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
        ctx.setFillColor(pf::Color::rgb(255, 255, 255, 0.35));
        ctx.fillEllipse(pf::Rect(210, 14, 100, 100));
        // The name, then the introduction wrapped beside the disc.
        ctx.drawText(label, pf::Rect(16, 28, 186, 24), pf::Font::boldSystemFont(17), pf::Color::whiteColor());
        ctx.drawText(intro, pf::Rect(16, 58, 186, 54), pf::Font::systemFont(13), pf::Color::whiteColor());
    } else {
        ctx.setFillColor(tint);
        ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
        ctx.setFillColor(pf::Color::whiteColor());
        ctx.fillEllipse(pf::Rect(10, 10, 80, 80));
        ctx.setFillColor(pf::Color::rgb(245, 240, 230));
        ctx.fillEllipse(pf::Rect(22, 22, 56, 56));
        ctx.drawText(label, pf::Rect(14, 40, 72, 20), pf::Font::boldSystemFont(label.size() > 9 ? 11 : 14),
                     pf::Color::rgb(90, 70, 50), pf::TextAlignment::Center);
    }
    auto png = image.image()->pngData();
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

}  // namespace

std::optional<std::string> element(const Request& r, const std::string& name) {
    const std::string body = r.bodyText();
    const auto open = body.find("<" + name + ">");
    if (open == std::string::npos) return std::nullopt;
    const auto start = open + name.size() + 2;
    const auto close = body.find("</" + name + ">", start);
    if (close == std::string::npos) return std::nullopt;
    return body.substr(start, close - start);
}

Answer xml(std::string body) { return Answer{200, "text/xml; charset=utf-8", std::move(body), {}, 0}; }

std::optional<std::string> searchString(const Request& r, const std::string& keyNameSetting) {
    const auto text = element(r, "SearchString");
    if (!text) return std::nullopt;
    const auto bytes = pf::Crypto::base64Decode(*text);
    if (!bytes) return std::nullopt;
    const auto plain =
        NSData_Encryption::AES256DecryptWithKey(*bytes, MyMD5::md5(Configuration::shared().string(keyNameSetting)));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::optional<DemoFood> demoFood(const std::string& SWBH) {
    if (const Food* f = foodNumbered(SWBH)) return DemoFood{f->SWBH, f->MC, f->GX, f->FLDH};
    return std::nullopt;
}

std::string foodPicture(const Request& r, const std::string& SWBH) { return pictureOf(r, "food-" + SWBH); }

std::vector<DemoFood> demoMaterials() {
    std::vector<DemoFood> out;
    for (const Food& f : foods())
        if (f.FLDH == "2") out.push_back({f.SWBH, f.MC, f.GX, f.FLDH});
    return out;
}

std::optional<Answer> answer(const Request& r) {
    if (auto p = picture(r)) return p;
    if (auto detail = diet_detail_demo::answer(r)) return detail;
    const auto action = r.header("SOAPAction");
    if (!action || r.path.find("YYCF_SWCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    auto is = [&](const char* name) { return method == name; };
    if (is("GetFLDetailList")) return xml(categories(r));
    if (is("GetSWXXList")) return xml(foodPage(r));
    if (is("GetSYJLList")) return xml(dayRecords(r));
    if (is("Share")) return xml(shareLink(r));
    return std::nullopt;
}

}  // namespace diet_demo
