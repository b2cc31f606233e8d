#include "tools/GeneSearchDemoReplies.h"

#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DiseaseMedicineDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace gene_search_demo {
namespace {

using Request = pf::test::RecordedRequest;

struct Gene {
    const char* gene;
    const char* site;
    const char* role;
};
struct Category {
    const char* number;
    const char* name;
    std::vector<const char*> diseases;
    std::vector<Gene> genes;  // the relation cards of its diseases, three to five picked per disease
    const char* advice;
};

const std::vector<Category>& categories() {
    static const std::vector<Category> all = {
        {"G01", "遗传性肿瘤",
         {"遗传性乳腺癌", "遗传性卵巢癌", "林奇综合征", "家族性腺瘤性息肉病", "遗传性胃癌", "视网膜母细胞瘤", "多发性内分泌腺瘤",
          "遗传性前列腺癌", "遗传性胰腺癌", "利-弗劳梅尼综合征"},
         {{"BRCA1", "rs80357906", "参与修复断裂的DNA双链，帮助维持遗传物质稳定。"},
          {"BRCA2", "rs80359550", "与BRCA1共同完成DNA损伤修复。"},
          {"TP53", "rs28934578", "被称为“基因组卫士”，在细胞受损时阻止其继续分裂。"},
          {"MLH1", "rs63750447", "负责纠正DNA复制时出现的错配。"},
          {"APC", "rs121913327", "抑制肠道上皮细胞过度增生。"}},
         "定期进行相关肿瘤筛查，保持健康体重，戒烟限酒；家族中有多人患病时建议进行遗传咨询。"},
        {"G02", "心血管疾病",
         {"家族性高胆固醇血症", "肥厚型心肌病", "扩张型心肌病", "长QT综合征", "马凡综合征", "早发冠心病", "原发性高血压",
          "心房颤动", "布鲁加达综合征"},
         {{"LDLR", "rs121908025", "编码低密度脂蛋白受体，负责把血液中的胆固醇运进细胞。"},
          {"APOB", "rs5742904", "低密度脂蛋白的主要结构蛋白。"},
          {"MYH7", "rs121913624", "编码心肌收缩所需的肌球蛋白重链。"},
          {"KCNQ1", "rs120074178", "参与心肌细胞的钾离子通道，影响心跳节律。"},
          {"ACE", "rs4340", "影响血管紧张素的生成，与血压调节有关。"}},
         "低盐低脂饮食，规律运动，定期监测血压和血脂；出现胸闷、心悸时及时就医。"},
        {"G03", "代谢性疾病",
         {"2型糖尿病", "1型糖尿病", "痛风", "肥胖症", "苯丙酮尿症", "血色病", "肝豆状核变性", "糖原贮积症", "高甘油三酯血症"},
         {{"TCF7L2", "rs7903146", "影响胰岛素的分泌，与2型糖尿病风险相关。"},
          {"FTO", "rs9939609", "与食欲和能量消耗有关，影响体重。"},
          {"SLC2A9", "rs734553", "参与尿酸在肾脏中的转运。"},
          {"PAH", "rs5030858", "编码苯丙氨酸羟化酶，分解食物中的苯丙氨酸。"},
          {"HFE", "rs1800562", "调节肠道对铁的吸收。"}},
         "控制总热量，少吃甜食和高嘌呤食物，坚持运动，定期检查血糖、尿酸。"},
        {"G04", "神经系统疾病",
         {"阿尔茨海默病", "帕金森病", "亨廷顿病", "脊髓性肌萎缩症", "癫痫", "偏头痛", "遗传性共济失调", "肌萎缩侧索硬化"},
         {{"APOE", "rs429358", "参与脂质在大脑中的运输，ε4型与阿尔茨海默病风险相关。"},
          {"LRRK2", "rs34637584", "一种激酶，部分变异与帕金森病有关。"},
          {"HTT", "CAG重复", "重复次数过多时引起亨廷顿病。"},
          {"SMN1", "外显子7缺失", "维持脊髓运动神经元的存活。"}},
         "保持规律作息和适度脑力活动，控制血压血糖；出现记忆减退或动作迟缓时尽早就诊。"},
        {"G05", "血液系统疾病",
         {"地中海贫血", "血友病A", "血友病B", "蚕豆病", "镰状细胞贫血", "遗传性球形红细胞增多症", "血管性血友病"},
         {{"HBB", "rs334", "编码血红蛋白的β链。"},
          {"HBA1", "--SEA缺失", "编码血红蛋白的α链。"},
          {"F8", "内含子22倒位", "编码凝血因子Ⅷ。"},
          {"G6PD", "rs137852328", "保护红细胞免受氧化损伤。"}},
         "避免食用蚕豆及相关药物（蚕豆病），注意预防外伤出血，婚育前可进行相关筛查。"},
        {"G06", "眼耳疾病",
         {"先天性耳聋", "药物性耳聋", "色盲", "视网膜色素变性", "先天性白内障", "青光眼", "高度近视"},
         {{"GJB2", "rs80338943", "编码内耳细胞间的连接蛋白，与听力有关。"},
          {"MT-RNR1", "m.1555A>G", "线粒体基因，携带者使用氨基糖苷类药物易致聋。"},
          {"SLC26A4", "rs111033313", "参与内耳离子转运。"},
          {"MYOC", "rs74315329", "与眼压调节有关。"}},
         "携带药物性耳聋相关变异者应避免使用氨基糖苷类抗生素；定期检查视力和眼压。"},
        {"G07", "骨骼肌肉疾病",
         {"骨质疏松症", "成骨不全", "进行性肌营养不良", "强直性脊柱炎", "软骨发育不全", "类风湿关节炎", "腰椎间盘突出症"},
         {{"COL1A1", "rs1800012", "编码Ⅰ型胶原，是骨骼的主要成分。"},
          {"VDR", "rs1544410", "维生素D受体，影响钙的吸收。"},
          {"DMD", "外显子缺失", "编码抗肌萎缩蛋白，维持肌细胞结构。"},
          {"HLA-B27", "HLA-B*27", "与强直性脊柱炎的发病密切相关。"},
          {"FGFR3", "rs28931614", "调节软骨细胞的生长。"}},
         "多晒太阳，补充钙和维生素D，坚持负重运动，避免久坐和突然用力。"},
        {"G08", "药物反应", {}, {}, ""},
    };
    return all;
}

struct Disease {
    std::string number, name, category;
    const Category* home;
};

const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = [] {
        std::vector<Disease> out;
        for (const Category& c : categories())
            for (const char* name : c.diseases)
                out.push_back({"JY" + std::to_string(1001 + out.size()), name, c.number, &c});
        // A disease the service lists under a category it does not send.
        out.push_back({"JY" + std::to_string(1001 + out.size()), "线粒体脑肌病", "G99", nullptr});
        return out;
    }();
    return all;
}

