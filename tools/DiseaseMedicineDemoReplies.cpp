#include "tools/DiseaseMedicineDemoReplies.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/EncyclopediaDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace disease_medicine_demo {
namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

constexpr const char* kUpdateTime = "2016-06-01 08:00:00";
constexpr const char* kPictures = "/demo/baike-pictures/";
constexpr int kPageSize = 20;

// ---- diseases ----

// The diseases and medicines come from the catalogue's part "disease-medicine".
const pf::Value& data() { return demo_data::part("disease-medicine"); }

struct DiseaseCategory {
    std::string number, name;
    std::string departments;  // 科室, "|" between names
    std::vector<std::string> diseases;
    std::vector<std::string> symptoms;  // what its diseases show, a few picked per disease
};

const std::vector<DiseaseCategory>& diseaseCategories() {
    static const std::vector<DiseaseCategory> all = [] {
        std::vector<DiseaseCategory> out;
        for (const pf::Value& c : demo_data::list(data(), "diseaseCategories"))
            out.push_back({demo_data::text(c, "number"), demo_data::text(c, "name"), demo_data::text(c, "departments"),
                           demo_data::texts(c, "diseases"), demo_data::texts(c, "symptoms")});
        return out;
    }();
    return all;
}

// The disease in no category: its name, the category it names, its field, departments and symptoms.
std::string strayText(const char* key) { return demo_data::text(demo_data::member(data(), "strayDisease"), key); }

struct Disease {
    std::string number, name;
    std::string category;  // empty: in no category
    const DiseaseCategory* home = nullptr;
};

const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = [] {
        std::vector<Disease> out;
        for (const DiseaseCategory& c : diseaseCategories())
            for (const std::string& name : c.diseases)
                out.push_back({"JB" + std::to_string(1001 + out.size()), name, c.number, &c});
        // A disease the service lists under a category it does not send.
        out.push_back({"JB" + std::to_string(1001 + out.size()), strayText("name"), strayText("category"), nullptr});
        return out;
    }();
    return all;
}


// ---- medicines ----

struct MedicineCategory {
    std::string number;  // sub-category
    std::string name;
    std::string top;     // top category
    bool western;
    int products;        // products listed in the sub-category
    std::vector<std::string> bases;
    std::vector<std::string> forms;
};

const std::vector<MedicineCategory>& medicineCategories() {
    static const std::vector<MedicineCategory> all = [] {
        std::vector<MedicineCategory> out;
        const pf::Value* forms = data().get("medicineForms");
        for (const pf::Value& c : demo_data::list(data(), "medicineCategories")) {
            const pf::Value* western = c.get("western");
            out.push_back({demo_data::text(c, "number"), demo_data::text(c, "name"), demo_data::text(c, "top"),
                           western && western->boolValue(), int(c.get("products") ? c.get("products")->intValue() : 0),
                           demo_data::texts(c, "bases"),
                           forms ? demo_data::texts(*forms, demo_data::text(c, "forms").c_str()) : std::vector<std::string>{}});
        }
        return out;
    }();
    return all;
}

struct Medicine {
    std::string number, name;
    const MedicineCategory* category;
};

const std::vector<Medicine>& medicines() {
    static const std::vector<Medicine> all = [] {
        std::vector<Medicine> out;
        for (const MedicineCategory& c : medicineCategories())
            for (const std::string& base : c.bases)
                for (const std::string& form : c.forms)
                    out.push_back({"YP" + std::to_string(10001 + out.size()), base + form, &c});
        return out;
    }();
    return all;
}

// Makers of the demo products (invented names).
const std::vector<std::string>& makers() {
    static const std::vector<std::string> all = demo_data::texts(data(), "makers");
    return all;
}
// A pack that suits the form the name ends in.
std::string packOf(const std::string& name, unsigned h) {
    const auto endsWith = [&](const char* form) {
        const std::string f(form);
        return name.size() >= f.size() && name.compare(name.size() - f.size(), f.size(), f) == 0;
    };
    if (endsWith("胶囊")) return h % 2 ? "0.25g*24粒" : "0.3g*36粒";
    if (endsWith("片")) return h % 2 ? "0.1g*12片*2板" : "20片/瓶";
    if (endsWith("颗粒") || endsWith("冲剂") || endsWith("干混悬剂") || endsWith("袋泡茶")) return "10g*10袋";
    if (endsWith("丸")) return "6g*9袋";
    if (endsWith("注射液")) return "2ml*5支";
    return "10ml*6支";
}

struct Product {
    std::string number, name, maker, pack;
    const MedicineCategory* category;
    bool otc, base, western, insured, picture;
};

