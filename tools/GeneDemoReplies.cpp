#include "tools/GeneDemoReplies.h"

#include <cstdio>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/core/Json.h"

namespace {

struct Genotype {
    const char* gene;
    const char* snp;
    const char* genotype;
    const char* proportion;
    const char* assessment;
};

struct Advice {
    const char* advice;
    const char* description;
};

struct Disease {
    const char* name;
    const char* category;
    double incidence, susceptibility;
    const char* grade;
    std::vector<Genotype> genotypes;
    std::vector<Advice> advice;
};

// The reports the service knows: hospital 625, report number and its query password.
struct KnownReport {
    const char* BGBH;
    const char* CXMM;
};
const KnownReport kReports[] = {{"GR2016031801", "qotys"}, {"GR2016052001", "837521"}};

const Advice kDiet = {"合理膳食", "少盐少油，多吃蔬菜水果和全谷物，控制每日总热量。"};
const Advice kSport = {"规律运动", "每周至少150分钟中等强度有氧运动，如快走、游泳、骑车。"};
const Advice kCheck = {"定期体检", "每年体检一次，关注相关指标的变化，有异常及时就医。"};
const Advice kSmoke = {"戒烟限酒", "吸烟和过量饮酒会显著增加患病风险，建议尽早戒烟、少饮酒。"};
const Advice kSleep = {"作息规律", "保证每天7至8小时睡眠，避免长期熬夜和过度劳累。"};

const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = {
        {"2型糖尿病", "高风险", 18.6, 9.7, "较高",
         {{"TCF7L2", "rs7903146", "CT", "21.3", "风险"}, {"KCNJ11", "rs5219", "TT", "12.8", "风险"},
          {"PPARG", "rs1801282", "CC", "85.2", "正常"}},
         {kDiet, kSport, kCheck}},
        {"原发性高血压", "高风险", 32.4, 20.1, "中",
         {{"AGT", "rs699", "GG", "64.5", "风险"}, {"ACE", "rs4646994", "ID", "45.1", "正常"}},
         {{"控制食盐", "每日食盐不超过6克，少吃腌制食品。"}, kSport, kSleep}},
        {"冠心病", "高风险", 12.5, 6.8, "较高",
         {{"CDKN2B", "rs1333049", "CC", "24.6", "风险"}, {"APOE", "rs429358", "TT", "88.0", "正常"}},
         {kDiet, kSmoke, kCheck}},
        {"肺癌", "高风险", 1.9, 1.1, "中",
         {{"CHRNA5", "rs16969968", "GA", "9.4", "风险"}, {"TP63", "rs10937405", "CT", "47.7", "正常"}},
         {kSmoke, {"远离油烟", "厨房保持通风，减少烹饪油烟和二手烟的吸入。"}, kCheck}},
        {"脑卒中", "高风险", 6.3, 4.2, "较低",
         {{"PDE4D", "rs966221", "CT", "38.9", "风险"}},
         {{"控制血压", "血压长期偏高是脑卒中最主要的危险因素，应定期测量。"}, kSport}},
        {"高脂血症", "中风险", 14.2, 13.0, "中",
         {{"APOA5", "rs662799", "AG", "33.6", "风险"}, {"LDLR", "rs6511720", "GG", "79.5", "正常"}},
         {kDiet, kSport}},
        {"痛风", "中风险", 3.1, 2.7, "较高",
         {{"SLC2A9", "rs734553", "TG", "29.2", "风险"}, {"ABCG2", "rs2231142", "GG", "58.3", "正常"}},
         {{"少吃高嘌呤食物", "动物内脏、海鲜和浓肉汤嘌呤含量高，应少吃。"}, {"多喝水", "每天饮水2000毫升以上，帮助尿酸排出。"}}},
        {"肥胖症", "中风险", 21.0, 19.4, "中",
         {{"FTO", "rs9939609", "AT", "26.1", "风险"}, {"MC4R", "rs17782313", "TT", "68.4", "正常"}},
         {kDiet, kSport, kSleep}},
        {"胃癌", "中风险", 2.4, 2.2, "较低",
         {{"PSCA", "rs2294008", "CT", "44.0", "正常"}},
         {{"饮食清淡", "少吃烟熏、腌制和过烫的食物，按时进餐。"}, kCheck}},
        {"骨质疏松", "中风险", 9.8, 8.9, "较高",
         {{"VDR", "rs1544410", "GG", "71.2", "正常"}, {"ESR1", "rs2234693", "CT", "46.5", "风险"}},
         {{"补充钙和维生素D", "多喝牛奶、多晒太阳，必要时在医生指导下补钙。"}, kSport}},
        {"阿尔茨海默病", "低风险", 1.2, 2.5, "较高",
         {{"APOE", "rs7412", "CC", "90.1", "正常"}},
         {{"勤用脑", "多读书、下棋、学习新事物，保持社交活动。"}, kSleep}},
        {"类风湿关节炎", "低风险", 0.3, 0.5, "中",
         {{"PTPN22", "rs2476601", "GG", "97.5", "正常"}},
         {{"注意保暖", "关节注意防寒保暖，避免长期处于潮湿环境。"}}},
        {"肝癌", "低风险", 0.8, 1.3, "较低",
         {{"KIF1B", "rs17401966", "AA", "55.7", "正常"}},
         {{"保护肝脏", "接种乙肝疫苗，不吃霉变食物，避免过量饮酒。"}, kCheck}},
        {"结直肠癌", "低风险", 1.6, 2.1, "中",
         {{"SMAD7", "rs4939827", "CC", "27.9", "正常"}},
         {{"多吃膳食纤维", "增加粗粮、蔬菜摄入，少吃红肉和加工肉制品。"}, kCheck}},
        {"哮喘", "低风险", 2.0, 3.4, "较低", {}, {}},
        {"酒精代谢能力", "能力", 45.0, 50.0, "高",
         {{"ALDH2", "rs671", "GA", "30.6", "风险"}, {"ADH1B", "rs1229984", "AG", "40.2", "正常"}},
         {{"少量饮酒", "您的酒精代谢能力偏弱，饮酒后易脸红，应尽量少饮酒。"}}},
        {"咖啡因代谢能力", "能力", 62.0, 55.0, "较高",
         {{"CYP1A2", "rs762551", "AA", "47.3", "正常"}},
         {{"适量饮用咖啡", "每天不超过两杯，睡前六小时内不喝咖啡。"}}},
        {"乳糖耐受能力", "能力", 25.0, 30.0, "高",
         {{"MCM6", "rs4988235", "GG", "92.4", "风险"}},
         {{"选择低乳糖奶制品", "饮用酸奶或低乳糖牛奶，少量多次饮用。"}}},
        {"耐力运动能力", "能力", 58.0, 50.0, "中",
         {{"ACTN3", "rs1815739", "CT", "48.8", "正常"}},
         {kSport}},
        {"维生素D吸收能力", "能力", 40.0, 47.0, "较低",
         {{"GC", "rs2282679", "TG", "41.5", "风险"}},
         {{"多晒太阳", "每天在阳光下活动二十分钟，冬季可适当补充维生素D。"}}},
    };
    return all;
}

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string page(const std::string& title, const std::string& body) {
    return "<html><body><h3>" + title + "</h3>" + body + "</body></html>";
}

