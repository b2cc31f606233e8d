#include "tools/ExamSportFoodDemoReplies.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/AbnormalityDemoTexts.h"
#include "tools/DiseaseMedicineDemoReplies.h"
#include "tools/EncyclopediaDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace exam_sport_food_demo {
namespace {

pf::Value section(const std::string& name, const std::string& html) {
    return pf::Value(pf::Dict{{"name", pf::Value(name)}, {"description", pf::Value(html)}});
}

pf::Array highBloodPressure() {
    return {
        section("概述", "<p>血压偏高指在安静状态下测得的收缩压不低于140mmHg和（或）舒张压不低于90mmHg。"
                        "一次测量偏高不能确诊高血压，需要在不同日子里多次复测。</p>"),
        section("病因", "<p>常见的原因有遗传、长期高盐饮食、超重或肥胖、饮酒过量、缺少运动、精神紧张和睡眠不足。"
                        "少数人由肾脏、内分泌等疾病引起，称为继发性高血压。</p>"),
        section("临床表现", "<p>多数人没有明显不适，部分人会有头晕、头胀、颈部发紧、心慌或乏力。"
                            "长期血压偏高会损伤心、脑、肾和眼底的血管。</p>"),
        section("饮食建议", "<p>每天食盐不超过5克，少吃腌制食品和加工肉类；多吃新鲜蔬菜、水果和全谷物；"
                            "限制饮酒，控制总热量，保持健康体重。</p><p>可选择低脂奶、豆制品和鱼类补充优质蛋白。</p>"),
        section("就医建议", "<p>家庭自测血压连续一周平均值高于135/85mmHg，或出现剧烈头痛、胸闷、视物模糊时，"
                            "请及时到心血管内科就诊，遵医嘱规律服药，不要自行停药。</p>"),
    };
}

pf::Array bloodLipids(const std::string& host) {
    const std::string link = "http://" + host + "/api/Sick/SickDetail?YYBH=85&JBBH=7055";
    return {section("血脂异常",
                    "<p>血脂异常是体检中很常见的结果。</p>"
                    "【—概述—】<p>血脂异常指血液中总胆固醇、甘油三酯或低密度脂蛋白胆固醇偏高，"
                    "或高密度脂蛋白胆固醇偏低。</p>"
                    "【—病因—】<p>与遗传、高脂高糖饮食、肥胖、缺少运动、吸烟饮酒以及糖尿病、甲状腺功能减退等有关。</p>"
                    "【—临床表现—】<p>早期一般没有症状，少数人眼睑周围可见黄色瘤。血脂长期偏高会加速动脉粥样硬化，"
                    "常与<a href=\"" + link + "\">血压偏高</a>同时出现。</p>"
                    "【—饮食建议—】<p>少吃动物内脏、肥肉和油炸食品，烹调多用植物油；增加燕麦、豆类和蔬菜等富含膳食纤维的食物。</p>"
                    "【—就医建议—】<p>建议3至6个月后空腹复查血脂；合并高血压、糖尿病或心血管病时，请到心内科或内分泌科就诊。</p>")};
}

}  // namespace

