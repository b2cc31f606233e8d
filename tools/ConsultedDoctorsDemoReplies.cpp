/*
 * Turns recorded requests about the demo account's consulted doctors into SOAP replies. A handler
 * reads its fields from the request body, gathers values from the "consulted-doctors" part and,
 * for doctors, from consultation_demo::doctorItem, fills catalogue text parts with them and wraps
 * the result behind a status of 0. The list handlers build their rows first and place them in an
 * outer part as one mark. The follow state is kept in doctor_page_demo: doDudozi sets it and
 * doctorDetail reads it, so a detail asked for after a follow shows the change.
 */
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

// Accepts one to six ASCII digits and nothing else, so std::stoi can neither throw nor overflow
// here. "12" gives 12, while "-1", " 3" and "1234567" give the fallback.
int number(const std::string& text, int fallback) {
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::stoi(text);
}

// The trailing slash belongs to the result, so paths can be appended directly.
std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1") + "/"; }

// The words of the replies, by what they tell.
std::string message(const char* which) { return text(demo_data::member(data(), "messages"), which); }

// The code of a doctor's title (1 for a title without one).
std::string codeOf(const std::string& title) {
    const pf::Value* code = demo_data::member(data(), "titleCodes").get(title);
    return std::to_string(code ? code->intValue() : 1);
}

// The index counts from 0 and the doctor numbers from 1, so index 0 is D1. The same index picks
// the entry of "consulted", which ties that list's order to the doctor numbers. A doctor or entry
// that is not found becomes an empty record, and the row is still written with empty texts.
std::string consultedDoctor(int index, const std::string& host) {
    const std::string YSBH = "D" + std::to_string(index + 1);
    const pf::Value item = consultation_demo::doctorItem(YSBH, host).value_or(pf::Value(pf::Dict{}));
    const pf::Value* consulted = demo_data::member(data(), "consulted").at(std::size_t(index));
    auto fromItem = [&](const char* key) { return text(item, key); };
    // The marks listed here are laid over the entry's own members. PJXM goes by the index: 0, 3, 6
    // and 9 of the twelve doctors get "003,001", the others "002".
    return demo_data::reply("consulted-doctor", consulted ? *consulted : pf::Value(),
                            {{"YSBH", YSBH},
                             {"XM", fromItem("XM")},
                             {"ZPURL", fromItem("ZPURL")},
                             {"YYMC", fromItem("YYMC")},
                             {"KSMC", fromItem("KSMC")},
                             {"ZCBH", codeOf(fromItem("ZCMC"))},
                             {"YSTC", fromItem("YSTC")},
                             {"PJXM", index % 3 == 0 ? "003,001" : "002"}});
}

}  // namespace

// A page that is not a plain number, or is 0, becomes page 1, and the size is held between 1 and
// 50. With twelve doctors at ten a page, page 2 covers places 10 to 12, so D11 and D12, and page 3
// has no rows. The count mark is the full twelve on each page, not the number of rows sent.
std::string myConsultedDoctor(const pf::test::RecordedRequest& r) {
    const int page = std::max(1, number(field(r, "PageIndex"), 1));
    const int size = std::clamp(number(field(r, "PageSize"), 10), 1, 50);
    std::string rows;
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(kConsultedDoctors), page, size);
    for (std::size_t i = span.from; i < span.to; ++i) rows += consultedDoctor(int(i), hostOf(r));
    return ops::soap("MyConsultedDoctor",
                     ops::status(0, message("listed")) +
                         demo_data::reply("consulted-doctor-list", {{"count", std::to_string(kConsultedDoctors)}, {"rows", rows}}));
}

// A number without a doctor item still gets status 0, with the number echoed and the item's fields
// empty. The introduction is filled from the item before it becomes the mark JJ, because reply()
// does not look for marks inside the values it inserts.
std::string doctorDetail(const pf::test::RecordedRequest& r) {
    const std::string YSBH = field(r, "YSBH");
    const std::string member = field(r, "HYBH");
    const pf::Value item = consultation_demo::doctorItem(YSBH, hostOf(r)).value_or(pf::Value(pf::Dict{}));
    const bool followed = doctor_page_demo::followed(member, YSBH);
    return ops::soap("GetDoctorDetailInfo", ops::status(0, message("listed")) +
                                                demo_data::reply("doctor-detail", item,
                                                                 {{"YSBH", YSBH},
                                                                  {"SFGZ", followed ? "Y" : "N"},
                                                                  {"JJ", demo_data::filled(text(data(), "introduction"), item)}}));
}

// Each work day becomes one row with the same hours: the first text of "workHours" goes to KSSJ,
// the second to JSSJ. YSBHLB is copied unchanged into the rows and does not select other hours.
std::string workTime(const pf::test::RecordedRequest& r) {
    const std::string YSBH = field(r, "YSBHLB");
    const pf::Value& hours = demo_data::member(data(), "workHours");
    std::string rows;
    for (const std::string& day : demo_data::texts(data(), "workDays"))
        rows += demo_data::reply("doctor-work-day", {{"YSBH", YSBH},
                                                     {"XQ", day},
                                                     {"KSSJ", demo_data::textAt(hours, 0)},
                                                     {"JSSJ", demo_data::textAt(hours, 1)}});
    return ops::soap("GetDoctorWorkTime", ops::status(0, message("listed")) + demo_data::reply("doctor-work-days", {{"rows", rows}}));
}

// Paging follows the rules of myConsultedDoctor, over kReviews places. The reviewer list must hold
// at least one entry, as its size is the divisor that makes the reviewers repeat.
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
        // Later places are older: place 0 is the 28th at 10:10 and place 13 the 15th at 10:23. A
        // larger kReviews has to keep both the day and the minute within their ranges.
        const int day = 28 - i;
        rows += demo_data::reply("doctor-review", review,
                                 {{"HYBH", k == 0 ? ops::kAccount : "HY2016" + std::to_string(1100 + i)},
                                  {"ZXSJ", "2016-05-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:" +
                                               std::to_string(10 + i) + ":00"},
                                  {"YSBH", YSBH},
                                  {"ZXBH", "ZX2016" + std::to_string(5000 + i)}});
    }
    return ops::soap("ViewReadReviews", ops::status(0, message("listed")) + demo_data::reply("doctor-reviews", {{"rows", rows}}));
}

// Only the value "1" follows; other values unfollow. The member comes before the doctor in
// setFollowed, as in the followed() call of doctorDetail, so both reach the same entry.
std::string doDudozi(const pf::test::RecordedRequest& r) {
    const bool follow = field(r, "CZLX") == "1";
    doctor_page_demo::setFollowed(field(r, "HYBH"), field(r, "YSBH"), follow);
    return ops::soap("DoDudozi", pf::test::returnFields(0, message(follow ? "followed" : "unfollowed")));
}

}  // namespace consulted_demo
