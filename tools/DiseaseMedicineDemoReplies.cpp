#include "tools/DiseaseMedicineDemoReplies.h"

#include <array>

#include <algorithm>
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

struct DiseaseCategory {
    const char* number;
    const char* name;
    const char* departments;  // 科室, "|" between names
    std::vector<const char*> diseases;
    std::vector<const char*> symptoms;  // what its diseases show, a few picked per disease
};

const std::vector<DiseaseCategory>& diseaseCategories() {
    static const std::vector<DiseaseCategory> all = {
        {"FL01", "心血管疾病", "内科|心血管内科",
         {"高血压", "冠心病", "心绞痛", "心肌梗死", "心律失常", "心房颤动", "心力衰竭", "心肌炎", "心包炎", "风湿性心脏病",
          "先天性心脏病", "低血压", "动脉粥样硬化", "肺源性心脏病", "心肌病", "病毒性心肌炎", "主动脉夹层", "下肢静脉曲张",
          "深静脉血栓", "高脂血症", "房室传导阻滞", "窦性心动过速", "早搏", "感染性心内膜炎", "二尖瓣狭窄",
          "主动脉瓣关闭不全", "肥厚型心肌病", "扩张型心肌病"},
         {"胸闷", "胸痛", "心悸", "气短", "头晕", "乏力", "下肢水肿", "夜间阵发性呼吸困难"}},
        {"FL02", "内分泌疾病", "内科|内分泌科",
         {"糖尿病", "1型糖尿病", "2型糖尿病", "妊娠糖尿病", "甲状腺功能亢进症", "甲状腺功能减退症", "甲状腺结节",
          "桥本甲状腺炎", "亚急性甲状腺炎", "痛风", "高尿酸血症", "肥胖症", "骨质疏松症", "库欣综合征", "原发性醛固酮增多症",
          "嗜铬细胞瘤", "肾上腺皮质功能减退症", "尿崩症", "垂体瘤", "低血糖症", "代谢综合征", "糖尿病肾病",
          "糖尿病视网膜病变", "糖尿病足", "多囊卵巢综合征", "甲状旁腺功能亢进症"},
         {"多饮", "多尿", "体重下降", "怕热多汗", "乏力", "关节红肿", "畏寒", "食欲亢进"}},
        {"FL03", "呼吸系统疾病", "内科|呼吸内科",
         {"感冒", "流行性感冒", "急性支气管炎", "慢性支气管炎", "支气管哮喘", "肺炎", "支原体肺炎", "慢性阻塞性肺疾病",
          "肺气肿", "支气管扩张", "肺结核", "肺栓塞", "气胸", "胸腔积液", "间质性肺病", "睡眠呼吸暂停综合征",
          "急性上呼吸道感染", "肺脓肿", "尘肺", "呼吸衰竭", "急性咽炎", "慢性咽炎", "扁桃体炎", "百日咳", "肺纤维化",
          "过敏性哮喘"},
         {"咳嗽", "咳痰", "发热", "气促", "胸痛", "咽痛", "流涕", "喘息"}},
        {"FL04", "消化系统疾病", "内科|消化内科",
         {"急性胃炎", "慢性胃炎", "胃溃疡", "十二指肠溃疡", "胃食管反流病", "功能性消化不良", "肠易激综合征", "溃疡性结肠炎",
          "克罗恩病", "急性胰腺炎", "慢性胰腺炎", "胆囊炎", "胆结石", "脂肪肝", "酒精性肝病", "肝硬化", "病毒性肝炎",
          "乙型肝炎", "急性肠胃炎", "便秘", "痔疮", "肛裂", "阑尾炎", "幽门螺杆菌感染", "消化道出血", "结肠息肉",
          "慢性腹泻", "胃下垂"},
         {"腹痛", "腹胀", "反酸", "烧心", "恶心", "呕吐", "腹泻", "食欲不振"}},
        {"FL05", "神经系统疾病", "内科|神经内科",
         {"偏头痛", "紧张性头痛", "脑梗死", "脑出血", "短暂性脑缺血发作", "癫痫", "帕金森病", "阿尔茨海默病", "面神经炎",
          "三叉神经痛", "坐骨神经痛", "周围神经病", "重症肌无力", "多发性硬化", "失眠症", "眩晕症", "脑动脉硬化",
          "蛛网膜下腔出血", "脑炎", "病毒性脑膜炎", "血管性痴呆", "不宁腿综合征", "特发性震颤", "颈椎病性眩晕",
          "神经衰弱"},
         {"头痛", "头晕", "肢体麻木", "言语不清", "记忆力减退", "失眠", "手抖", "肢体无力"}},
        {"FL06", "泌尿系统疾病", "内科|肾内科",
         {"尿路感染", "急性膀胱炎", "急性肾盂肾炎", "慢性肾盂肾炎", "急性肾小球肾炎", "慢性肾小球肾炎", "肾病综合征",
          "IgA肾病", "慢性肾脏病", "急性肾损伤", "肾结石", "输尿管结石", "膀胱结石", "前列腺增生", "前列腺炎", "尿失禁",
          "多囊肾", "肾囊肿", "高血压肾病", "狼疮性肾炎", "尿道炎", "神经源性膀胱", "肾积水", "乳糜尿"},
         {"尿频", "尿急", "尿痛", "血尿", "腰痛", "水肿", "夜尿增多", "排尿困难"}},
        {"FL07", "血液系统疾病", "内科|血液科",
         {"缺铁性贫血", "巨幼细胞性贫血", "再生障碍性贫血", "溶血性贫血", "地中海贫血", "白血病", "急性白血病",
          "慢性粒细胞白血病", "淋巴瘤", "多发性骨髓瘤", "血小板减少症", "过敏性紫癜", "血友病", "真性红细胞增多症",
          "骨髓增生异常综合征", "白细胞减少症", "弥散性血管内凝血", "原发性血小板增多症", "脾功能亢进", "蚕豆病"},
         {"面色苍白", "乏力", "头晕", "皮肤瘀斑", "牙龈出血", "发热", "心悸", "淋巴结肿大"}},
        {"FL08", "骨科疾病", "外科|骨科",
         {"颈椎病", "腰椎间盘突出症", "腰肌劳损", "肩周炎", "骨关节炎", "类风湿关节炎", "强直性脊柱炎", "膝关节半月板损伤",
          "网球肘", "腱鞘炎", "腕管综合征", "骨折", "股骨头坏死", "足底筋膜炎", "踝关节扭伤", "脊柱侧弯", "骨质增生",
          "滑膜炎", "跟腱炎", "腰椎管狭窄症", "急性腰扭伤", "落枕", "髌骨软化症", "颈肩综合征"},
         {"关节疼痛", "活动受限", "腰痛", "颈部僵硬", "肢体麻木", "关节肿胀", "晨僵", "肌肉酸痛"}},
        {"FL09", "皮肤病", "外科|皮肤科",
         {"湿疹", "荨麻疹", "银屑病", "痤疮", "带状疱疹", "单纯疱疹", "手足癣", "体癣", "股癣", "花斑癣", "白癜风",
          "黄褐斑", "脂溢性皮炎", "接触性皮炎", "神经性皮炎", "玫瑰糠疹", "酒渣鼻", "疥疮", "毛囊炎", "脓疱疮", "冻疮",
          "日光性皮炎", "斑秃", "鸡眼", "扁平疣", "寻常疣"},
         {"皮疹", "瘙痒", "脱屑", "红斑", "水疱", "色素改变", "皮肤干燥", "丘疹"}},
        {"FL10", "眼科疾病", "外科|眼科",
         {"近视", "远视", "散光", "老花眼", "白内障", "青光眼", "急性结膜炎", "过敏性结膜炎", "干眼症", "睑腺炎",
          "睑板腺囊肿", "角膜炎", "视网膜脱离", "黄斑变性", "弱视", "斜视", "沙眼", "葡萄膜炎", "视神经炎", "飞蚊症",
          "翼状胬肉", "视疲劳"},
         {"视物模糊", "眼干", "眼痛", "眼红", "畏光", "流泪", "眼痒", "视力下降"}},
        {"FL11", "耳鼻喉疾病", "外科|耳鼻喉科",
         {"急性鼻炎", "慢性鼻炎", "过敏性鼻炎", "鼻窦炎", "鼻中隔偏曲", "鼻息肉", "鼻出血", "急性中耳炎", "慢性中耳炎",
          "分泌性中耳炎", "外耳道炎", "突发性耳聋", "耳鸣", "梅尼埃病", "良性阵发性位置性眩晕", "急性喉炎", "声带小结",
          "声带息肉", "腺样体肥大", "扁桃体肥大", "咽异感症", "鼾症"},
         {"鼻塞", "流涕", "打喷嚏", "耳鸣", "听力下降", "耳痛", "声音嘶哑", "咽部不适"}},
        {"FL12", "口腔疾病", "外科|口腔科",
         {"龋齿", "牙髓炎", "根尖周炎", "牙龈炎", "牙周炎", "复发性口腔溃疡", "口腔扁平苔藓", "智齿冠周炎", "牙本质过敏",
          "口角炎", "唇炎", "颞下颌关节紊乱", "口腔念珠菌病", "牙列不齐", "楔状缺损", "干槽症", "地图舌", "牙龈萎缩"},
         {"牙痛", "牙龈出血", "口腔溃疡", "口臭", "牙齿松动", "咀嚼疼痛", "牙齿敏感", "张口受限"}},
        {"FL13", "妇科疾病", "妇产科|妇科",
         {"月经不调", "痛经", "闭经", "子宫肌瘤", "子宫内膜异位症", "子宫腺肌病", "卵巢囊肿", "盆腔炎", "阴道炎",
          "细菌性阴道病", "霉菌性阴道炎", "宫颈炎", "宫颈息肉", "功能失调性子宫出血", "更年期综合征", "乳腺增生",
          "急性乳腺炎", "乳腺纤维腺瘤", "不孕症", "经前期综合征", "子宫脱垂", "前庭大腺炎"},
         {"月经量多", "下腹痛", "白带异常", "乳房胀痛", "腰骶酸痛", "潮热", "经期延长", "外阴瘙痒"}},
        {"FL14", "儿科疾病", "儿科|小儿内科",
         {"小儿感冒", "小儿肺炎", "小儿腹泻", "手足口病", "水痘", "麻疹", "风疹", "幼儿急疹", "流行性腮腺炎", "猩红热",
          "小儿哮喘", "小儿湿疹", "佝偻病", "小儿厌食症", "小儿便秘", "儿童多动症", "小儿惊厥", "新生儿黄疸", "鹅口疮",
          "疱疹性咽峡炎", "川崎病", "小儿肠套叠", "尿布皮炎", "儿童矮小症", "小儿遗尿症"},
         {"发热", "咳嗽", "皮疹", "腹泻", "哭闹", "食欲差", "呕吐", "精神差"}},
        {"FL15", "传染病", "内科|感染科", {}, {}},
    };
    return all;
}

