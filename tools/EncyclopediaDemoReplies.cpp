#include "tools/EncyclopediaDemoReplies.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/Json.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DiseaseMedicineDemoReplies.h"
#include "tools/ExamSportFoodDemoReplies.h"
#include "tools/GeneSearchDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace encyclopedia_demo {
namespace {

using Request = pf::test::RecordedRequest;

const char* const kMethods[] = {"GetJYBKList",   "GetJYJBXXModel", "GetJYKPMXList",     "GetJBBKList",
                                "GetJBXXModel",  "GetJBJGList",    "GetYPBKList",       "GetYPXXList",
                                "GetYPXXListByYPMC", "GetYPXXModel", "GetYPJGList",     "GetYPXXFLList",
                                "GetZZBKList",   "GetZZXXModel",   "GetYDFLList",       "GetYDInfoList",
                                "GetYDXXModel",  "GetYDJGList"};

// Symptoms of the demo list, general health knowledge in plain words.
const char* const kSymptoms[] = {
    "发热", "头痛", "咳嗽", "胸闷", "腹痛", "腹泻", "恶心", "呕吐", "头晕", "乏力", "失眠", "心悸", "气短",
    "咽痛", "流涕", "鼻塞", "打喷嚏", "咳痰", "咯血", "胸痛", "背痛", "腰痛", "关节痛", "肌肉酸痛", "皮疹",
    "瘙痒", "水肿", "黄疸", "便秘", "便血", "尿频", "尿急", "尿痛", "血尿", "多尿", "口渴", "多汗", "盗汗",
    "畏寒", "寒战", "消瘦", "肥胖", "食欲不振", "反酸", "烧心", "腹胀", "嗳气", "吞咽困难", "声音嘶哑",
    "耳鸣", "听力下降", "眼干", "视物模糊", "眼痛", "流泪", "牙痛", "牙龈出血", "口腔溃疡", "口臭", "脱发",
    "手脚麻木", "手抖", "抽搐", "晕厥", "记忆力减退", "焦虑", "情绪低落", "嗜睡", "打鼾", "颈部疼痛",
    "肩膀疼痛", "膝盖疼痛", "足跟痛", "小腿抽筋", "静脉曲张", "淋巴结肿大", "鼻出血", "皮肤干燥", "痤疮",
    "月经不调", "痛经", "白带异常", "乳房胀痛", "排尿困难", "夜尿增多", "面色苍白", "紫绀", "呼吸困难",
    "喘息", "胸口刺痛"};

// Further symptoms of the demo list: a part of the body and what is felt there.
const char* const kBodyParts[] = {"头部", "面部", "眼部", "耳部", "鼻部", "口唇", "舌部", "颈部", "肩部",
                                  "上臂", "肘部", "手腕", "手指", "胸部", "上腹", "下腹", "背部", "腰部",
                                  "臀部", "大腿", "膝部", "小腿", "脚踝", "足底", "足趾"};
const char* const kFeelings[] = {"疼痛", "麻木", "肿胀", "发凉", "瘙痒", "僵硬", "发热感", "抽痛", "酸胀"};

// The symptoms written in full; the others get short texts.
struct Detail {
    const char* name;
    const char* JJ;  // 概述
    const char* BY;  // 病因
    const char* FZ;  // 预防
    const char* ZD;  // 诊断
};
const Detail kDetails[] = {
    {"发热",
     "<p>发热是指体温高于正常范围，腋下体温超过37.3℃即可认为发热。</p><p>发热本身是身体对抗感染的一种反应。</p>",
     "<p>最常见的原因是病毒或细菌感染，如感冒、流感、肺炎。</p><p>此外，中暑、脱水和部分免疫性疾病也会引起发热。</p>",
     "<p>勤洗手，注意休息，根据天气增减衣物。</p><p>流感季节可接种流感疫苗。</p>",
     "<p>测量体温并记录变化，结合咳嗽、咽痛等伴随症状判断原因。</p><p>高热不退或超过三天应及时就医。</p>"},
    {"头痛",
     "<p>头痛是最常见的不适之一，表现为头部胀痛、跳痛或紧箍感。</p>",
     "<p>紧张、睡眠不足、长时间看屏幕是常见诱因。</p><p>感冒发热、高血压也可伴有头痛。</p>",
     "<p>规律作息，适当运动，减少咖啡因和酒精。</p>",
     "<p>突然出现的剧烈头痛，或伴有呕吐、肢体无力时，应立即就医。</p>"},
    {"咳嗽",
     "<p>咳嗽是呼吸道清除分泌物和异物的保护性反射。</p>",
     "<p>多见于上呼吸道感染，也可由过敏、吸烟、胃食管反流引起。</p>",
     "<p>戒烟，避免冷空气和粉尘刺激，室内保持适宜湿度。</p>",
     "<p>咳嗽超过三周、痰中带血或伴有气促时，应去医院检查。</p>"},
    {"胸闷",
     "<p>胸闷是一种胸部压迫、憋气的主观感觉。</p>",
     "<p>可由焦虑紧张、呼吸道疾病引起，也可能与心脏供血不足有关。</p>",
     "<p>保持心情舒畅，控制血压、血脂，避免过度劳累。</p>",
     "<p>伴有胸痛、出冷汗时需立即就医，必要时做心电图检查。</p>"},
    {"腹痛",
     "<p>腹痛指肚脐周围、上腹或下腹的疼痛，可以是隐痛、绞痛或胀痛。</p>",
     "<p>常见于饮食不洁、胃肠炎、消化不良，也可能与胆囊、阑尾等器官的疾病有关。</p>",
     "<p>饮食规律，少吃生冷油腻，注意食品卫生。</p>",
     "<p>疼痛剧烈、持续不缓解或伴有发热、呕吐时，应尽快就医。</p>"},
    {"腹泻",
     "<p>腹泻是指排便次数增多、粪便稀薄。</p>",
     "<p>多由肠道感染、食物不耐受或着凉引起。</p>",
     "<p>饭前便后洗手，生熟分开，隔夜饭菜充分加热。</p>",
     "<p>注意补充水分和盐分；出现脱水、便中带血时应就医。</p>"},
    {"恶心",
     "<p>恶心是一种想要呕吐的上腹不适感。</p>",
     "<p>可见于胃肠不适、晕车晕船、怀孕早期，部分药物也会引起。</p>",
     "<p>少量多餐，避免过饱，乘车时看向远处。</p>",
     "<p>反复恶心并伴有腹痛、头痛时，应查明原因。</p>"},
    {"头晕",
     "<p>头晕表现为头重脚轻、站立不稳或眼前发黑。</p>",
     "<p>常见于睡眠不足、低血糖、贫血，血压过高或过低也会头晕。</p>",
     "<p>起身时动作放慢，按时进餐，保证睡眠。</p>",
     "<p>头晕伴有说话不清、肢体无力时，需立即就医。</p>"},
    {"乏力",
     "<p>乏力是指身体疲倦、没有力气，休息后也难以恢复。</p>",
     "<p>可由过度劳累、睡眠不好、营养不良引起，也见于贫血、甲状腺功能减退等。</p>",
     "<p>劳逸结合，均衡饮食，坚持适量运动。</p>",
     "<p>长期乏力并伴有体重下降时，建议做血常规等检查。</p>"},
    {"失眠",
     "<p>失眠是指入睡困难、睡眠浅易醒或早醒，白天精神不振。</p>",
     "<p>与压力、焦虑、作息不规律、睡前使用手机有关。</p>",
     "<p>固定起床时间，睡前少看屏幕，晚上避免浓茶和咖啡。</p>",
     "<p>失眠持续一个月以上并影响生活时，可到睡眠门诊就诊。</p>"},
    {"心悸",
     "<p>心悸是自己感觉到心跳加快、加重或不规则。</p>",
     "<p>剧烈运动、紧张、饮用浓茶咖啡后常见，也可由心律失常引起。</p>",
     "<p>保持情绪平稳，戒烟限酒，规律作息。</p>",
     "<p>心悸伴有胸痛、晕厥时应立即就医，可做心电图检查。</p>"},
    {"咽痛",
     "<p>咽痛是指咽喉部位的疼痛，吞咽时更明显。</p>",
     "<p>多见于感冒、咽炎、扁桃体炎，用嗓过度也会引起。</p>",
     "<p>多喝温水，少吃辛辣，注意用嗓卫生。</p>",
     "<p>咽痛伴高热或吞咽困难时，应及时就诊。</p>"},
    {"便秘",
     "<p>便秘是指排便次数减少、粪便干硬、排出困难。</p>",
     "<p>与饮水少、膳食纤维不足、活动少有关。</p>",
     "<p>多吃蔬菜水果和粗粮，多喝水，养成定时排便的习惯。</p>",
     "<p>排便习惯突然改变或便中带血时，应做进一步检查。</p>"},
    {"耳鸣",
     "<p>耳鸣是指在没有外界声音时，耳内听到嗡嗡声或蝉鸣声。</p>",
     "<p>可与噪声接触、疲劳、耳部疾病或血压波动有关。</p>",
     "<p>远离噪声，耳机音量不要过大，保证休息。</p>",
     "<p>耳鸣伴听力下降或眩晕时，应到耳鼻喉科检查。</p>"},
    {"牙痛",
     "<p>牙痛是口腔中最常见的不适，可表现为冷热刺激痛或持续跳痛。</p>",
     "<p>多由龋齿、牙髓炎、牙周炎引起。</p>",
     "<p>早晚刷牙，饭后漱口，每年做一次口腔检查。</p>",
     "<p>牙痛伴面部肿胀或发热时，应尽快看牙医。</p>"},
    {"皮疹",
     "<p>皮疹是皮肤上出现的红斑、丘疹或风团。</p>",
     "<p>可由过敏、病毒感染、接触刺激物或药物引起。</p>",
     "<p>避开已知的过敏原，衣物宜宽松透气。</p>",
     "<p>皮疹迅速扩散或伴有呼吸困难时，需立即就医。</p>"},
    {"水肿",
     "<p>水肿是指组织间隙中液体过多，表现为眼睑、脚踝等处肿胀，按压后有凹陷。</p>",
     "<p>久站久坐、摄盐过多可引起，心脏、肾脏疾病也会导致水肿。</p>",
     "<p>清淡饮食，少吃咸，避免长时间站立不动。</p>",
     "<p>水肿持续或伴有气促、尿少时，应检查心肾功能。</p>"},
    {"腰痛",
     "<p>腰痛是指腰背部的疼痛或酸胀，活动时可加重。</p>",
     "<p>常见于久坐、姿势不良、腰肌劳损，也可与腰椎间盘突出或泌尿系统疾病有关。</p>",
     "<p>保持正确坐姿，避免久坐，搬重物时屈膝下蹲。</p>",
     "<p>腰痛伴下肢麻木或排尿异常时，应及时就诊。</p>"},
    {"口腔溃疡",
     "<p>口腔溃疡是口腔黏膜上出现的圆形或椭圆形小溃疡，进食时疼痛。</p>",
     "<p>与熬夜、压力大、口腔损伤以及维生素缺乏有关。</p>",
     "<p>作息规律，多吃新鲜蔬果，避免咬伤口腔。</p>",
     "<p>溃疡超过两周不愈合时，应到口腔科检查。</p>"},
};

struct Entry {
    std::string number;
    std::string name;
    Pinyin pinyin;
};

std::string row(const Entry& e) {
    return "<BK_ZZXX><ZZBH>" + e.number + "</ZZBH><MC>" + e.name + "</MC><QP>" + e.pinyin.QP + "</QP><JP>" +
           e.pinyin.JP + "</JP></BK_ZZXX>";
}

const std::vector<Entry>& symptoms() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out;
        int n = 1;
        const auto add = [&](const std::string& name) {
            char number[16];
            std::snprintf(number, sizeof number, "ZZ%04d", n++);
            out.push_back({number, name, pinyinOf(name)});
        };
        for (const char* name : kSymptoms) add(name);
        for (const char* part : kBodyParts)
            for (const char* feeling : kFeelings) add(std::string(part) + feeling);
        return out;
    }();
    return all;
}

