#include "tools/ConsultedDoctorsDemoReplies.h"

#include <algorithm>

#include "monitoring/DemoReadings.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/DoctorPageDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace consulted_demo {

namespace {

std::string field(const pf::test::RecordedRequest& r, const char* name) {
    return DemoReadings::requestField(r.bodyText(), name);
}

int number(const std::string& text, int fallback) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::stoi(text);
}

std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1") + "/"; }

std::string element(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

// What the consulted doctors add to the demo doctors' list records.
struct Consulted {
    const char* sex;
    const char* titleCode;
    const char* education;
    const char* startYear;
    const char* praise;
    const char* serviceMode;
};
const Consulted kConsulted[kConsultedDoctors] = {
    {"男", "4", "09", "1992", "126", "D"}, {"女", "3", "08", "1998", "88", "D"},  {"男", "3", "07", "2001", "45", "M"},
    {"女", "4", "09", "1990", "97", "D"},  {"男", "2", "07", "2008", "63", "N"},  {"女", "3", "08", "2003", "51", "D"},
    {"男", "4", "10", "1988", "140", "D"}, {"女", "2", "07", "2010", "32", "M"}, {"男", "3", "08", "2002", "58", "D"},
    {"女", "2", "06", "2011", "27", "D"},  {"男", "4", "09", "1986", "112", "D"}, {"女", "2", "08", "2009", "39", "N"},
};

int codeOf(const std::string& title) {
    if (title == "主任医师") return 4;
    if (title == "副主任医师") return 3;
    if (title == "主治医师") return 2;
    return 1;
}

std::string consultedDoctor(int index, const std::string& host) {
    const std::string YSBH = "D" + std::to_string(index + 1);
    const pf::Value item = consultation_demo::doctorItem(YSBH, host).value_or(pf::Value(pf::Dict{}));
    const Consulted& c = kConsulted[index];
    auto text = [&](const char* key) { return item.text(key).value_or(""); };
    return "<YSJBXX>" + element("YSBH", YSBH) + element("HYBH", "&lt;null&gt;") + element("XM", text("XM")) +
           element("XB", c.sex) + element("YSZP", text("ZPURL")) + element("YYMC", "浙江省人民医院") +
           element("KSMC", text("KSMC")) + element("ZCBH", std::to_string(codeOf(text("ZCMC")))) +
           element("WHCDBH", c.education) + element("CJGZNF", c.startYear) + element("PJCS", c.praise) +
           element("SC", text("YSTC")) + element("PJXM", index % 3 == 0 ? "003,001" : "002") +
           element("ZXFWFS", c.serviceMode) + element("SFBZ", "3") + element("QBZXJE", "0") +
           element("QBZXBKSC", "0") + element("YSLX", "1") + "</YSJBXX>";
}

}  // namespace

std::string myConsultedDoctor(const pf::test::RecordedRequest& r) {
    const int page = std::max(1, number(field(r, "PageIndex"), 1));
    const int size = std::clamp(number(field(r, "PageSize"), 10), 1, 50);
    std::string rows;
    for (int i = (page - 1) * size; i < std::min(kConsultedDoctors, page * size); ++i) rows += consultedDoctor(i, hostOf(r));
    return ops::soap("MyConsultedDoctor", ops::status(0, "成功") + element("RecordCount", std::to_string(kConsultedDoctors)) +
                                              "<DoctorList>" + rows + "</DoctorList>");
}

std::string doctorDetail(const pf::test::RecordedRequest& r) {
    const std::string YSBH = field(r, "YSBH");
    const std::string member = field(r, "HYBH");
    const pf::Value item = consultation_demo::doctorItem(YSBH, hostOf(r)).value_or(pf::Value(pf::Dict{}));
    const bool followed = doctor_page_demo::followed(member, YSBH);
    const std::string name = item.text("XM").value_or("");
    return ops::soap("GetDoctorDetailInfo",
                     ops::status(0, "成功") + "<DoctorDetail>" + element("YSBH", YSBH) + element("XM", name) +
                         element("KSMC", item.text("KSMC").value_or("")) + element("SFGZ", followed ? "Y" : "N") +
                         element("JJ", name + "医生毕业于浙江大学医学院，长期在浙江省人民医院从事临床工作，"
                                              "擅长常见病、慢性病的诊治与健康管理，耐心细致，深受患者好评。") +
                         "</DoctorDetail>");
}

std::string workTime(const pf::test::RecordedRequest& r) {
    const std::string YSBH = field(r, "YSBHLB");
    std::string rows;
    for (const char* day : {"星期一", "星期三", "星期五"})
        rows += "<DoctorWorkTime>" + element("YSBH", YSBH) + element("XQ", day) + element("KSSJ", "08:30") +
                element("JSSJ", "11:30") + "</DoctorWorkTime>";
    return ops::soap("GetDoctorWorkTime", ops::status(0, "成功") + "<WorkTime_List>" + rows + "</WorkTime_List>");
}

std::string reviews(const pf::test::RecordedRequest& r) {
    static const char* const kNames[] = {"张伟", "王**", "李**", "赵**", "陈**", "刘**", "杨**"};
    static const char* const kTexts[] = {
        "医生非常耐心，把体检报告里的每一项异常都讲得很清楚，还给了饮食和运动的建议。",
        "回复很及时，态度也很好。",
        "电话里讲得很细，按医生说的调整了用药，血压稳定多了。",
        "专业水平高，解答了我很多疑问，推荐给家里人了。",
        "服务很好，医德高尚。",
        "医生很负责，复查的时间也提醒了我。",
        "声音很好听，说话也很温和，很有耐心。",
    };
    static const char* const kTags[] = {"001,003", "002", "004,001", "003", "001,002,003,004", "", "002,004"};
    const std::string YSBH = field(r, "YSBH");
    const int page = std::max(1, number(field(r, "PageIndex"), 1));
    const int size = std::clamp(number(field(r, "PageSize"), 10), 1, 50);
    std::string rows;
    for (int i = (page - 1) * size; i < std::min(kReviews, page * size); ++i) {
        const int k = i % 7;
        const int day = 28 - i;
        rows += "<ReadReviewsInfo>" + element("HYXM", kNames[k]) +
                element("HYBH", k == 0 ? ops::kAccount : "HY2016" + std::to_string(1100 + i)) +
                element("ZXSJ", "2016-05-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:" +
                                    std::to_string(10 + i) + ":00") +
                element("ZXPJ", kTexts[k]) + element("PJXM", kTags[k]) + element("YSBH", YSBH) +
                element("ZXBH", "ZX2016" + std::to_string(5000 + i)) + "</ReadReviewsInfo>";
    }
    return ops::soap("ViewReadReviews", ops::status(0, "成功") + "<list>" + rows + "</list>");
}

std::string doDudozi(const pf::test::RecordedRequest& r) {
    const bool follow = field(r, "CZLX") == "1";
    doctor_page_demo::setFollowed(field(r, "HYBH"), field(r, "YSBH"), follow);
    return ops::soap("DoDudozi", "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>" +
                                     std::string(follow ? "收藏成功" : "已取消收藏") + "</ReturnMsg>");
}

}  // namespace consulted_demo
