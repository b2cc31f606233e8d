#include "tools/ConsultationDemoReplies.h"

#include <iconv.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "tools/PictureConsultDemoReplies.h"
#include "tools/WebApiReplies.h"

namespace consultation_demo {

namespace {

struct DemoDoctor {
    const char* number;
    const char* name;
    const char* title;
    const char* department;
    const char* speciality;
    int phoneCount, textCount;
    bool phone, text;
};

// The 23 doctors of 浙江省人民医院.
const std::vector<DemoDoctor>& doctors() {
    static const std::vector<DemoDoctor> all = {
        {"D1", "王建国", "主任医师", "心血管内科", "高血压、冠心病、心力衰竭的诊治", 126, 342, true, true},
        {"D2", "李秀英", "副主任医师", "内分泌科", "糖尿病、甲状腺疾病、骨质疏松", 88, 215, true, true},
        {"D3", "陈志明", "副主任医师", "心血管内科", "高血压、冠心病的诊治与随访", 45, 130, false, true},
        {"D4", "张丽华", "主任医师", "呼吸内科", "慢性咳嗽、哮喘、慢阻肺", 97, 188, true, false},
        {"D5", "刘洋", "主治医师", "全科", "体检报告解读、慢病管理", 63, 276, true, true},
        {"D6", "赵文静", "副主任医师", "全科", "健康评估、常见病诊治", 51, 164, true, true},
        {"D7", "孙志强", "主任医师", "心血管内科", "心律失常、血脂异常", 140, 301, true, true},
        {"D8", "周敏", "主治医师", "内分泌科", "肥胖、代谢综合征", 32, 97, false, true},
        {"D9", "吴晓东", "副主任医师", "消化内科", "幽门螺杆菌感染、肠易激综合征", 58, 143, true, true},
        {"D10", "郑晓燕", "主治医师", "呼吸内科", "肺结节随访、睡眠呼吸暂停", 27, 86, true, false},
        {"D11", "冯立新", "主任医师", "全科", "老年慢病、多重用药指导", 112, 254, true, true},
        {"D12", "褚红梅", "主治医师", "内分泌科", "妊娠糖尿病、甲亢", 39, 120, true, true},
        {"D13", "卫国平", "副主任医师", "心血管内科", "高血压急症、动脉硬化", 74, 168, false, false},
        {"D14", "蒋丽", "主治医师", "全科", "体检异常指标解读", 44, 199, true, true},
        {"D15", "沈建华", "主任医师", "消化内科", "消化道早癌筛查", 133, 287, true, true},
        {"D16", "韩雪", "主治医师", "呼吸内科", "过敏性鼻炎、支气管炎", 22, 75, true, true},
        {"D17", "杨帆", "副主任医师", "内分泌科", "痛风、高尿酸血症", 66, 152, true, false},
        {"D18", "朱琳", "主治医师", "全科", "家庭医生签约服务", 35, 118, true, true},
        {"D19", "秦海涛", "主任医师", "心血管内科", "心脏康复、运动处方", 95, 210, true, true},
        {"D20", "尤佳", "主治医师", "全科", "便秘、功能性消化不良", 29, 91, false, true},
        {"D21", "许文博", "副主任医师", "呼吸内科", "肺功能评估、戒烟指导", 48, 133, true, true},
        {"D22", "何静", "主治医师", "全科", "中老年健康管理", 41, 127, true, true},
        {"D23", "吕晨", "主任医师", "内分泌科", "垂体及肾上腺疾病", 102, 230, true, true},
    };
    return all;
}

pf::Value item(const DemoDoctor& d, const std::string& host, bool serviceFlags) {
    pf::Dict v{{"YSBH", pf::Value(d.number)},
               {"XM", pf::Value(d.name)},
               {"ZPURL", pf::Value(host + "demo/doctor-photos/demo_doctor_" + d.number + ".png")},
               {"ZCMC", pf::Value(d.title)},
               {"YYMC", pf::Value("浙江省人民医院")},
               {"JJ", pf::Value(std::string(d.name) + "，" + d.department + d.title + "，从事临床工作多年。")},
               {"YSTC", pf::Value(d.speciality)},
               {"SFBZ", pf::Value(3)},
               {"IsGZ", pf::Value("0")},
               {"ZXCS", pf::Value(d.phoneCount)},
               {"TWZXCS", pf::Value(d.textCount)},
               {"TWZXSFBZ", pf::Value(0)},
               {"KSMC", pf::Value(d.department)}};
    if (serviceFlags) {
        v.set("SFTGZXFW", pf::Value(d.phone ? "Y" : "N"));
        v.set("SFTGTWZXFW", pf::Value(d.text ? "Y" : "N"));
    }
    return pf::Value(std::move(v));
}

std::string list(std::int64_t total, pf::Array items) {
    return webapi_replies::results(
        pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)}, {"YSList", pf::Value(std::move(items))}})});
}