namespace {

// The groups in the order the server sends them; the screen arranges them by position.
const char* const kGroups[] = {"科室检查", "实验室检查", "体检评估", "专科检查", "医技检查"};

struct Category {
    const char* name;
    std::vector<const char*> entries;
};

// Exam items: the groups at positions 0-4, then the sub-categories in the order the screen
// shows them (22 laboratory, 3 assessment, 6 department, 9 imaging, 8 specialist).
const std::vector<Category>& examCategories() {
    static const std::vector<Category> all = {
        {"血常规", {"白细胞计数", "红细胞计数", "血红蛋白", "血小板计数", "红细胞压积", "平均红细胞体积", "中性粒细胞百分比", "淋巴细胞百分比", "单核细胞百分比", "嗜酸性粒细胞百分比"}},
        {"尿常规", {"尿比重", "尿酸碱度", "尿蛋白", "尿糖", "尿酮体", "尿胆原", "尿潜血", "尿白细胞"}},
        {"便常规", {"粪便颜色", "粪便性状", "粪便潜血", "粪便白细胞", "粪便红细胞"}},
        {"肝功能", {"丙氨酸氨基转移酶", "天门冬氨酸氨基转移酶", "γ-谷氨酰转移酶", "碱性磷酸酶", "总胆红素", "直接胆红素", "间接胆红素", "总蛋白", "白蛋白", "球蛋白", "白球比"}},
        {"肾功能", {"肌酐", "尿素氮", "尿酸", "胱抑素C", "β2微球蛋白"}},
        {"血脂", {"总胆固醇", "甘油三酯", "高密度脂蛋白胆固醇", "低密度脂蛋白胆固醇", "载脂蛋白A1", "载脂蛋白B"}},
        {"血糖", {"空腹血糖", "餐后2小时血糖", "糖化血红蛋白", "糖化白蛋白", "空腹胰岛素"}},
        {"电解质", {"血钾", "血钠", "血氯", "血钙", "血磷", "血镁"}},
        {"甲状腺功能", {"促甲状腺激素", "游离三碘甲状腺原氨酸", "游离甲状腺素", "甲状腺球蛋白抗体", "甲状腺过氧化物酶抗体"}},
        {"肿瘤标志物", {"甲胎蛋白", "癌胚抗原", "糖类抗原125", "糖类抗原199", "总前列腺特异性抗原", "细胞角蛋白19片段", "神经元特异性烯醇化酶"}},
        {"凝血功能", {"凝血酶原时间", "活化部分凝血活酶时间", "纤维蛋白原", "凝血酶时间", "D-二聚体"}},
        {"乙肝五项", {"乙肝表面抗原", "乙肝表面抗体", "乙肝e抗原", "乙肝e抗体", "乙肝核心抗体"}},
        {"心肌酶", {"肌酸激酶", "肌酸激酶同工酶", "乳酸脱氢酶", "肌钙蛋白I", "肌红蛋白"}},
        {"风湿免疫", {"类风湿因子", "抗链球菌溶血素O", "C反应蛋白", "红细胞沉降率", "抗核抗体"}},
        {"血型", {"ABO血型", "Rh血型", "不规则抗体筛查", "交叉配血", "血型抗体效价"}},
        {"微量元素", {"血锌", "血铁", "血铜", "血铅", "血硒"}},
        {"性激素", {"促卵泡生成素", "促黄体生成素", "雌二醇", "孕酮", "睾酮", "泌乳素"}},
        {"血流变", {"全血黏度", "血浆黏度", "红细胞聚集指数", "红细胞变形指数", "血沉方程K值"}},
        {"血气分析", {"动脉血氧分压", "动脉血二氧化碳分压", "血液酸碱度", "实际碳酸氢根", "剩余碱"}},
        {"丙肝抗体", {"丙型肝炎抗体", "丙型肝炎病毒核酸", "丙型肝炎核心抗原", "丙肝抗体确认试验", "丙肝基因分型"}},
        {"梅毒艾滋", {"梅毒螺旋体抗体", "快速血浆反应素试验", "人类免疫缺陷病毒抗体", "梅毒甲苯胺红试验", "艾滋病毒抗原抗体联合检测"}},
        {"骨代谢", {"骨钙素", "25-羟基维生素D", "甲状旁腺激素", "I型胶原羧基端肽", "总I型胶原氨基端延长肽"}},
        {"一般检查", {"身高", "体重", "体重指数", "腰围", "臀围", "腰臀比"}},
        {"血压", {"收缩压", "舒张压", "脉压差", "心率", "脉搏"}},
        {"人体成分", {"体脂率", "肌肉量", "基础代谢率", "内脏脂肪等级", "身体水分"}},
        {"内科", {"心脏听诊", "肺部听诊", "肝脏触诊", "脾脏触诊", "腹部触诊", "神经系统检查"}},
        {"外科", {"皮肤检查", "浅表淋巴结", "甲状腺触诊", "乳房检查", "脊柱检查", "四肢关节", "肛门指诊"}},
        {"眼科", {"裸眼视力", "矫正视力", "色觉", "外眼检查", "眼底镜检查", "裂隙灯检查"}},
        {"耳鼻喉科", {"外耳道", "鼓膜", "鼻腔", "鼻中隔", "咽部", "扁桃体"}},
        {"口腔科", {"牙齿", "牙龈", "口腔黏膜", "舌", "颞下颌关节"}},
        {"妇科", {"外阴", "阴道", "宫颈", "子宫", "附件", "宫颈细胞学检查", "人乳头瘤病毒检测"}},
        {"心电图", {"窦性心律", "心电轴", "P-R间期", "QRS波群", "ST段", "T波", "Q-T间期"}},
        {"胸部X线", {"胸廓", "肺纹理", "肺野", "肺门", "心影", "膈肌"}},
        {"腹部B超", {"肝脏", "胆囊", "胰腺", "脾脏", "双肾", "膀胱"}},
        {"甲状腺B超", {"甲状腺大小", "甲状腺回声", "甲状腺结节", "甲状腺血流", "颈部淋巴结"}},
        {"乳腺B超", {"乳腺腺体", "乳腺导管", "乳腺结节", "腋窝淋巴结", "乳腺血流"}},
        {"心脏彩超", {"左心室射血分数", "左心房内径", "室间隔厚度", "瓣膜反流", "肺动脉压"}},
        {"颈动脉彩超", {"颈动脉内中膜厚度", "颈动脉斑块", "颈动脉狭窄", "椎动脉血流", "颈动脉血流速度"}},
        {"骨密度", {"腰椎骨密度", "股骨颈骨密度", "T值", "Z值", "跟骨超声骨密度"}},
        {"CT", {"头颅CT", "胸部低剂量CT", "腹部CT", "冠状动脉钙化积分", "腰椎CT"}},
        {"眼底检查", {"视盘", "视网膜血管", "黄斑", "视网膜出血", "视网膜渗出"}},
        {"眼压", {"右眼眼压", "左眼眼压", "眼压差值", "角膜厚度", "前房深度"}},
        {"听力", {"纯音测听", "言语识别率", "声导抗", "耳声发射", "听阈"}},
        {"肺功能", {"用力肺活量", "第一秒用力呼气容积", "一秒率", "最大通气量", "呼气峰流速"}},
        {"动脉硬化检测", {"脉搏波传导速度", "踝臂指数", "动脉僵硬度", "血管年龄", "趾臂指数"}},
        {"胃镜", {"食管黏膜", "胃黏膜", "十二指肠", "胃息肉", "胃黏膜活检"}},
        {"肠镜", {"结肠黏膜", "直肠黏膜", "肠息肉", "回盲部", "肠黏膜活检"}},
        {"碳13呼气试验", {"幽门螺杆菌", "DOB值", "呼气试验基线值", "呼气试验复查", "尿素酶活性"}},
    };
    return all;
}

// Abnormalities: positions 5-7 under 体检评估, 8-13 科室检查, 14-35 实验室检查, 36-39 专科检查,
// 40-42 医技检查.
const std::vector<Category>& sickCategories() {
    static const std::vector<Category> all = {
        {"血压异常", {"血压偏高", "血压偏低", "脉压差增大", "心率偏快", "心率偏慢"}},
        {"体重异常", {"体重指数偏高", "体重指数偏低", "腰围偏大", "腰臀比偏高", "体重下降"}},
        {"体脂异常", {"体脂率偏高", "内脏脂肪偏高", "肌肉量偏低", "基础代谢偏低", "身体水分偏低"}},
        {"内科异常", {"心脏杂音", "心律不齐", "肝肿大", "脾肿大", "肺部啰音"}},
        {"外科异常", {"甲状腺肿大", "乳腺增生", "浅表淋巴结肿大", "痔疮", "脊柱侧弯", "皮肤色素痣"}},
        {"眼科异常", {"视力下降", "近视", "老视", "结膜炎", "白内障", "翼状胬肉"}},
        {"耳鼻喉异常", {"慢性咽炎", "扁桃体肿大", "鼻中隔偏曲", "慢性鼻炎", "外耳道耵聍"}},
        {"口腔异常", {"龋齿", "牙结石", "牙龈炎", "牙列缺损", "口腔溃疡"}},
        {"妇科异常", {"宫颈炎", "宫颈囊肿", "子宫肌瘤", "阴道炎", "附件囊肿"}},
        {"血常规异常", {"贫血", "白细胞偏高", "白细胞偏低", "血小板偏高", "血小板偏低", "中性粒细胞偏高"}},
        {"尿常规异常", {"尿蛋白阳性", "尿糖阳性", "尿潜血阳性", "尿白细胞阳性", "尿酮体阳性"}},
        {"便常规异常", {"粪便潜血阳性", "粪便白细胞阳性", "粪便红细胞阳性", "寄生虫卵阳性", "粪便性状异常"}},
        {"肝功能异常", {"转氨酶偏高", "γ-谷氨酰转移酶偏高", "胆红素偏高", "白蛋白偏低", "碱性磷酸酶偏高"}},
        {"肾功能异常", {"尿酸偏高", "肌酐偏高", "尿素氮偏高", "胱抑素C偏高", "β2微球蛋白偏高"}},
        {"血脂异常", {"血脂异常", "总胆固醇偏高", "甘油三酯偏高", "低密度脂蛋白偏高", "高密度脂蛋白偏低"}},
        {"血糖异常", {"空腹血糖偏高", "糖化血红蛋白偏高", "餐后血糖偏高", "血糖偏低", "胰岛素偏高"}},
        {"电解质异常", {"血钾偏低", "血钾偏高", "血钠偏低", "血钙偏低", "血镁偏低"}},
        {"甲状腺功能异常", {"促甲状腺激素偏高", "促甲状腺激素偏低", "甲状腺抗体阳性", "游离甲状腺素偏高", "游离甲状腺素偏低"}},
        {"肿瘤标志物异常", {"甲胎蛋白偏高", "癌胚抗原偏高", "糖类抗原125偏高", "糖类抗原199偏高", "前列腺特异性抗原偏高"}},
        {"凝血功能异常", {"凝血酶原时间延长", "纤维蛋白原偏高", "D-二聚体偏高", "部分凝血活酶时间延长", "凝血酶时间延长"}},
        {"乙肝五项异常", {"乙肝表面抗原阳性", "乙肝大三阳", "乙肝小三阳", "乙肝表面抗体阴性", "乙肝核心抗体阳性"}},
        {"心肌酶异常", {"肌酸激酶偏高", "乳酸脱氢酶偏高", "肌钙蛋白偏高", "肌红蛋白偏高", "同工酶偏高"}},
        {"风湿免疫异常", {"类风湿因子阳性", "C反应蛋白偏高", "血沉增快", "抗核抗体阳性", "抗O偏高"}},
        {"微量元素异常", {"血铅偏高", "血锌偏低", "血铁偏低", "血铜偏低", "血硒偏低"}},
        {"性激素异常", {"雌二醇偏低", "睾酮偏低", "泌乳素偏高", "孕酮偏低", "促卵泡生成素偏高"}},
        {"血流变异常", {"全血黏度偏高", "血浆黏度偏高", "红细胞聚集偏高", "红细胞变形性降低", "血沉方程K值偏高"}},
        {"血气分析异常", {"低氧血症", "二氧化碳潴留", "代谢性酸中毒", "呼吸性碱中毒", "碳酸氢根偏低"}},
        {"丙肝抗体异常", {"丙肝抗体阳性", "丙肝核酸阳性", "丙肝核心抗原阳性", "丙肝抗体弱阳性", "丙肝确认试验阳性"}},
        {"梅毒艾滋异常", {"梅毒抗体阳性", "梅毒反应素阳性", "艾滋病毒抗体待复查", "梅毒甲苯胺红阳性", "联合检测阳性"}},
        {"骨代谢异常", {"维生素D缺乏", "骨钙素偏低", "甲状旁腺激素偏高", "骨吸收增加", "骨形成减少"}},
        {"幽门螺杆菌异常", {"幽门螺杆菌阳性", "DOB值偏高", "呼气试验弱阳性", "尿素酶活性增高", "复查阳性"}},
        {"眼底异常", {"视网膜动脉硬化", "眼底出血", "黄斑变性", "视盘水肿", "糖尿病视网膜病变"}},
        {"听力异常", {"高频听力下降", "传导性耳聋", "感音神经性耳聋", "鼓室图异常", "耳鸣"}},
        {"肺功能异常", {"限制性通气功能障碍", "阻塞性通气功能障碍", "小气道功能异常", "肺活量下降", "弥散功能下降"}},
        {"动脉硬化异常", {"动脉硬化", "踝臂指数偏低", "脉搏波传导速度增快", "血管年龄偏大", "下肢动脉狭窄"}},
        {"心电图异常", {"窦性心动过缓", "窦性心动过速", "ST-T改变", "房性早搏", "室性早搏", "右束支传导阻滞"}},
        {"超声异常", {"脂肪肝", "胆囊息肉", "胆囊结石", "肾囊肿", "甲状腺结节", "乳腺结节"}},
        {"影像异常", {"肺结节", "肺纹理增多", "主动脉硬化", "颈椎退行性变", "腰椎间盘突出"}},
    };
    return all;
}

// The numbers that stand under "#": exam items by their text, abnormalities by value.
std::map<std::string, std::string> examFixedNumbers() {
    return {{"γ-谷氨酰转移酶", "3215"}, {"β2微球蛋白", "118"}, {"25-羟基维生素D", "3142"}, {"D-二聚体", "4026"}, {"DOB值", "3298"}};
}

pf::Value entryOf(const std::string& id, const std::string& name, const char* time = "2016-05-01 09:00:00") {
    const auto p = encyclopedia_demo::pinyinOf(name);
    // A name that starts with a Greek letter or a digit has no pinyin letter: it stands under "#".
    const unsigned char first = static_cast<unsigned char>(name[0]);
    const bool letter = std::isalpha(first) || first >= 0xE4;
    return pf::Value(pf::Dict{{"ID", pf::Value(id)}, {"Name", pf::Value(name)}, {"JP", pf::Value(letter ? p.JP : "")},
                              {"QP", pf::Value(letter ? p.QP : "")}, {"Time", pf::Value(time)}});
}

struct Numbered {
    std::string id, name;
    // The category entry it was made from (itself for one) and that entry's category.
    std::string base;
    const char* category;
};

// Every entry of a kind with its number: the category entries first (by category), then
// further entries made from them until the list holds `total`.
const std::vector<Numbered>& allEntries(bool abnormalities) {
    static const auto make = [](bool sick) {
        std::vector<Numbered> out;
        const auto fixed = examFixedNumbers();
        int next = sick ? 3000 : 100;
        // The fixed numbers are never handed out in turn: each entry has a number of its own.
        const auto fresh = [&] {
            static const std::set<std::string> reserved = {"7055", "3012", "6977", "3215", "118", "3142", "4026", "3298"};
            std::string id = std::to_string(next++);
            while (reserved.count(id)) id = std::to_string(next++);
            return id;
        };
        for (const Category& c : sick ? sickCategories() : examCategories()) {
            for (const char* name : c.entries) {
                std::string id = fresh();
                if (!sick && fixed.count(name)) id = fixed.at(name);
                if (sick && std::string(name) == "血压偏高") id = "7055";
                if (sick && std::string(name) == "血脂异常") id = "3012";
                if (sick && std::string(name) == "窦性心动过缓") id = "6977";
                out.push_back({id, name, name, c.name});
            }
        }
        const std::size_t base = out.size(), total = sick ? 300 : 600;
        const char* const more[] = {"（复查）", "（随访）", "（初筛）", "（左侧）", "（右侧）"};
        for (std::size_t i = 0; out.size() < total; ++i) {
            const Numbered& from = out[i % base];
            out.push_back({fresh(), from.name + more[(i / base) % 5], from.name, from.category});
        }
        return out;
    };
    static const std::vector<Numbered> exam = make(false), sick = make(true);
    return abnormalities ? sick : exam;
}

// An entry by its number, or by its name (a name the change list gave it, "…（新版解读）", is
// its entry's name with a remark in brackets).
const Numbered* entryNumbered(bool sick, const std::string& number) {
    for (const Numbered& e : allEntries(sick))
        if (e.id == number) return &e;
    return nullptr;
}
const Numbered* entryNamed(bool sick, const std::string& name) {
    for (const Numbered& e : allEntries(sick))
        if (e.name == name) return &e;
    const auto bracket = name.rfind("（");
    if (bracket == std::string::npos || bracket == 0) return nullptr;
    return entryNamed(sick, name.substr(0, bracket));
}

std::string categoriesReply(const std::vector<Category>& categories) {
    pf::Array data;
    for (int i = 0; i < 5; ++i)
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value("G" + std::to_string(i))}, {"Name", pf::Value(kGroups[i])}}));
    for (std::size_t i = 0; i < categories.size(); ++i)
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value(std::to_string(10 + i))}, {"Name", pf::Value(categories[i].name)}}));
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}}));
}