unsigned mix(unsigned v) {
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return v ^ (v >> 15);
}

// The product `index` of a medicine (its n-th maker).
Product productOf(const Medicine& m, std::size_t medicineIndex, int index) {
    const unsigned h = mix(unsigned(medicineIndex * 7 + std::size_t(index) * 131 + 17));
    Product p;
    p.number = m.number + "-" + std::to_string(index + 1);
    p.name = m.name;
    p.maker = makers()[(medicineIndex + std::size_t(index) * 3) % makers().size()];
    p.pack = packOf(m.name, h);
    p.category = m.category;
    p.otc = h % 3 != 0;
    p.base = (h >> 3) % 4 == 0;
    p.western = m.category->western ? (h >> 5) % 9 != 0 : (h >> 5) % 11 == 0;
    p.insured = (h >> 7) % 2 == 0;
    p.picture = h % 10 != 7;
    return p;
}

// The products of a sub-category: its medicines in turn, one maker each, then a second
// maker each, until the sub-category's count.
std::vector<Product> productsOfCategory(const std::string& number) {
    std::vector<Product> out;
    const auto& all = medicines();
    for (const MedicineCategory& c : medicineCategories()) {
        if (number != c.number) continue;
        std::vector<std::size_t> own;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].category == &c) own.push_back(i);
        for (int round = 0; int(out.size()) < c.products && !own.empty(); ++round)
            for (std::size_t k = 0; k < own.size() && int(out.size()) < c.products; k += std::size_t(c.forms.size()) / 2)
                out.push_back(productOf(all[own[k]], own[k], round));
    }
    return out;
}

// The products of a name: one to three makers.
std::vector<Product> productsNamed(const std::string& name) {
    const auto& all = medicines();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name != name) continue;
        std::vector<Product> out;
        for (int k = 0; k < int(1 + mix(unsigned(i)) % 3); ++k) out.push_back(productOf(all[i], i, k));
        return out;
    }
    return {};
}

std::optional<Product> productNumbered(const std::string& number) {
    const auto dash = number.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto& all = medicines();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].number == number.substr(0, dash)) {
            try {
                return productOf(all[i], i, std::stoi(number.substr(dash + 1)) - 1);
            } catch (...) {
                return std::nullopt;
            }
        }
    return std::nullopt;
}

// ---- replies ----

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }
std::string field(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + esc(value) + "</" + name + ">";
}
std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, "成功") + inner);
}
std::string hostOf(const Request& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

std::string textParam(const pf::Value& params, const char* name) {
    const pf::Value* v = params.get(name);
    if (!v) return "";
    if (const std::string* s = v->string()) return *s;
    return v->isNumber() ? std::to_string(v->intValue()) : "";
}

int pageParam(const pf::Value& params) {
    try {
        return std::max(1, std::stoi(textParam(params, "PageIndex")));
    } catch (...) {
        return 1;
    }
}

std::string diseaseList(const Request& r) {
    if (!textParam(paramsOf(r, "GetJBBKList"), "GXSJ").empty())
        return result("GetJBBKList", field("GXSJ", kUpdateTime));
    std::string rows;
    for (const Disease& d : diseases()) {
        const auto p = encyclopedia_demo::pinyinOf(d.name);
        rows += "<BK_JBXX>" + field("JBBH", d.number) + field("JBMC", d.name) + field("JP", p.JP) + field("QP", p.QP) +
                field("JBFLBH", d.category) + "</BK_JBXX>";
    }
    std::string categories;
    for (const DiseaseCategory& c : diseaseCategories())
        categories += "<BK_JBFL>" + field("JBFLBH", c.number) + field("JBFLMC", c.name) +
                      field("TBLJ", hostOf(r) + kPictures + "category-" + c.number + ".png") + "</BK_JBFL>";
    return result("GetJBBKList", field("GXSJ", kUpdateTime) + "<JBXXList>" + rows + "</JBXXList><JBFLList>" +
                                     categories + "</JBFLList>");
}

std::string joinedSymptoms(const Disease& d, std::size_t index) {
    if (!d.home || d.home->symptoms.empty()) return strayText("symptoms");
    std::string out;
    const auto& s = d.home->symptoms;
    for (std::size_t k = 0; k < 3; ++k) out += (k ? "|" : "") + s[(index + k * 3) % s.size()];
    return out;
}

std::string diseaseDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = textParam(paramsOf(r, "GetJBXXModel"), "JBXXBH");
    const auto& all = diseases();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Disease& d = all[i];
        if (d.number != number) continue;
        const std::string n = d.name;
        const std::string where = d.home ? d.home->name : strayText("field");
        const std::string symptoms = joinedSymptoms(d, i);
        std::string record = field("JBBH", d.number) + field("JBMC", n) +
                             field("KS", d.home ? d.home->departments : strayText("departments")) + field("ZZ", symptoms);
        record += field("GS", "<p>" + n + "是" + where + "中较为常见的一种，多数患者经过规范治疗和生活方式调整可以得到良好控制。</p>"
                              "<p>早发现、早诊断、早治疗是改善预后的关键。</p>");
        record += field("BY", i % 9 == 4 ? "(null)"
                                          : "<p>" + n + "的发生与遗传、年龄、环境和生活习惯等多种因素有关。</p>"
                                            "<p>长期熬夜、饮食不规律、缺乏运动和精神紧张都可能诱发或加重病情。</p>");
        record += field("ZL", "<p>治疗以控制症状、去除诱因、预防并发症为原则。</p><p>请在医生指导下用药，不要自行增减剂量或停药。</p>");
        record += field("JC", "<p>常用检查包括血常规、生化检查及相关影像学检查，医生会根据病情选择。</p>");
        record += field("YF", "<p>保持规律作息，均衡饮食，适量运动，戒烟限酒。</p><p>定期体检，及时发现异常指标。</p>");
        record += field("ZDJB", i % 7 == 2 ? "" : "<p>需与症状相似的其他疾病相鉴别，必要时做进一步检查。</p>");
        record += field("BFZ", i % 5 == 3 ? "(null)" : "<p>病情控制不佳时可能出现相关脏器损害，应遵医嘱定期复查。</p>");
        record += field("IsSC", isCollected("1", d.number) ? "1" : "0");
        return result("GetJBXXModel", "<JBXXModel>" + record + "</JBXXModel>");
    }
    return result("GetJBXXModel", "");
}