struct Article {
    const char* title;
    std::vector<std::pair<const char*, const char*>> parts;
};
const std::vector<Article>& articles() {
    static const std::vector<Article> all = {
        {"什么是基因", {{"基因是什么", "<p>基因是带有遗传信息的DNA片段，决定了蛋白质的合成。</p><p>人体大约有两万多个基因。</p>"},
                       {"基因在哪里", "<p>基因位于细胞核内的染色体上，人有23对染色体。</p>"}}},
        {"基因检测能告诉我们什么", {{"了解疾病风险", "<p>基因检测可以发现与某些疾病相关的变异，帮助提前预防。</p>"},
                                 {"指导用药", "<p>部分基因影响药物代谢，检测结果可帮助医生选择合适的药物和剂量。</p>"},
                                 {"检测的局限", "<p>携带风险变异不等于一定患病，生活方式同样重要。</p>"}}},
        {"遗传病是怎样传给下一代的", {{"显性遗传", "<p>只要从父母一方得到致病基因就可能发病。</p>"},
                                   {"隐性遗传", "<p>需要从父母双方各得到一个致病基因才会发病，单个携带者通常健康。</p>"}}},
        {"基因与肥胖", {{"遗传的影响", "<p>一些基因会影响食欲和能量消耗。</p>"}, {"可以改变的部分", "<p>合理饮食和规律运动仍能有效控制体重。</p>"}}},
        {"基因与高血压", {{"家族聚集", "<p>父母患高血压，子女患病风险更高。</p>"}, {"预防建议", "<p>少盐、限酒、控制体重。</p>"}}},
        {"什么是基因突变", {{"突变的来源", "<p>DNA在复制时可能出错，紫外线和化学物质也会造成损伤。</p>"},
                           {"突变的影响", "<p>大多数突变没有明显影响，少数会导致疾病。</p>"}}},
        {"药物基因组学简介", {{"同药不同效", "<p>同样的药物在不同人身上效果和副作用可能不同。</p>"}, {"检测的意义", "<p>提前了解代谢类型，减少不良反应。</p>"}}},
        {"叶酸代谢与孕期营养", {{"MTHFR基因", "<p>MTHFR基因影响叶酸的利用效率。</p>"}, {"补充建议", "<p>备孕女性应在医生指导下补充叶酸。</p>"}}},
        {"酒量与基因", {{"ALDH2基因", "<p>ALDH2活性低的人饮酒后容易脸红，乙醛在体内积累。</p>"}, {"健康提醒", "<p>饮酒脸红者更应少喝酒。</p>"}}},
        {"基因与长寿", {{"遗传的作用", "<p>长寿有一定家族聚集性。</p>"}, {"生活方式", "<p>均衡饮食、适量运动和良好心态同样关键。</p>"}}},
        {"新生儿基因筛查", {{"筛查什么", "<p>可筛查部分可治疗的遗传代谢病和耳聋基因。</p>"}, {"早发现早干预", "<p>及早干预可以避免严重后果。</p>"}}},
        {"婚前与孕前遗传咨询", {{"谁需要咨询", "<p>家族中有遗传病史的夫妇建议咨询。</p>"}, {"咨询内容", "<p>评估后代患病风险，提供检测建议。</p>"}}},
        {"基因与运动能力", {{"ACTN3基因", "<p>与快肌纤维的功能有关。</p>"}, {"科学运动", "<p>根据自身情况选择合适的运动方式。</p>"}}},
        {"肿瘤与遗传", {{"遗传性肿瘤", "<p>约5%到10%的肿瘤与遗传因素明显相关。</p>"}, {"筛查建议", "<p>高风险人群应提早并加密筛查。</p>"}}},
        {"基因与过敏", {{"过敏体质", "<p>过敏有一定遗传倾向。</p>"}, {"日常预防", "<p>避开过敏原，保持室内清洁。</p>"}}},
        {"认识染色体", {{"染色体的结构", "<p>染色体由DNA和蛋白质组成。</p>"}, {"性染色体", "<p>男性为XY，女性为XX。</p>"}}},
        {"基因检测报告怎么看", {{"风险等级", "<p>报告通常把风险分为低、中、高。</p>"}, {"结果解读", "<p>请在医生或遗传咨询师的帮助下理解结果。</p>"}}},
        {"表观遗传是什么", {{"不改变序列", "<p>表观遗传是在不改变DNA序列的情况下调控基因表达。</p>"}, {"环境的影响", "<p>饮食、压力等都会影响表观遗传。</p>"}}},
        {"线粒体与能量", {{"细胞的动力站", "<p>线粒体为细胞提供能量，有自己的一小段DNA。</p>"}, {"母系遗传", "<p>线粒体DNA只从母亲传给子女。</p>"}}},
        {"基因与睡眠", {{"早起型与晚睡型", "<p>生物钟基因影响人的作息偏好。</p>"},
                       {"改善睡眠", "<p>固定作息，睡前少看屏幕。</p>"},
                       {"何时就医", "<p>长期失眠应及时就诊。</p>"},
                       {"小贴士", "<p>午睡不宜超过半小时。</p>"}}},
    };
    return all;
}

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }
std::string field(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + esc(value) + "</" + name + ">";
}
std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, "成功") + inner);
}
bool sent(const Request& r, const std::string& method, const std::string& plain) {
    return r.bodyText().find("<SearchString>" + BaiKeNetworkService::searchString(plain, method) + "</SearchString>") !=
           std::string::npos;
}
bool listAsked(const Request& r, const char* type) {
    return sent(r, "GetJYBKList", BaiKeNetworkService::plainText({{"GXSJ", ""}, {"Type", type}}));
}
// A text member of the request's deciphered parameters ("" when absent).
std::string param(const Request& r, const std::string& method, const char* name) {
    const pf::Value params = disease_medicine_demo::paramsOf(r, method);
    const pf::Value* v = params.get(name);
    return v && v->string() ? *v->string() : "";
}