// The entries of one category (by its number), or the whole list with its total.
std::string entriesReply(const pf::test::RecordedRequest& request, bool sick) {
    const auto& all = allEntries(sick);
    pf::Array data;
    if (auto category = request.queryItem("Category")) {
        const auto& categories = sick ? sickCategories() : examCategories();
        std::size_t index = 0, skip = 0;
        try {
            index = std::size_t(std::stoul(*category)) - 10;
        } catch (...) {
            index = categories.size();
        }
        for (std::size_t i = 0; i < index && i < categories.size(); ++i) skip += categories[i].entries.size();
        if (index < categories.size())
            for (std::size_t i = 0; i < categories[index].entries.size(); ++i)
                data.push_back(entryOf(all[skip + i].id, all[skip + i].name));
        return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}}));
    }
    for (const Numbered& e : all) data.push_back(entryOf(e.id, e.name));
    return pf::Json::write(pf::Value(pf::Dict{{"recordcount", pf::Value(std::int64_t(all.size()))},
                                              {"data", pf::Value(std::move(data))}}));
}

// Since any time: one entry renamed and one deleted.
std::string changesReply(bool sick) {
    const auto& all = allEntries(sick);
    pf::Value changed = entryOf(all[1].id, all[1].name + "（新版解读）", "2016-06-01 08:00:00");
    pf::Value deleted = entryOf(all[all.size() - 1].id, all[all.size() - 1].name, "2016-06-01 08:00:00");
    changed.dict()->set("Deleted", pf::Value(false));
    deleted.dict()->set("Deleted", pf::Value(true));
    return pf::Json::write(pf::Value(pf::Dict{{"time", pf::Value("2016-06-01 08:00:00")},
                                              {"data", pf::Value(pf::Array{changed, deleted})}}));
}

}  // namespace