pf::Value diseaseValue(const Disease& d) {
    pf::Array genotypes;
    for (const Genotype& g : d.genotypes) {
        pf::Array pages;
        pages.push_back(pf::Value(page(std::string(g.gene) + "基因",
                                       "<p>" + std::string(g.gene) + "基因与" + d.name +
                                           "的发生相关。位点" + g.snp + "的不同基因型在人群中的分布不同，"
                                           "携带风险基因型的人群患病风险相对较高。</p>")));
        genotypes.push_back(pf::Value(pf::Dict{{"GeneName", pf::Value(g.gene)},
                                               {"SNP", pf::Value(g.snp)},
                                               {"Genotype", pf::Value(g.genotype)},
                                               {"Proportions", pf::Value(g.proportion)},
                                               {"AssessmentResults", pf::Value(g.assessment)},
                                               {"GeneDescription", pf::Value(std::move(pages))}}));
    }
    pf::Array advice;
    for (const Advice& a : d.advice)
        advice.push_back(pf::Value(pf::Dict{{"advice", pf::Value(a.advice)}, {"description", pf::Value(a.description)}}));
    return pf::Value(pf::Dict{
        {"SickName", pf::Value(d.name)},
        {"sickDescription",
         pf::Value(page(d.name, "<p>" + std::string(d.name) + "是遗传因素与环境因素共同作用的结果。"
                                                              "良好的生活方式可以有效降低患病风险。</p>"))},
        {"Incidence", pf::Value(number(d.incidence))},
        {"Susceptibility", pf::Value(number(d.susceptibility))},
        {"RelativeCoefficient", pf::Value(number(d.incidence / d.susceptibility))},
        {"ContributionGrade", pf::Value(d.grade)},
        {"ContributionDescription",
         pf::Value(page("遗传因素贡献率", "<p>遗传因素在" + std::string(d.name) +
                                               "发病中所占的比重。贡献率越高，家族史和基因型的参考意义越大。</p>"))},
        {"ResultsCategory", pf::Value(d.category)},
        {"GenotypicTestResults", pf::Value(std::move(genotypes))},
        {"HealthAdvice", pf::Value(std::move(advice))},
    });
}

}  // namespace