std::string geneList(const Request& r) {
    if (listAsked(r, "JYJBFL")) {
        std::string rows;
        for (const Category& c : categories())
            rows += "<BK_JYJBFL>" + field("JYJBFLBH", c.number) + field("JYJBFLMC", c.name) + "</BK_JYJBFL>";
        return result("GetJYBKList", "<JYJBFLList>" + rows + "</JYJBFLList>");
    }
    if (listAsked(r, "JYKP")) {
        std::string rows;
        for (std::size_t i = 0; i < articles().size(); ++i)
            rows += "<BK_JYKPLB>" + field("SX", std::to_string(i + 1)) + field("JYKPBT", articles()[i].title) +
                    field("JYKPBH", "KP" + std::to_string(101 + i)) + "</BK_JYKPLB>";
        return result("GetJYBKList", "<JYKPList>" + rows + "</JYKPList>");
    }
    if (!listAsked(r, "JYJB")) return result("GetJYBKList", "<GXSJ>2016-06-01 08:00:00</GXSJ>");
    std::string rows;
    for (const Disease& d : diseases())
        rows += "<BK_JYJBXX>" + field("JYJBBH", d.number) + field("JYJBMC", d.name) + field("JYJBFLBH", d.category) +
                "</BK_JYJBXX>";
    return result("GetJYBKList", "<GXSJ>2016-06-01 08:00:00</GXSJ><JYJBList>" + rows + "</JYJBList>");
}