// Whether the request's SearchString is the plain text enciphered for the method.
bool sent(const Request& r, const std::string& method, const std::string& plain) {
    return r.bodyText().find("<SearchString>" + BaiKeNetworkService::searchString(plain, method) + "</SearchString>") !=
           std::string::npos;
}

constexpr const char* kSymptomCollectType = "3";

// The entries collected in this run, by collect type and entry number.
std::mutex collectionsMutex;
std::set<std::pair<std::string, std::string>>& collections() {
    static std::set<std::pair<std::string, std::string>> all;
    return all;
}

std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, "成功") + inner);
}

std::string symptomList(const Request& r) {
    std::string rows;
    if (sent(r, "GetZZBKList", kSymptomUpdateTime)) {
        // Since the update time: one new symptom and one renamed.
        rows = row({"ZZ9001", "眼睛发红", pinyinOf("眼睛发红")}) + row({"ZZ0004", "胸部闷胀", pinyinOf("胸部闷胀")});
        return result("GetZZBKList", "<GXSJ>2016-06-20 08:00:00</GXSJ><ZZXXList>" + rows + "</ZZXXList>");
    }
    if (!sent(r, "GetZZBKList", "")) return result("GetZZBKList", "<GXSJ>2016-06-20 08:00:00</GXSJ><ZZXXList></ZZXXList>");
    for (const Entry& e : symptoms()) rows += row(e);
    return result("GetZZBKList", std::string("<GXSJ>") + kSymptomUpdateTime + "</GXSJ><ZZXXList>" + rows + "</ZZXXList>");
}

