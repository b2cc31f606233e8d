#include "tools/DietDetailDemoReplies.h"

#include <map>
#include <mutex>
#include <set>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "platform/core/TestResets.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DietDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace diet_detail_demo {

namespace {

namespace ops = operator_replies;
using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

constexpr const char* kStep = "12463457sdfgerwy";

struct RunState {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> collected;  // member, food number
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, std::string>>> meals;  // member, day
};

RunState& state() {
    static RunState s;
    return s;
}

// Each test starts from a demo member who has collected and recorded nothing.
[[maybe_unused]] const bool kDemoReset = pf::TestResets::add([] { reset(); });

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }

using diet_demo::element;
using diet_demo::xml;

std::string field(const std::string& name, const std::string& value) { return "<" + name + ">" + esc(value) + "</" + name + ">"; }

bool isCollected(const std::string& member, const std::string& SWBH) {
    std::lock_guard lock(state().mutex);
    return state().collected.count({member, SWBH}) > 0;
}

// The number and member of a detail request, read from its enciphered parameter text.
std::pair<std::string, std::string> detailParams(const Request& r, const char* keySetting, const char* numberKey) {
    const auto plain = diet_demo::searchString(r, keySetting);
    const auto params = plain ? pf::Json::parse(*plain) : std::nullopt;
    if (!params) return {};
    return {params->text(numberKey).value_or(""), params->text("HYBH").value_or("")};
}

std::string materialRecord(const Request& r, const diet_demo::DemoFood& f) {
    return "<YYCF_SWXX>" + field("SWBH", f.SWBH) + field("MC", f.MC) + "<TBLJ>" + diet_demo::foodPicture(r, f.SWBH) +
           "</TBLJ>" + field("GX", f.GX) + field("FLDH", "2") + "</YYCF_SWXX>";
}

std::optional<diet_demo::DemoFood> materialNamed(const std::string& MC) {
    for (const auto& m : diet_demo::demoMaterials())
        if (m.MC == MC) return m;
    return std::nullopt;
}

// ---- recipes ----

std::string recipeDetail(const Request& r) {
    const auto [SPBH, member] = detailParams(r, ConfigKey::kCipherDietSPXXDetail, "SPBH");
    const auto food = diet_demo::demoFood(SPBH);
    if (!food || food->FLDH != "1")
        return ops::soap("GetSPXXDetail", ops::status(1, "没有找到该食谱"));
    std::string LB = "家常菜 · 健康食谱", CYZF, ZZTS, KW, YYJX, YL, FL;
    std::vector<std::string> materials;
    if (food->MC == "番茄炒蛋") {
        LB = "家常菜 · 快手菜 · 10分钟 · 简单";
        CYZF = std::string("西红柿洗净切成小块，鸡蛋打入碗中，加少许盐搅匀。") + kStep +
               "锅中放油烧至七成热，倒入蛋液，待底部凝固后轻轻推散，炒至八成熟盛出备用。" + kStep +
               "锅中留底油，放入西红柿中火翻炒，炒出汤汁后加一小勺白糖。" + kStep +
               "倒入炒好的鸡蛋翻炒均匀，加盐调味，撒上葱花即可出锅。";
        ZZTS = "西红柿先用开水烫一下去皮，口感更细腻；鸡蛋不要炒得太老。";
        KW = "酸甜适口，鸡蛋滑嫩，西红柿汤汁浓郁，拌饭特别香。";
        YYJX = "西红柿富含番茄红素、维生素C和膳食纤维，鸡蛋提供优质蛋白质和卵磷脂，两者搭配营养均衡，"
               "适合全家老少食用。";
        YL = "鸡蛋3个、西红柿2个";
        FL = "葱、盐、白糖";
        materials = {"西红柿", "鸡蛋"};
    } else {
        CYZF = "将" + food->MC + "所需食材洗净，切配备用。" + kStep + "按口味调好酱汁，锅中放油烧热后下主料翻炒。" +
               kStep + "加入配料和酱汁，翻炒均匀后出锅装盘。";
        YYJX = food->MC + "：" + food->GX + "。荤素搭配，少油少盐，适合日常食用。";
        YL = "主料适量";
        FL = "葱、姜、盐、生抽";
        if (food->MC != "清蒸鲈鱼") {
            ZZTS = "火候要适中，调味宜清淡。";
            KW = "咸鲜适口，家常味道。";
        } else {
            YL = "鲈鱼1条";
            FL = "葱、姜、蒸鱼豉油";
            materials = {"鲈鱼", "葱"};
        }
        // Two to four materials of the catalogue, the same for a recipe every time.
        const auto all = diet_demo::demoMaterials();
        std::size_t seed = 0;
        for (unsigned char c : food->SWBH) seed = seed * 31 + c;
        const std::size_t count = 2 + seed % 3;
        for (std::size_t i = 0; materials.size() < count && i < all.size(); ++i)
            materials.push_back(all[(seed + i * 7) % all.size()].MC);
    }
    std::string records;
    for (const std::string& name : materials)
        if (auto m = materialNamed(name)) records += materialRecord(r, *m);
    std::string model = field("SWBH", food->SWBH) + field("MC", food->MC) + field("LB", LB) + field("GX", food->GX) +
                        "<TX>" + diet_demo::foodPicture(r, food->SWBH) + "</TX>" +
                        field("SFSC", isCollected(member, food->SWBH) ? "true" : "false") + field("CYZF", CYZF) +
                        field("YYJX", YYJX) + field("YL", YL) + field("FL", FL);
    if (!ZZTS.empty()) model += field("ZZTS", ZZTS);
    if (!KW.empty()) model += field("KW", KW);
    return ops::soap("GetSPXXDetail", ops::status(0, "成功") + "<SPXXModel>" + model + "</SPXXModel><SCXXList>" +
                                          records + "</SCXXList>");
}