std::string collectedFlag(const std::string& user, bool (*isCollected)(const std::string&, const std::string&),
                          const char* type, const std::string& number) {
    return !user.empty() && user != "(null)" && isCollected(type, number) ? "1" : "0";
}

std::string geneDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = param(r, "GetJYJBXXModel", "JYJBBH");
    for (std::size_t i = 0; i < diseases().size(); ++i) {
        const Disease& d = diseases()[i];
        if (d.number != number) continue;
        std::string cards;
        if (d.home && !d.home->genes.empty()) {
            const std::size_t count = std::min<std::size_t>(d.home->genes.size(), 3 + i % 3);
            for (std::size_t k = 0; k < count; ++k) {
                const Gene& g = d.home->genes[(i + k) % d.home->genes.size()];
                cards += "<BK_JYJBGX>" + field("JY", g.gene) + field("WD", g.site) + field("JYGNMS", g.role) + "</BK_JYJBGX>";
            }
        }
        const std::string advice = d.home ? d.home->advice : "保持健康的生活方式，出现不适及时就医。";
        return result("GetJYJBXXModel",
                      "<JYJBXX>" + field("JYJBBH", d.number) + field("JYJBMC", d.name) +
                          field("JJ", "本检测通过分析与" + d.name + "相关的基因位点，评估您患" + d.name +
                                          "的遗传风险。检测结果仅供参考，不能代替医生的诊断。") +
                          (cards.empty() ? "" : "<JYJBGX>" + cards + "</JYJBGX>") + field("JKJY", advice) +
                          field("IsSC", collectedFlag(param(r, "GetJYJBXXModel", "UserID"), isCollected, "0", d.number)) + "</JYJBXX>");
    }
    return result("GetJYJBXXModel", "");
}

std::string articleDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string asked = param(r, "GetJYKPMXList", "JYKPMXBH");
    for (std::size_t i = 0; i < articles().size(); ++i) {
        const std::string number = "KP" + std::to_string(101 + i);
        if (number != asked) continue;
        std::string parts;
        for (const auto& [title, text] : articles()[i].parts)
            parts += "<JYKPMXModel>" + field("MC", title) + field("NR", text) + "</JYKPMXModel>";
        return result("GetJYKPMXList", field("IsSC", collectedFlag(param(r, "GetJYKPMXList", "UserID"), isCollected, "5", number)) + "<JYKPMXList>" +
                                           parts + "</JYKPMXList>");
    }
    return result("GetJYKPMXList", "");
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> answer(const Request& r,
                                               bool (*isCollected)(const std::string&, const std::string&)) {
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    std::string body;
    if (method == "GetJYBKList") body = geneList(r);
    else if (method == "GetJYJBXXModel") body = geneDetail(r, isCollected);
    else if (method == "GetJYKPMXList") body = articleDetail(r, isCollected);
    else return std::nullopt;
    return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

std::optional<std::string> nameOf(const std::string& type, const std::string& number) {
    if (type == "0")
        for (const Disease& d : diseases())
            if (d.number == number) return d.name;
    if (type == "5")
        for (std::size_t i = 0; i < articles().size(); ++i)
            if ("KP" + std::to_string(101 + i) == number) return articles()[i].title;
    return std::nullopt;
}

}  // namespace gene_search_demo
