#include "tools/ConsultedDoctorsDemoReplies.h"

#include <algorithm>

#include "monitoring/DemoReadings.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/DemoData.h"
#include "tools/DoctorPageDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace consulted_demo {

namespace {

// What the consulted doctors add to the demo doctors' records, their older detail's
// introduction, their hours and the reviews are the reply catalogue's part "consulted-doctors".
const pf::Value& data() { return demo_data::part("consulted-doctors"); }
std::string text(const pf::Value& record, const char* key) { return demo_data::text(record, key); }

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

// The code of a doctor's title (1 for a title without one).
std::string codeOf(const std::string& title) {
    const pf::Value* code = demo_data::member(data(), "titleCodes").get(title);
    return std::to_string(code ? code->intValue() : 1);
}

std::string consultedDoctor(int index, const std::string& host) {
    const std::string YSBH = "D" + std::to_string(index + 1);
    const pf::Value item = consultation_demo::doctorItem(YSBH, host).value_or(pf::Value(pf::Dict{}));
    const pf::Value* consulted = demo_data::member(data(), "consulted").at(std::size_t(index));
    auto fromItem = [&](const char* key) { return text(item, key); };
    auto fromConsulted = [&](const char* key) { return element(key, consulted ? text(*consulted, key) : ""); };
    return "<YSJBXX>" + element("YSBH", YSBH) + element("HYBH", "&lt;null&gt;") + element("XM", fromItem("XM")) +
           fromConsulted("XB") + element("YSZP", fromItem("ZPURL")) + element("YYMC", fromItem("YYMC")) +
           element("KSMC", fromItem("KSMC")) + element("ZCBH", codeOf(fromItem("ZCMC"))) + fromConsulted("WHCDBH") +
           fromConsulted("CJGZNF") + fromConsulted("PJCS") + element("SC", fromItem("YSTC")) +
           element("PJXM", index % 3 == 0 ? "003,001" : "002") + fromConsulted("ZXFWFS") + element("SFBZ", "3") +
           element("QBZXJE", "0") + element("QBZXBKSC", "0") + element("YSLX", "1") + "</YSJBXX>";
}

}  // namespace

std::string myConsultedDoctor(const pf::test::RecordedRequest& r) {
    const int page = std::max(1, number(field(r, "PageIndex"), 1));
    const int size = std::clamp(number(field(r, "PageSize"), 10), 1, 50);
    std::string rows;
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(kConsultedDoctors), page, size);
    for (std::size_t i = span.from; i < span.to; ++i) rows += consultedDoctor(int(i), hostOf(r));
    return ops::soap("MyConsultedDoctor", ops::status(0, "成功") + element("RecordCount", std::to_string(kConsultedDoctors)) +
                                              "<DoctorList>" + rows + "</DoctorList>");
}

std::string doctorDetail(const pf::test::RecordedRequest& r) {
    const std::string YSBH = field(r, "YSBH");
    const std::string member = field(r, "HYBH");
    const pf::Value item = consultation_demo::doctorItem(YSBH, hostOf(r)).value_or(pf::Value(pf::Dict{}));
    const bool followed = doctor_page_demo::followed(member, YSBH);
    return ops::soap("GetDoctorDetailInfo",
                     ops::status(0, "成功") + "<DoctorDetail>" + element("YSBH", YSBH) + element("XM", text(item, "XM")) +
                         element("KSMC", text(item, "KSMC")) + element("SFGZ", followed ? "Y" : "N") +
                         element("JJ", demo_data::filled(text(data(), "introduction"), item)) + "</DoctorDetail>");
}

std::string workTime(const pf::test::RecordedRequest& r) {
    const std::string YSBH = field(r, "YSBHLB");
    const pf::Value& hours = demo_data::member(data(), "workHours");
    std::string rows;
    for (const std::string& day : demo_data::texts(data(), "workDays"))
        rows += "<DoctorWorkTime>" + element("YSBH", YSBH) + element("XQ", day) +
                element("KSSJ", demo_data::textAt(hours, 0)) + element("JSSJ", demo_data::textAt(hours, 1)) +
                "</DoctorWorkTime>";
    return ops::soap("GetDoctorWorkTime", ops::status(0, "成功") + "<WorkTime_List>" + rows + "</WorkTime_List>");
}

std::string reviews(const pf::test::RecordedRequest& r) {
    // The reviewers take turns; the first of them is the demo account.
    const pf::Array& reviewers = demo_data::list(data(), "reviews");
    const std::string YSBH = field(r, "YSBH");
    const int page = std::max(1, number(field(r, "PageIndex"), 1));
    const int size = std::clamp(number(field(r, "PageSize"), 10), 1, 50);
    std::string rows;
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(kReviews), page, size);
    for (int i = int(span.from); i < int(span.to); ++i) {
        const std::size_t k = std::size_t(i) % reviewers.size();
        const pf::Value& review = reviewers[k];
        const int day = 28 - i;
        rows += "<ReadReviewsInfo>" + element("HYXM", text(review, "HYXM")) +
                element("HYBH", k == 0 ? ops::kAccount : "HY2016" + std::to_string(1100 + i)) +
                element("ZXSJ", "2016-05-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:" +
                                    std::to_string(10 + i) + ":00") +
                element("ZXPJ", text(review, "ZXPJ")) + element("PJXM", text(review, "PJXM")) + element("YSBH", YSBH) +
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