std::string examItemList(const pf::test::RecordedRequest& request) { return entriesReply(request, false); }
std::string abnormalityList(const pf::test::RecordedRequest& request) { return entriesReply(request, true); }
std::string examCategories(const pf::test::RecordedRequest&) { return categoriesReply(examCategories()); }
std::string abnormalityCategories(const pf::test::RecordedRequest&) { return categoriesReply(sickCategories()); }
std::string examChanges(const pf::test::RecordedRequest&) { return changesReply(false); }
std::string abnormalityChanges(const pf::test::RecordedRequest&) { return changesReply(true); }

std::string sickDetail(const pf::test::RecordedRequest& request) {
    const std::string number = request.queryItem("JBBH").value_or("");
    const Numbered* entry = entryNumbered(true, number);
    const AbnormalityText* text = entry ? abnormalityText(entry->base) : nullptr;
    pf::Dict reply;
    if (number == "7055") {
        reply.set("XMMC", pf::Value("血压偏高"));
        reply.set("JBJD", pf::Value(highBloodPressure()));
    } else if (number == "3012") {
        reply.set("XMMC", pf::Value("血脂异常"));
        reply.set("JBJD", pf::Value(bloodLipids(request.header("Host").value_or("127.0.0.1"))));
    } else if (text) {
        reply.set("XMMC", pf::Value(entry->name));
        reply.set("JBJD", pf::Value(pf::Array{section("概述", std::string("<p>") + text->meaning + "</p>"),
                                              section("常见原因", std::string("<p>") + text->causes + "</p>"),
                                              section("健康建议", std::string("<p>") + text->advice + "</p>")}));
    } else {
        reply.set("XMMC", pf::Value("体检异常项"));
        reply.set("JBJD", pf::Value(pf::Array{}));
    }
    return pf::Json::write(pf::Value(std::move(reply)));
}