namespace gene_demo {

std::string document() {
    pf::Array sickness;
    for (const Disease& d : diseases()) sickness.push_back(diseaseValue(d));
    pf::Array sequencing;
    int row = 0;
    for (const Disease& d : diseases())
        for (const Genotype& g : d.genotypes)
            sequencing.push_back(pf::Value(pf::Dict{{"no", pf::Value(std::to_string(++row))},
                                                   {"gene", pf::Value(g.gene)},
                                                   {"site", pf::Value(g.snp)},
                                                   {"Genotype", pf::Value(g.genotype)}}));
    const pf::Value report(pf::Dict{
        {"OrganId", pf::Value("625")},
        {"BarCode", pf::Value("GT16031801")},
        {"name", pf::Value("张伟")},
        {"age", pf::Value("35")},
        {"physicalOragan", pf::Value("国家人类基因组南方研究中心")},
        {"SamplesType", pf::Value("口腔拭子")},
        {"makeTime", pf::Value("2016-03-18")},
        {"ReportQC", pf::Value(page("质量控制",
                                    "<p>样本类型：口腔拭子</p><p>DNA浓度：56.3 ng/μL，纯度OD260/280：1.86，合格。</p>"
                                    "<p>检测位点检出率：99.6%，阴性与阳性对照结果正确。</p><p>质控结论：<b>合格</b></p>"))},
        {"Instruments", pf::Value(page("检测信息",
                                       "<p>检测方法：多重PCR结合高通量测序</p><p>检测仪器：高通量基因测序仪</p>"
                                       "<p>检测位点：32个与常见慢性病及个人特质相关的SNP位点</p>"
                                       "<p>检测日期：2016-03-16　报告日期：2016-03-18</p>"))},
        {"TumorScience", pf::Value(page("认识基因检测",
                                        "<p>基因是带有遗传信息的DNA片段。每个人的基因序列有细微差别，"
                                        "这些差别影响着人们对某些疾病的易感程度。</p>"
                                        "<p>基因检测结果反映的是遗传倾向，并不等于一定会患病。"
                                        "保持健康的生活方式，定期体检，才是预防疾病的关键。</p>"))},
        {"MetabolicScience", pf::Value("代谢能力与饮食、运动习惯有关。")},
        {"SicknessList", pf::Value(std::move(sickness))},
        {"SequencingResults", pf::Value(std::move(sequencing))},
    });
    return pf::Json::write(report);
}

std::string answer(const pf::test::RecordedRequest& request) {
    const std::string body = request.bodyText();
    const auto BGBH = multipartField(body, "user.PublishID").value_or("");
    const auto digest = multipartField(body, "user.EncryptPwd").value_or("");
    const std::string code = Configuration::shared().string(ConfigKey::kGeneVerifyCode);
    const bool codeRight = multipartField(body, "user.VerifyCode").value_or("") == code;
    for (const KnownReport& r : kReports)
        if (BGBH == r.BGBH && codeRight && digest == MyMD5::md5for32(BGBH + r.CXMM + code)) return document();
    return R"({"ReturnSuccess":1,"ReturnMsg":"校验失败"})";
}

}  // namespace gene_demo