struct Disease {
    std::string number, name;
    std::string category;  // empty: in no category
    const DiseaseCategory* home = nullptr;
};

const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = [] {
        std::vector<Disease> out;
        for (const DiseaseCategory& c : diseaseCategories())
            for (const char* name : c.diseases)
                out.push_back({"JB" + std::to_string(1001 + out.size()), name, c.number, &c});
        // A disease the service lists under a category it does not send.
        out.push_back({"JB" + std::to_string(1001 + out.size()), "中暑", "FL99", nullptr});
        return out;
    }();
    return all;
}

// ---- medicines ----

struct MedicineCategory {
    const char* number;   // sub-category
    const char* name;
    const char* top;      // top category
    bool western;
    int products;         // products listed in the sub-category
    std::vector<const char*> bases;
    std::vector<const char*> forms;
};

const std::vector<MedicineCategory>& medicineCategories() {
    static const std::vector<const char*> tablets = {"片", "胶囊", "颗粒", "缓释片", "分散片", "肠溶片",
                                                     "口服溶液", "咀嚼片", "干混悬剂", "注射液", "软胶囊", "滴丸"};
    static const std::vector<const char*> herbal = {"颗粒", "丸", "片", "胶囊", "口服液", "合剂", "糖浆", "浓缩丸",
                                                    "软胶囊", "袋泡茶", "冲剂", "滴丸"};
    static const std::vector<MedicineCategory> all = {
        {"11", "抗感染药", "1", true, 30,
         {"阿莫西林", "头孢氨苄", "头孢克肟", "头孢呋辛酯", "罗红霉素", "阿奇霉素", "克拉霉素", "左氧氟沙星", "诺氟沙星",
          "甲硝唑", "替硝唑", "氟康唑", "阿昔洛韦", "奥司他韦", "利巴韦林", "克林霉素", "多西环素", "磺胺甲噁唑"},
         tablets},
        {"12", "解热镇痛药", "1", true, 45,
         {"布洛芬", "对乙酰氨基酚", "阿司匹林", "双氯芬酸钠", "萘普生", "吲哚美辛", "洛索洛芬钠", "塞来昔布", "氨酚烷胺",
          "氨咖黄敏", "美洛昔康", "复方对乙酰氨基酚"},
         tablets},
        {"13", "心血管系统用药", "1", true, 24,
         {"硝苯地平", "氨氯地平", "非洛地平", "缬沙坦", "氯沙坦钾", "厄贝沙坦", "依那普利", "贝那普利", "美托洛尔",
          "比索洛尔", "阿托伐他汀钙", "瑞舒伐他汀钙", "辛伐他汀", "单硝酸异山梨酯", "硝酸甘油", "氢氯噻嗪", "螺内酯",
          "氯吡格雷"},
         tablets},
        {"14", "消化系统用药", "1", true, 22,
         {"奥美拉唑", "兰索拉唑", "雷贝拉唑钠", "泮托拉唑", "铝碳酸镁", "多潘立酮", "莫沙必利", "蒙脱石", "双歧杆菌",
          "乳果糖", "枸橼酸铋钾", "胰酶", "复方消化酶", "开塞露"},
         tablets},
        {"15", "呼吸系统用药", "1", true, 20,
         {"氨溴索", "溴己新", "右美沙芬", "复方甘草", "孟鲁司特钠", "氨茶碱", "沙丁胺醇", "羧甲司坦", "乙酰半胱氨酸",
          "氯雷他定", "西替利嗪"},
         tablets},
        {"16", "内分泌及代谢用药", "1", true, 20,
         {"二甲双胍", "格列美脲", "格列齐特", "阿卡波糖", "瑞格列奈", "吡格列酮", "西格列汀", "左甲状腺素钠", "甲巯咪唑",
          "别嘌醇", "非布司他", "苯溴马隆"},
         tablets},
        {"17", "神经系统用药", "1", true, 16,
         {"艾司唑仑", "阿普唑仑", "佐匹克隆", "甲钴胺", "维生素B1", "谷维素", "卡马西平", "丙戊酸钠", "多奈哌齐",
          "倍他司汀", "尼莫地平", "氟桂利嗪"},
         tablets},
        {"18", "维生素及矿物质", "1", true, 18,
         {"维生素C", "维生素E", "维生素D", "复合维生素B", "葡萄糖酸钙", "碳酸钙D3", "葡萄糖酸锌", "硫酸亚铁", "叶酸",
          "多维元素", "鱼肝油"},
         tablets},
        {"21", "清热解毒", "2", false, 20,
         {"板蓝根", "蒲地蓝消炎", "蓝芩", "清开灵", "牛黄解毒", "黄连上清", "银黄", "双黄连", "穿心莲", "抗病毒",
          "清热解毒", "金银花露", "牛黄上清", "连花清瘟"},
         herbal},
        {"22", "感冒用药", "2", false, 18,
         {"感冒清热", "风寒感冒", "风热感冒", "小柴胡", "银翘解毒", "桑菊感冒", "正柴胡饮", "藿香正气", "维C银翘",
          "感冒灵", "复方感冒灵", "荆防"},
         herbal},
        {"23", "补益安神", "2", false, 16,
         {"六味地黄", "归脾", "补中益气", "八珍", "十全大补", "乌鸡白凤", "安神补脑", "柏子养心", "天王补心", "生脉饮",
          "人参养荣", "枣仁安神"},
         herbal},
        {"24", "活血化瘀", "2", false, 16,
         {"复方丹参", "丹参", "血塞通", "三七", "银杏叶", "脑心通", "通心络", "血府逐瘀", "速效救心", "麝香保心",
          "益心舒", "稳心"},
         herbal},
        {"25", "止咳化痰", "2", false, 16,
         {"急支", "川贝枇杷", "蛇胆川贝", "复方鲜竹沥", "橘红", "强力枇杷露", "止咳", "清肺化痰", "养阴清肺", "苏黄止咳",
          "桂龙咳喘宁", "百合固金"},
         herbal},
        {"26", "消食导滞", "2", false, 12,
         {"健胃消食", "保和", "山楂", "香砂养胃", "香砂六君", "大山楂", "四磨汤", "枳术", "开胸顺气", "木香顺气"},
         herbal},
    };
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
            for (const char* base : c.bases)
                for (const char* form : c.forms)
                    out.push_back({"YP" + std::to_string(10001 + out.size()), std::string(base) + form, &c});
        return out;
    }();
    return all;
}