// ---- food materials ----

struct MaterialTexts {
    const char *BM, *SYRQ2, *JJRQ, *YLJS, *YYFX, *SLZY, *SYZD, *SCWH, *SWXK, *WXTS;
};

const std::map<std::string, MaterialTexts>& materialTexts() {
    static const std::map<std::string, MaterialTexts> texts = {
        {"西红柿",
         {"番茄", "一般人群均可食用。<br>尤其适合热性病发热、口渴、食欲不振者<br> 以及高血压、高血脂患者。",
          "急性肠炎、菌痢及溃疡活动期患者不宜多吃；<br>空腹时不宜大量生吃。",
          "西红柿又名番茄，原产南美洲，<br>果实营养丰富，既可生食又可烹调，<br> 是餐桌上最常见的蔬果之一。",
          "每100克西红柿约含热量19千卡。<br>富含番茄红素、胡萝卜素、维生素C和钾，<br> 番茄红素具有较强的抗氧化作用。",
          "生津止渴、健胃消食、凉血平肝。<br>对口渴、食欲不振有一定调理作用。",
          "生吃宜选成熟果实；<br>炒制时加少量油脂，有助于番茄红素吸收。<br> 未成熟的青西红柿不宜食用。",
          "西红柿明代传入我国，最初作为观赏植物，<br>后逐渐成为家家户户常吃的蔬菜。",
          "不宜与黄瓜同炒；<br>服用肝素、双香豆素等抗凝药物时不宜大量食用。",
          "挑选时以果形周正、颜色鲜红、<br>手感略硬者为佳。"}},
        {"菠菜",
         {nullptr, nullptr, nullptr, "菠菜又名波斯菜，茎叶柔软滑嫩，<br>一年四季都可以吃到。",
          "富含胡萝卜素、维生素C、钙、铁和叶酸。<br> 草酸含量较高。", "养血止血、敛阴润燥。",
          "烹调前先用开水焯一下，<br>可以去除大部分草酸。", "菠菜唐代由尼泊尔传入我国。",
          "不宜与豆腐同煮过久。", "焯水时间不宜过长，以免营养流失。"}},
    };
    return texts;
}