std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1") + "/"; }

int number(const std::optional<std::string>& text, int fallback) {
    try {
        return text && !text->empty() ? std::stoi(*text) : fallback;
    } catch (...) {
        return fallback;
    }
}

// The page of a list of indexes into doctors().
std::string pageOf(const std::vector<std::size_t>& matches, const std::string& host, int pageIndex, int pageSize,
                   bool serviceFlags) {
    pf::Array items;
    const std::size_t from = std::size_t(std::max(0, pageIndex - 1)) * std::size_t(std::max(1, pageSize));
    for (std::size_t i = from; i < matches.size() && i < from + std::size_t(std::max(1, pageSize)); ++i)
        items.push_back(item(doctors()[matches[i]], host, serviceFlags));
    return list(std::int64_t(matches.size()), std::move(items));
}

std::vector<std::size_t> everyone() {
    std::vector<std::size_t> all(doctors().size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

}  // namespace

std::string toGb18030(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != std::size_t(-1);
    iconv_close(cd);
    if (!ok) return utf8;
    out.resize(out.size() - outLeft);
    return out;
}

std::string doctorPage(const std::string& host, int pageIndex, int pageSize) {
    return pageOf(everyone(), host, pageIndex, pageSize, true);
}

std::string webApi(const pf::test::RecordedRequest& r) {
    if (auto consultation = picture_consult_demo::webApi(r)) return *consultation;
    const std::string type = r.queryItem("type").value_or("");
    const std::string host = hostOf(r);
    const int page = number(r.queryItem("PageIndex"), 1);
    if (type == "15") {
        // The hospital's doctors for a member with reports there; a member without any is
        // recommended the same doctors, as the operator recommends its partner hospital's.
        const std::string hospitals = r.queryItem("YYBH").value_or("");
        if (!hospitals.empty() && hospitals.find("H0571") == std::string::npos) return list(0, {});
        return pageOf(everyone(), host, page, 10, true);
    }
    if (type == "31") {
        const std::string keyword = r.queryItem("KeyWord").value_or("");
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < doctors().size() && !keyword.empty(); ++i) {
            const DemoDoctor& d = doctors()[i];
            for (const char* field : {d.name, d.department, d.speciality})
                if (std::string(field).find(keyword) != std::string::npos) {
                    found.push_back(i);
                    break;
                }
        }
        return pageOf(found, host, page, 10, true);
    }
    if (type == "25") {
        // The general practitioners and the report's own doctor's colleagues: seven doctors.
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < doctors().size(); ++i)
            if (std::string(doctors()[i].department) == "全科") found.push_back(i);
        return pageOf(found, host, page, 10, false);
    }
    if (type == "23") return list(2, {});
    if (type == "26") return {};
    if (type == "12" || type == "33") return R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})";
    return R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[]})";
}

std::string communityUser(const pf::test::RecordedRequest& r) {
    const std::string member = r.queryItem("uuid").value_or("");
    const std::string json = pf::Json::write(pf::Value(pf::Dict{
        {"code", pf::Value(0)},
        {"data", pf::Value(pf::Dict{{"nickName", pf::Value("悠衡会员")}, {"userId", pf::Value("C" + member)}})}}));
    return toGb18030(json);
}

std::optional<pf::test::LoopbackAnswer> portrait(const pf::test::RecordedRequest& r) {
    if (auto sent = picture_consult_demo::picture(r)) return sent;
    const std::string marker = "/demo/doctor-photos/";
    const auto at = r.path.find(marker);
    if (at == std::string::npos) return std::nullopt;
    return generatedPicture(r.path.substr(at + marker.size()));
}

std::optional<pf::test::LoopbackAnswer> generatedPicture(const std::string& file) {
    auto path = SafeFileName::pathInFolder(pf::AppHome::generatedResources(), file);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    pf::test::LoopbackAnswer a;
    a.contentType = "image/png";
    a.body = bytes.str();
    return a;
}

std::optional<pf::Value> doctorItem(const std::string& YSBH, const std::string& host) {
    for (const DemoDoctor& d : doctors())
        if (YSBH == d.number) return item(d, host, true);
    return std::nullopt;
}

}  // namespace consultation_demo