std::string medicineList(const Request& r) {
    if (!textParam(paramsOf(r, "GetYPBKList"), "GXSJ").empty())
        return result("GetYPBKList", field("GXSJ", kUpdateTime));
    std::string rows;
    for (const Medicine& m : medicines()) {
        const auto p = encyclopedia_demo::pinyinOf(m.name);
        rows += "<BK_YPXXX>" + field("YPBH", m.number) + field("YPMC", m.name) + field("JP", p.JP) + field("QP", p.QP) +
                field("YPXXFLBH", m.category->number) + "</BK_YPXXX>";
    }
    return result("GetYPBKList", field("GXSJ", kUpdateTime) + "<YPXXList>" + rows + "</YPXXList>");
}

std::string medicineCategoryTree() {
    std::string out;
    for (const pf::Value& top : demo_data::list(data(), "medicineTops")) {
        const std::string number = demo_data::text(top, "number"), name = demo_data::text(top, "name");
        std::string subs;
        for (const MedicineCategory& c : medicineCategories())
            if (c.top == number)
                subs += "<BK_YPXXFL>" + field("YPXXFLBH", c.number) + field("YPXXFLMC", c.name) + field("YPFLBH", number) +
                        "</BK_YPXXFL>";
        out += "<BK_YPFL>" + field("YPFLBH", number) + field("YPFLMC", name) +
               (subs.empty() ? "" : "<YPXXFLList>" + subs + "</YPXXFLList>") + "</BK_YPFL>";
    }
    return result("GetYPXXFLList", "<YPFLList>" + out + "</YPFLList>");
}

std::string productRow(const Request& r, const Product& p) {
    return "<BK_YPXXInfo>" + field("YPBH", p.number) + field("YPMC", p.name) + field("GSMC", p.maker) +
           (p.picture ? field("TPLJ", hostOf(r) + kPictures + "product-" + p.number + ".png") : "") +
           field("OTC", p.otc ? "1" : "0") + field("SFJY", p.base ? "1" : "0") + field("XY", p.western ? "1" : "0") +
           field("YB", p.insured ? "1" : "0") + "</BK_YPXXInfo>";
}

std::string productPage(const Request& r, const std::string& method, const std::vector<Product>& all, int page) {
    std::string rows;
    for (const Product& p : demo_data::pageOf(all, page, kPageSize)) rows += productRow(r, p);
    return result(method, rows.empty() ? "" : "<YPXXInfoList>" + rows + "</YPXXInfoList>");
}