std::string materialDetail(const Request& r) {
    const auto [SCBH, member] = detailParams(r, ConfigKey::kCipherDietSCXXDetail, "SCBH");
    const auto food = diet_demo::demoFood(SCBH);
    if (!food || food->FLDH != "2") return ops::soap("GetSCXXDetail", ops::status(1, "没有找到该食材"));
    std::string record = field("SWBH", food->SWBH) + field("MC", food->MC) + "<TP>" +
                         diet_demo::foodPicture(r, food->SWBH) + "</TP>" +
                         field("SFSC", isCollected(member, food->SWBH) ? "true" : "false");
    const auto known = materialTexts().find(food->MC);
    auto add = [&](const char* key, const char* text) {
        if (text) record += field(key, text);
    };
    if (known != materialTexts().end()) {
        const MaterialTexts& t = known->second;
        add("BM", t.BM);
        add("SYRQ2", t.SYRQ2);
        add("JJRQ", t.JJRQ);
        add("YLJS", t.YLJS);
        add("YYFX", t.YYFX);
        add("SLZY", t.SLZY);
        add("SYZD", t.SYZD);
        add("SCWH", t.SCWH);
        add("SWXK", t.SWXK);
        add("WXTS", t.WXTS);
    } else {
        record += field("SYRQ2", "一般人群均可食用。") + field("JJRQ", "对" + food->MC + "过敏者忌食。") +
                  field("YLJS", food->MC + "是常见的家常食材。") + field("YYFX", food->GX) + field("SLZY", food->GX) +
                  field("SYZD", "适量食用，搭配多样。") + field("WXTS", "选购时以新鲜为佳。");
    }
    return ops::soap("GetSCXXDetail", ops::status(0, "成功") + "<SCXX>" + record + "</SCXX>");
}

// ---- collecting and meals ----

std::string collect(const Request& r) {
    const std::string member = element(r, "HYBH").value_or("");
    const std::string SWBH = element(r, "SWBH").value_or("");
    const bool remove = element(r, "SFSC") == "true";
    {
        std::lock_guard lock(state().mutex);
        if (remove)
            state().collected.erase({member, SWBH});
        else
            state().collected.insert({member, SWBH});
    }
    return ops::soap("OperateSWSC", ops::status(0, remove ? "取消收藏成功" : "收藏成功"));
}

std::string recordMeal(const Request& r) {
    const std::string member = element(r, "HYBH").value_or("");
    const std::string day = element(r, "SYRQ").value_or("");
    const int CB = std::atoi(element(r, "CB").value_or("0").c_str());
    const std::string SWBH = element(r, "SWBH").value_or("");
    if (CB < 1 || CB > 4 || !diet_demo::demoFood(SWBH)) return ops::soap("OperateSYJL", ops::status(1, "保存失败"));
    {
        std::lock_guard lock(state().mutex);
        state().meals[{member, day}].emplace_back(CB, SWBH);
    }
    return ops::soap("OperateSYJL", ops::status(0, "保存成功"));
}

}  // namespace

std::optional<Answer> answer(const Request& r) {
    if (!r.header("SOAPAction") || r.path.find("YYCF_SWCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    if (method == "GetSPXXDetail") return xml(recipeDetail(r));
    if (method == "GetSCXXDetail") return xml(materialDetail(r));
    if (method == "OperateSWSC") return xml(collect(r));
    if (method == "OperateSYJL") return xml(recordMeal(r));
    return std::nullopt;
}

std::vector<std::pair<int, std::string>> recordedMeals(const std::string& member, const std::string& day) {
    std::lock_guard lock(state().mutex);
    const auto found = state().meals.find({member, day});
    return found == state().meals.end() ? std::vector<std::pair<int, std::string>>{} : found->second;
}

void reset() {
    std::lock_guard lock(state().mutex);
    state().collected.clear();
    state().meals.clear();
}

}  // namespace diet_detail_demo

namespace diet_detail_demo {
std::vector<std::string> collectedFoods(const std::string& member) {
    std::lock_guard lock(state().mutex);
    std::vector<std::string> out;
    for (const auto& [who, SWBH] : state().collected)
        if (who == member) out.push_back(SWBH);
    return out;
}
}  // namespace diet_detail_demo