std::string symptomDetail(const Request& r) {
    for (const Entry& e : symptoms()) {
        for (const char* user : {"(null)", "HY20160001"}) {
            const std::string plain = "{\"ZZXXBH\":\"" + e.number + "\",\"UserID\":\"" + user + "\"}";
            if (!sent(r, "GetZZXXModel", plain)) continue;
            std::string fields;
            const Detail* full = nullptr;
            for (const Detail& d : kDetails)
                if (e.name == d.name) full = &d;
            const auto text = [](const std::string& s) { return SoapEnvelope::escape(s); };
            if (full) {
                fields = "<JJ>" + text(full->JJ) + "</JJ><BY>" + text(full->BY) + "</BY><FZ>" + text(full->FZ) +
                         "</FZ><ZD>" + text(full->ZD) + "</ZD>";
            } else {
                fields = "<JJ>" + text("<p>" + e.name + "是常见的身体不适，多数情况下经休息可以缓解。</p>") + "</JJ><BY>" +
                         text("<p>原因较多，与生活习惯、感染或慢性疾病有关。</p>") + "</BY><FZ>" +
                         text("<p>规律作息，均衡饮食，适量运动。</p>") + "</FZ><ZD>" +
                         text("<p>症状持续或加重时请到医院就诊。</p>") + "</ZD>";
            }
            const bool collected = std::string(user) != "(null)" && isCollected(kSymptomCollectType, e.number);
            return result("GetZZXXModel",
                          "<ZZXXModel>" + fields + "<IsSC>" + (collected ? "1" : "0") + "</IsSC></ZZXXModel>");
        }
    }
    return result("GetZZXXModel", "");
}



}  // namespace