std::string productDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = textParam(paramsOf(r, "GetYPXXModel"), "YPXXBH");
    const auto found = productNumbered(number);
    if (!found) return result("GetYPXXModel", "");
    const Product& p = *found;
    const std::string n = p.name;
    const unsigned h = mix(unsigned(std::hash<std::string>{}(number)));
    const std::string use = p.category->name;
    std::string record = field("YPBH", p.number) + field("YPMC", n) + field("GC", p.pack) +
                         field("OTC", p.otc ? "1" : "0") + field("SFJY", p.base ? "1" : "0") +
                         field("XY", p.western ? "1" : "0") + field("YB", p.insured ? "1" : "0");
    if (p.picture) record += field("TPLJ", hostOf(r) + kPictures + "product-" + p.number + ".png");
    record += field("CF", h % 6 == 1 ? "(null)" : "<p>本品主要成分为" + n + "，辅料为淀粉、糊精等。</p>");
    record += field("ZS", "<p>用于" + use + "相关病症的治疗，具体请遵医嘱。</p>");
    record += field("YL", "<p>口服。成人一次1～2粒（片），一日2～3次，饭后服用。</p><p>儿童用量请咨询医师或药师。</p>");
    record += field("BLFY", "<p>偶见恶心、头晕、皮疹等，停药后可自行消失。</p>");
    record += field("JYSM", "<p>对本品成分过敏者禁用。</p>");
    record += field("JJ", "<p>1．请按说明书或遵医嘱使用。</p><p>2．服药期间忌烟酒及辛辣、生冷、油腻食物。</p>"
                          "<p>3．如症状未缓解，请咨询医师或药师。</p>");
    record += field("YFYY", "<p>孕妇及哺乳期妇女应在医师指导下使用。</p>");
    record += field("LNYY", h % 4 == 2 ? "" : "<p>老年患者肝肾功能减退，应酌情减量。</p>");
    record += field("XHZY", "<p>如与其他药物同时使用可能会发生药物相互作用，详情请咨询医师或药师。</p>");
    if (h % 3 != 0) record += field("YWGL", "<p>过量服用可能引起胃肠道不适，应立即就医。</p>");
    record += field("DLYJ", h % 5 == 0 ? "<null>" : "<p>动物实验未见明显毒性反应。</p>");
    record += field("MS", "<p>本品为" + std::string(p.western ? "白色或类白色" : "棕褐色") + "制剂，气微，味" +
                              (p.western ? "微苦" : "甘、微苦") + "。</p>");
    record += field("ZCFS", "密封，置阴凉干燥处");
    record += field("BZ", "铝塑包装，" + p.pack);
    if (h % 4 != 1) record += field("YXQ", std::to_string(24 + int(h % 2) * 12) + "个月");
    record += field("GYZZ", h % 7 == 3 ? "(null)"
                                       : std::string(p.western ? "国药准字H" : "国药准字Z") + std::to_string(20040000 + h % 90000));
    record += field("GSMC", p.maker);
    record += field("IsSC", isCollected("2", p.number) ? "1" : "0");
    return result("GetYPXXModel", "<YPXXModel>" + record + "</YPXXModel>");
}