// Makers of the demo products (invented names).
const char* const kMakers[] = {"青禾药业有限公司",   "东岳制药股份有限公司", "南山康泰药业有限公司",
                               "瑞和堂制药有限公司", "清源药业有限公司",     "悠然生物制药有限公司",
                               "华溪制药厂",         "北辰医药科技有限公司"};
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
    p.maker = kMakers[(medicineIndex + std::size_t(index) * 3) % std::size(kMakers)];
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
    if (!d.home || d.home->symptoms.empty()) return "头晕|乏力|恶心|大量出汗";
    std::string out;
    const auto& s = d.home->symptoms;
    for (std::size_t k = 0; k < 3; ++k) out += (k ? "|" : "") + std::string(s[(index + k * 3) % s.size()]);
    return out;
}

std::string diseaseDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = textParam(paramsOf(r, "GetJBXXModel"), "JBXXBH");
    const auto& all = diseases();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Disease& d = all[i];
        if (d.number != number) continue;
        const std::string n = d.name;
        const std::string where = d.home ? d.home->name : "夏季高温环境下的疾病";
        const std::string symptoms = joinedSymptoms(d, i);
        std::string record = field("JBBH", d.number) + field("JBMC", n) +
                             field("KS", d.home ? d.home->departments : "内科|急诊科") + field("ZZ", symptoms);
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
    const std::pair<const char*, const char*> tops[] = {{"1", "西药"}, {"2", "中成药"}, {"3", "保健品"}};
    for (const auto& [number, name] : tops) {
        std::string subs;
        for (const MedicineCategory& c : medicineCategories())
            if (std::string(c.top) == number)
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
    for (std::size_t i = std::size_t(page - 1) * kPageSize; i < all.size() && i < std::size_t(page) * kPageSize; ++i)
        rows += productRow(r, all[i]);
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
    for (std::size_t i = std::size_t(page - 1) * kPageSize; i < hits.size() && i < std::size_t(page) * kPageSize; ++i)
        rows += std::string("<BK_") + prefix + ">" + field((std::string(prefix) + "LB").c_str(), hits[i][0]) +
                field((std::string(prefix) + "BH").c_str(), hits[i][1]) + field((std::string(prefix) + "MC").c_str(), hits[i][2]) +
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
