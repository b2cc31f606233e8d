#include "tools/MyConsultDemoReplies.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Json.h"
#include "foundation/Configuration.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/PictureConsultDemoReplies.h"

namespace my_consult_demo {

namespace {

constexpr int kPhoneConsultations = 25;

std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1") + "/"; }

int pageOf(const pf::test::RecordedRequest& r) {
    const std::string page =
        picture_consult_demo::params(r, ConfigKey::kCipherConsultPhoneList).text("PageIndex").value_or("1");
    return std::max(1, std::atoi(page.c_str()));
}

std::string listReply(std::int64_t total, const char* key, pf::Array items) {
    return pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ReturnMsg", pf::Value("成功")},
        {"ResultList",
         pf::Value(pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)}, {key, pf::Value(std::move(items))}})})}}));
}

std::string photoOf(const std::string& number, const std::string& host) {
    auto item = consultation_demo::doctorItem(number, host);
    return item ? item->text("ZPURL").value_or("") : "";
}

std::string nameOf(const std::string& number, const std::string& host) {
    auto item = consultation_demo::doctorItem(number, host);
    return item ? item->text("XM").value_or("") : "";
}

std::string questions(const std::string& host) {
    struct Q {
        const char* doctor;
        const char* number;
        const char* time;
        int kind;
        const char* text;
        const char* evaluated;
    };
    const Q all[] = {
        {"D1", "TW2016061401", "2016-06-14 16:20", 1, "血压142/88偏高，建议低盐饮食，一周后复测。", "未评价"},
        {"D2", "TW2016060802", "2016-06-08 10:05", 1, "空腹血糖5.4正常，继续保持运动。", "已评价"},
        {"D5", "TW2016052003", "2016-05-20 09:12", 0, "", "已评价"},
    };
    pf::Array items;
    for (const Q& q : all)
        items.push_back(pf::Value(pf::Dict{{"DQYS", pf::Value(q.doctor)},
                                           {"ZPURL", pf::Value(photoOf(q.doctor, host))},
                                           {"XM", pf::Value(nameOf(q.doctor, host))},
                                           {"ZXBH", pf::Value(q.number)},
                                           {"ZHHFSJ", pf::Value(q.time)},
                                           {"HFLB", pf::Value(q.kind)},
                                           {"HFWT", pf::Value(q.text)},
                                           {"SFPJ", pf::Value(q.evaluated)}}));
    return listReply(3, "TWZXList", std::move(items));
}

std::string phonePage(int page, const std::string& host) {
    const char* doctorsOf[] = {"D1", "D2", "D4", "D5", "D6", "D7"};
    const char* durations[] = {"5分钟", "8分钟", "12分钟", "3分钟", "15分钟"};
    const int first = (page - 1) * 20;
    pf::Array items;
    for (int i = first; i < std::min(first + 20, kPhoneConsultations); ++i) {
        const std::string doctor = doctorsOf[i % 6];
        auto item = consultation_demo::doctorItem(doctor, host);
        items.push_back(pf::Value(pf::Dict{{"ZXYSBH", pf::Value(doctor)},
                                           {"ZPURL", pf::Value(photoOf(doctor, host))},
                                           {"XM", pf::Value(nameOf(doctor, host))},
                                           {"ZCMC", pf::Value(item ? item->text("ZCMC").value_or("") : "")},
                                           {"YYMC", pf::Value("浙江省人民医院")},
                                           {"ZXCS", pf::Value(1 + i % 3)},
                                           {"SJZXSC", pf::Value(durations[i % 5])},
                                           {"SJZXFY", pf::Value(10 + 5 * (i % 4))},
                                           {"SFPL", pf::Value(i % 3 == 0 ? 0 : 1)},
                                           {"ZXBH", pf::Value("DH2016" + std::to_string(1000 + i))}}));
    }
    return listReply(kPhoneConsultations, "DHZXList", std::move(items));
}

std::string stripDoctors(const std::string& host) {
    pf::Array items;
    for (const char* number : {"D1", "D2", "D3", "D4", "D5", "D6"})
        if (auto item = consultation_demo::doctorItem(number, host)) items.push_back(*item);
    return listReply(6, "YSList", std::move(items));
}

}  // namespace

std::optional<std::string> webApi(const pf::test::RecordedRequest& r) {
    const std::string type = r.queryItem("type").value_or("");
    const std::string host = hostOf(r);
    if (type == "8") return questions(host);
    if (type == "16") return phonePage(pageOf(r), host);
    if (type == "21") return std::string(R"({"ReturnSuccess":0,"ReturnMsg":"删除成功"})");
    if (type == "26") return stripDoctors(host);
    return std::nullopt;
}

std::optional<pf::test::LoopbackAnswer> activity(const pf::test::RecordedRequest& r) {
    const std::string path = r.path.substr(0, r.path.find('?'));
    if (path.size() >= 9 && path.compare(path.size() - 9, 9, "/hdzt.aspx") == 0) {
        pf::test::LoopbackAnswer a;
        a.contentType = "text/html; charset=utf-8";
        a.body = "<html><head><meta charset=\"utf-8\"><title>活动详情</title></head><body style=\"font-family:sans-serif\">"
                 "<h2>体检报告免费解读周</h2><p>6月13日至6月19日，浙江省人民医院的医生在线为您免费解读体检报告。</p>"
                 "<p>在首页点击医生头像，或在 咨询 中选择医生，上传报告即可提问。</p></body></html>";
        return a;
    }
    const std::string banner = "/hdzt/banner.png";
    if (path.size() < banner.size() || path.compare(path.size() - banner.size(), banner.size(), banner) != 0)
        return std::nullopt;
    return consultation_demo::generatedPicture("demo_hdzt_banner@2x.png");
}

}  // namespace my_consult_demo