Pinyin pinyinOf(const std::string& name) {
    static std::mutex mutex;
    static std::unique_ptr<icu::Transliterator> latin;
    std::lock_guard lock(mutex);
    if (!latin) {
        UErrorCode status = U_ZERO_ERROR;
        latin.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) latin.reset();
    }
    if (!latin) return {};
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    latin->transliterate(text);
    std::string ascii;
    text.toUTF8String(ascii);
    Pinyin out;
    bool start = true;
    for (char c : ascii) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (start) out.JP += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.QP += lower;
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

std::string collect(const Request& r) {
    const std::string type = r.queryItem("XXLB").value_or(""), number = r.queryItem("XXBH").value_or("");
    const std::string sfsc = r.queryItem("SFSC").value_or("");
    if (number.empty() || (sfsc != "0" && sfsc != "1")) return R"({"success":false})";
    std::lock_guard lock(collectionsMutex);
    if (sfsc == "0") collections().insert({type, number});
    else collections().erase({type, number});
    return R"({"success":true})";
}

std::string shareLink(const Request&) {
    return R"({"success":true,"URL":"http://share.yhjy.example/baike/symptom.html"})";
}

std::string collectList(const Request& r) {
    static const char* const kKinds[] = {"基因百科", "疾病百科", "药品百科", "症状百科", "运动百科", "基因科普"};
    std::vector<std::pair<std::string, std::string>> all;
    {
        std::lock_guard lock(collectionsMutex);
        all.assign(collections().begin(), collections().end());
    }
    int size = 10, page = 1;
    try {
        size = std::max(1, std::stoi(r.queryItem("PageSize").value_or("10")));
        page = std::max(1, std::stoi(r.queryItem("PageIndex").value_or("1")));
    } catch (...) {
    }
    pf::Array rows;
    for (std::size_t i = std::size_t(page - 1) * std::size_t(size); i < all.size() && i < std::size_t(page * size); ++i) {
        const auto& [type, number] = all[i];
        std::optional<std::string> title = disease_medicine_demo::nameOf(type, number);
        if (!title) title = gene_search_demo::nameOf(type, number);
        if (!title && type == "4") title = exam_sport_food_demo::sportName(number);
        for (const Entry& e : symptoms())
            if (!title && type == kSymptomCollectType && e.number == number) title = e.name;
        const int kind = type.size() == 1 && type[0] >= '0' && type[0] <= '5' ? type[0] - '0' : -1;
        rows.push_back(pf::Value(pf::Dict{{"BKXXLB", pf::Value(type)},
                                          {"XXBH", pf::Value(number)},
                                          {"Title", pf::Value(title.value_or(number))},
                                          {"SCLB", pf::Value(kind >= 0 ? kKinds[kind] : "百科")},
                                          {"SCSJ", pf::Value("2016-06-0" + std::to_string(1 + i % 9) + " 09:30")},
                                          {"SCCS", pf::Value(std::int64_t(12 + (i * 7) % 40))}}));
    }
    const std::size_t left = all.size() > std::size_t((page - 1) * size) ? all.size() - std::size_t((page - 1) * size) : 0;
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(rows))},
                                              {"Recordcount", pf::Value(std::int64_t(left))}}));
}

bool isCollected(const std::string& type, const std::string& number) {
    std::lock_guard lock(collectionsMutex);
    return collections().count({type, number}) != 0;
}

void resetCollections() {
    std::lock_guard lock(collectionsMutex);
    collections().clear();
}

bool answers(const std::string& method) {
    for (const char* m : kMethods)
        if (method == m) return true;
    return false;
}

std::optional<pf::test::LoopbackAnswer> answer(const Request& r) {
    if (auto answered = disease_medicine_demo::answer(r, isCollected)) return answered;
    if (auto answered = exam_sport_food_demo::sportAnswer(r, isCollected)) return answered;
    if (auto answered = gene_search_demo::answer(r, isCollected)) return answered;
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    if (!answers(method)) return std::nullopt;
    std::string body;
    if (method == "GetZZBKList") body = symptomList(r);
    else if (method == "GetZZXXModel") body = symptomDetail(r);
    else body = result(method, "");
    return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

}  // namespace encyclopedia_demo