// A drawn picture: a product's box carrying its name and maker, or a category's sign.
std::optional<Answer> picture(const Request& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    std::string name = r.path.substr(at + std::string(kPictures).size());
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return std::nullopt;
    name.resize(name.size() - 4);
    std::string title, maker;
    if (name.starts_with("product-")) {
        const auto p = productNumbered(name.substr(8));
        if (!p) return std::nullopt;
        title = p->name;
        maker = p->maker;
    } else if (name.starts_with("category-")) {
        for (const DiseaseCategory& c : diseaseCategories())
            if (name.substr(9) == c.number) title = c.name;
        if (title.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    const auto digest = pf::Crypto::md5(title);
    const pf::Color tint = pf::Color::rgb(60 + digest[0] % 120, 120 + digest[1] % 100, 160 + digest[2] % 90);
    pf::ImageContext image(pf::Size{120, 120}, true, 2);
    auto& ctx = image.context();
    ctx.setFillColor(pf::Color::rgb(250, 250, 250));
    ctx.fillRect(pf::Rect(0, 0, 120, 120));
    // The box: a white front with a coloured band, the name on the band.
    ctx.setFillColor(pf::Color::rgb(225, 228, 232));
    ctx.fillRect(pf::Rect(18, 26, 90, 74));
    ctx.setFillColor(pf::Color::whiteColor());
    ctx.fillRect(pf::Rect(12, 20, 90, 74));
    ctx.setFillColor(tint);
    ctx.fillRect(pf::Rect(12, 36, 90, 30));
    ctx.drawText(title, pf::Rect(14, 38, 86, 26), pf::Font::boldSystemFont(title.size() > 18 ? 9 : 11),
                 pf::Color::whiteColor(), pf::TextAlignment::Center);
    ctx.drawText(maker.empty() ? "悠衡百科" : maker, pf::Rect(14, 72, 86, 16), pf::Font::systemFont(7),
                 pf::Color::rgb(110, 110, 110), pf::TextAlignment::Center);
    auto png = image.image()->pngData();
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

// A server search: the categories whose names hold the keyword or that hold an entry whose
// name does (kind 1), then those entries (kind 2; a medicine as its first maker's product),
// 20 to a page.
std::string serverSearch(const Request& r, const std::string& method) {
    const pf::Value params = paramsOf(r, method);
    const std::string keyword = textParam(params, "Keyword");
    const bool diseasesAsked = method == "GetJBJGList";
    const char* prefix = diseasesAsked ? "JBJG" : "YPJG";
    std::vector<std::array<std::string, 3>> hits;
    const auto holds = [&](const std::string& name) { return !keyword.empty() && name.find(keyword) != std::string::npos; };
    if (diseasesAsked) {
        for (const DiseaseCategory& c : diseaseCategories()) {
            bool any = holds(c.name);
            for (const Disease& d : diseases()) any = any || (d.home == &c && holds(d.name));
            if (any) hits.push_back({"1", c.number, c.name});
        }
        for (const Disease& d : diseases())
            if (holds(d.name)) hits.push_back({"2", d.number, d.name});
    } else {
        const auto& all = medicines();
        for (const MedicineCategory& c : medicineCategories()) {
            bool any = holds(c.name);
            for (const Medicine& m : all) any = any || (m.category == &c && holds(m.name));
            if (any) hits.push_back({"1", c.number, c.name});
        }
        for (std::size_t i = 0; i < all.size(); ++i)
            if (holds(all[i].name)) hits.push_back({"2", productOf(all[i], i, 0).number, all[i].name});
    }
    const int page = pageParam(params);
    std::string rows;
    for (const auto& hit : demo_data::pageOf(hits, page, kPageSize))
        rows += std::string("<BK_") + prefix + ">" + field((std::string(prefix) + "LB").c_str(), hit[0]) +
                field((std::string(prefix) + "BH").c_str(), hit[1]) + field((std::string(prefix) + "MC").c_str(), hit[2]) +
                "</BK_" + prefix + ">";
    const std::string list = std::string(prefix) + "List";
    return result(method, rows.empty() ? "" : "<" + list + ">" + rows + "</" + list + ">");
}

}  // namespace

pf::Value paramsOf(const Request& r, const std::string& method) {
    const std::string body = r.bodyText();
    const auto from = body.find("<SearchString>"), to = body.find("</SearchString>");
    if (from == std::string::npos || to == std::string::npos || to < from) return pf::Value(pf::Dict{});
    const auto bytes = pf::Crypto::base64Decode(body.substr(from + 14, to - from - 14));
    const std::string setting = BaiKeNetworkService::cipherKeySetting(method);
    const Configuration& config = Configuration::shared();
    const auto plain = bytes ? NSData_Encryption::AES256DecryptWithKey(
                                   *bytes, MyMD5::md5(config.has(setting) ? config.string(setting) : method))
                             : std::nullopt;
    auto parsed = plain ? pf::Json::parse(std::string(plain->begin(), plain->end())) : std::nullopt;
    return parsed ? *parsed : pf::Value(pf::Dict{});
}

std::optional<Answer> answer(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    if (auto p = picture(r)) return p;
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    std::string body;
    if (method == "GetJBBKList") body = diseaseList(r);
    else if (method == "GetJBXXModel") body = diseaseDetail(r, isCollected);
    else if (method == "GetYPBKList") body = medicineList(r);
    else if (method == "GetYPXXFLList") body = medicineCategoryTree();
    else if (method == "GetYPXXModel") body = productDetail(r, isCollected);
    else if (method == "GetYPXXList") {
        const pf::Value params = paramsOf(r, method);
        body = productPage(r, method, productsOfCategory(textParam(params, "YPXXFLBH")), pageParam(params));
    } else if (method == "GetYPXXListByYPMC") {
        const pf::Value params = paramsOf(r, method);
        body = productPage(r, method, productsNamed(textParam(params, "YPMC")), pageParam(params));
    } else if (method == "GetJBJGList" || method == "GetYPJGList") {
        body = serverSearch(r, method);
    } else {
        return std::nullopt;
    }
    return Answer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

std::optional<std::string> nameOf(const std::string& type, const std::string& number) {
    if (type == "1")
        for (const Disease& d : diseases())
            if (d.number == number) return d.name;
    if (type == "2")
        if (auto p = productNumbered(number)) return p->name;
    return std::nullopt;
}

}  // namespace disease_medicine_demo