namespace {

using Answer = pf::test::LoopbackAnswer;
constexpr const char* kSportPictures = "/demo/sport-pictures/";
constexpr const char* kSportCollectType = "4";

struct Sport {
    std::string number, name, category;
    int calories, minutes;
    std::string advice;
};

const char* const kSportCategories[] = {"球类运动", "有氧运动", "跑步健走", "力量训练", "柔韧拉伸", "水上运动"};

const std::vector<Sport>& sports() {
    static const std::vector<Sport> all = [] {
        std::vector<Sport> out;
        const auto add = [&](const char* category, std::vector<std::pair<const char*, int>> list) {
            for (const auto& [name, calories] : list) {
                const std::string n = name;
                out.push_back({"YD" + std::to_string(100 + out.size()), n, category, calories, 30,
                               n + "前先做5到10分钟热身，活动开关节；运动中保持均匀呼吸，量力而行。\n"
                               "运动后做整理放松和拉伸，及时补充水分。患有心脑血管疾病、关节损伤者请在医生指导下进行。"});
            }
        };
        add("球类运动", {{"篮球", 250}, {"足球", 270}, {"羽毛球", 180}, {"乒乓球", 140}, {"网球", 220}, {"排球", 150}, {"台球", 80}, {"高尔夫球", 130}});
        std::vector<std::pair<const char*, int>> aerobic = {
            {"跑步", 300}, {"慢跑", 240}, {"快走", 150}, {"跑步机跑步", 280}, {"越野跑步", 330}, {"骑自行车", 200},
            {"动感单车", 280}, {"跳绳", 330}, {"健身操", 200}, {"广场舞", 150}, {"有氧舞蹈", 210}, {"尊巴", 250},
            {"踏步机", 190}, {"椭圆机", 230}, {"登山", 300}, {"爬楼梯", 250}, {"划船机", 240}, {"太极拳", 110},
            {"八段锦", 90}, {"五禽戏", 100}, {"瑜伽", 120}, {"普拉提", 130}, {"拳击操", 280}, {"搏击操", 290},
            {"踢毽子", 170}, {"跳舞毯", 200}, {"交谊舞", 140}, {"健步走", 140}, {"原地高抬腿", 260}, {"开合跳", 250},
            {"波比跳", 320}, {"竞走", 220}, {"轮滑", 230}, {"滑板", 180}, {"滑雪", 280}, {"滑冰", 240},
            {"徒步", 180}, {"户外骑行", 220}, {"山地自行车", 300}, {"水中健走", 160}, {"间歇跑", 330}, {"折返跑", 310},
            {"呼啦圈", 150}, {"蹦床", 200}, {"有氧拳击", 270}};
        add("有氧运动", aerobic);
        add("跑步健走", {{"匀速跑步", 290}, {"变速跑步", 310}, {"晨跑", 260}, {"夜跑", 260}, {"马拉松", 340}, {"散步", 90}, {"北欧式健走", 170}});
        add("力量训练", {{"俯卧撑", 160}, {"仰卧起坐", 140}, {"深蹲", 170}, {"平板支撑", 110}, {"哑铃训练", 180}, {"杠铃卧推", 200}, {"引体向上", 190}});
        add("柔韧拉伸", {{"静态拉伸", 60}, {"肩颈放松操", 50}, {"瑜伽拉伸", 80}, {"泡沫轴放松", 55}, {"压腿", 60}});
        add("水上运动", {{"游泳", 300}, {"蛙泳", 280}, {"自由泳", 330}, {"仰泳", 270}, {"水中有氧操", 200}, {"皮划艇", 250}});
        return out;
    }();
    return all;
}

std::string field(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + SoapEnvelope::escape(value) + "</" + name + ">";
}
std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

std::string sportRow(const pf::test::RecordedRequest& r, const std::string& number, const std::string& name,
                     const std::string& kind) {
    return "<BK_YDFL>" + field("YDBH", number) + field("MC", name) +
           field("TPLJ", hostOf(r) + kSportPictures + number + ".png") + (kind.empty() ? "" : field("YDLB", kind)) +
           "</BK_YDFL>";
}

std::string listResult(const std::string& method, const std::string& rows) {
    return ops::soap(method, ops::status(0, "成功") + (rows.empty() ? "" : "<YDFLList>" + rows + "</YDFLList>"));
}

std::string textOf(const pf::Value& params, const char* name) {
    const pf::Value* v = params.get(name);
    if (!v) return "";
    if (const std::string* s = v->string()) return *s;
    return v->isNumber() ? std::to_string(v->intValue()) : "";
}

// Rows 20 to a page from the page asked for.
template <class Row>
std::string paged(const std::vector<Row>& rows, const pf::Value& params) {
    int page = 1;
    try {
        page = std::max(1, std::stoi(textOf(params, "PageIndex")));
    } catch (...) {
    }
    std::string out;
    for (std::size_t i = std::size_t(page - 1) * 20; i < rows.size() && i < std::size_t(page) * 20; ++i) out += rows[i];
    return out;
}

// A drawn picture of a sport or a sport category: its name on a tint made from it.
std::optional<Answer> sportPicture(const pf::test::RecordedRequest& r) {
    const std::string path = r.path;
    const auto at = path.find(kSportPictures);
    if (at == std::string::npos) return std::nullopt;
    std::string number = path.substr(at + std::string(kSportPictures).size());
    if (number.size() > 4) number.resize(number.size() - 4);
    std::string title;
    for (const Sport& s : sports())
        if (s.number == number) title = s.name;
    for (std::size_t i = 0; i < 6; ++i)
        if (number == "FL" + std::to_string(i + 1)) title = kSportCategories[i];
    if (title.empty()) return std::nullopt;
    const auto digest = pf::Crypto::md5(title);
    const pf::Color tint = pf::Color::rgb(70 + digest[0] % 110, 140 + digest[1] % 90, 110 + digest[2] % 100);
    pf::ImageContext image(pf::Size{140, 120}, true, 2);
    auto& ctx = image.context();
    ctx.setFillColor(tint);
    ctx.fillRect(pf::Rect(0, 0, 140, 120));
    ctx.setFillColor(pf::Color::rgb(255, 255, 255, 0.25));
    ctx.fillEllipse(pf::Rect(70, -20, 100, 100));
    ctx.fillEllipse(pf::Rect(-30, 60, 90, 90));
    ctx.drawText(title, pf::Rect(6, 46, 128, 30), pf::Font::boldSystemFont(title.size() > 12 ? 15 : 20),
                 pf::Color::whiteColor(), pf::TextAlignment::Center);
    auto png = image.image()->pngData();
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> examItemDetail(const pf::test::RecordedRequest& r) {
    const std::string path = r.path.substr(0, r.path.find('?'));
    const std::string tail = "/apiGene/Sick/TJXMDetail";
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return std::nullopt;
    // The application asks by the item's name; a number is taken where one comes.
    const Numbered* item = entryNamed(false, r.queryItem("XMMC").value_or(""));
    if (!item) item = entryNumbered(false, r.queryItem("XMBH").value_or(""));
    pf::Dict reply{{"XMMC", pf::Value("")}, {"data", pf::Value(pf::Array{})}};
    if (item) {
        const std::string name = item->name, category = item->category;
        pf::Array data{section("项目简介", "<p>" + name + "是" + category + "中的一项，用于了解相应器官或系统的功能状态。</p>"),
                       section("临床意义", "<p>结果在参考范围内一般提示正常；偏高或偏低时需结合其他项目、症状和既往结果综合判断，"
                                           "单次轻度异常多与饮食、作息或采样条件有关。</p>"),
                       section("健康建议", "<p>检查前保持清淡饮食、避免剧烈运动和熬夜；结果异常时请在1到3个月后复查，"
                                           "持续异常请携带报告到相关科室就诊。</p>")};
        reply = pf::Dict{{"XMMC", pf::Value(name)}, {"XMBH", pf::Value(item->id)},
                         {"DZS", pf::Value(std::int64_t(12 + item->id.size() * 7))}, {"data", pf::Value(std::move(data))}};
    }
    return pf::test::LoopbackAnswer{200, "application/json; charset=utf-8", pf::Json::write(pf::Value(std::move(reply))), {}, 0};
}

std::optional<std::string> sportName(const std::string& number) {
    for (const Sport& s : sports())
        if (s.number == number) return s.name;
    return std::nullopt;
}

std::optional<pf::test::LoopbackAnswer> sportAnswer(const pf::test::RecordedRequest& r,
                                                    bool (*isCollected)(const std::string&, const std::string&)) {
    if (auto picture = sportPicture(r)) return picture;
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    std::string body;
    if (method == "GetYDFLList") {
        std::string rows;
        for (std::size_t i = 0; i < 6; ++i) rows += sportRow(r, "FL" + std::to_string(i + 1), kSportCategories[i], "");
        body = listResult(method, rows);
    } else if (method == "GetYDInfoList") {
        const pf::Value params = disease_medicine_demo::paramsOf(r, method);
        const std::string category = textOf(params, "YDBH");
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < 6; ++i)
            if (category == "FL" + std::to_string(i + 1))
                for (const Sport& s : sports())
                    if (s.category == kSportCategories[i]) rows.push_back(sportRow(r, s.number, s.name, ""));
        body = listResult(method, paged(rows, params));
    } else if (method == "GetYDJGList") {
        const pf::Value params = disease_medicine_demo::paramsOf(r, method);
        const std::string keyword = textOf(params, "Keyword");
        // Blanks around the keyword are the member's: the server looks for the words inside.
        const auto first = keyword.find_first_not_of(' '), last = keyword.find_last_not_of(' ');
        const std::string word = first == std::string::npos ? "" : keyword.substr(first, last - first + 1);
        std::vector<std::string> rows;
        const auto holds = [&](const std::string& name) { return !word.empty() && name.find(word) != std::string::npos; };
        for (std::size_t i = 0; i < 6; ++i)
            if (holds(kSportCategories[i])) rows.push_back(sportRow(r, "FL" + std::to_string(i + 1), kSportCategories[i], "1"));
        for (const Sport& s : sports())
            if (holds(s.name)) rows.push_back(sportRow(r, s.number, s.name, "2"));
        body = listResult(method, paged(rows, params));
    } else if (method == "GetYDXXModel") {
        const pf::Value params = disease_medicine_demo::paramsOf(r, method);
        const std::string number = textOf(params, "YDXXBH"), user = textOf(params, "UserID");
        const Sport* sport = nullptr;
        for (const Sport& s : sports())
            if (s.number == number) sport = &s;
        if (!sport) {
            body = ops::soap(method, ops::status(0, "成功"));
        } else {
            const bool collected = !user.empty() && user != "(null)" && isCollected(kSportCollectType, number);
            body = ops::soap(method, ops::status(0, "成功") + "<YDXXModel>" + field("YDXXBH", number) + field("MC", sport->name) +
                                         field("TPLJ", hostOf(r) + kSportPictures + number + ".png") +
                                         field("RL", std::to_string(sport->calories)) + field("RLDW", "大卡") +
                                         field("SJ", std::to_string(sport->minutes)) + field("SJDW", "分钟") +
                                         field("ZYSX", sport->advice) + field("IsSC", collected ? "1" : "0") +
                                         "</YDXXModel>");
        }
    } else {
        return std::nullopt;
    }
    return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

}  // namespace exam_sport_food_demo
