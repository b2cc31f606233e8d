/*
 * Builds a demo service's JSON replies about a member's consultations, and one web page with its
 * banner, from reply catalogue records. webApi picks a builder by the query item "type"; the list
 * builders fill in doctor fields looked up by number and pass their items to listReply for the
 * common envelope. activity goes by the path instead. No state is kept here: the questions asked
 * during the run come from picture_consult_demo. Both entry points return nothing for a request
 * they do not answer.
 */
#include "tools/MyConsultDemoReplies.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "tests/support/ReplyCatalogue.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/DemoData.h"
#include "tools/PictureConsultDemoReplies.h"
#include "tools/WebApiReplies.h"

namespace my_consult_demo {

namespace {

// The holder's questions, his phone consultations' doctors and lengths and the strip's doctors
// are the reply catalogue's part "my-consultations"; the activity page is its part "activity-page".
const pf::Value& data() { return demo_data::part("my-consultations"); }

std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1") + "/"; }

// A missing page number means page 1. atoi turns text that is no number into 0, and the lower
// bound of 1 lifts that, "0" and "-3" to page 1 as well.
int pageOf(const pf::test::RecordedRequest& r) {
    const std::string page =
        picture_consult_demo::params(r, ConfigKey::kCipherConsultPhoneList).text("PageIndex").value_or("1");
    return std::max(1, std::atoi(page.c_str()));
}

// The total is passed apart from the items because a paged list reports all its records while
// sending one page of them. The key is the list's own name, which differs from one reply type to
// the next.
std::string listReply(std::int64_t total, const char* key, pf::Array items) {
    return webapi_replies::results(
        pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)}, {key, pf::Value(std::move(items))}})});
}

// A member of the list item of a demo doctor ("" when there is no such doctor).
std::string doctorText(const std::string& number, const std::string& host, const char* key) {
    auto item = consultation_demo::doctorItem(number, host);
    return item ? item->text(key).value_or("") : "";
}

std::string questions(const pf::test::RecordedRequest& r, const std::string& host) {
    // The member's own consultations of the run come first, newest first.
    const std::string member =
        picture_consult_demo::params(r, ConfigKey::kCipherConsultQuestions).text("HYBH").value_or("");
    pf::Array items = picture_consult_demo::questionsOf(member);
    for (const pf::Value& q : demo_data::list(data(), "questions")) {
        const std::string doctor = demo_data::text(q, "DQYS");
        items.push_back(pf::Value(pf::Dict{{"DQYS", pf::Value(doctor)},
                                           {"ZPURL", pf::Value(doctorText(doctor, host, "ZPURL"))},
                                           {"XM", pf::Value(doctorText(doctor, host, "XM"))},
                                           {"ZXBH", demo_data::member(q, "ZXBH")},
                                           {"ZHHFSJ", demo_data::member(q, "ZHHFSJ")},
                                           {"HFLB", demo_data::member(q, "HFLB")},
                                           {"HFWT", demo_data::member(q, "HFWT")},
                                           {"SFPJ", demo_data::member(q, "SFPJ")}}));
    }
    // Counted before the call, since items is moved from in the same argument list and the order
    // in which arguments are initialised is not fixed.
    const auto count = std::int64_t(items.size());
    return listReply(count, "TWZXList", std::move(items));
}

std::string phonePage(int page, const std::string& host) {
    const int total = int(demo_data::member(data(), "phoneConsultations").intValue());
    // A negative count from the catalogue is raised to 0 first; converted to std::size_t as it
    // stands, it would become a huge total.
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(std::max(0, total)), page, 20);
    pf::Array items;
    for (std::size_t i = span.from; i < span.to; ++i) items.push_back(phoneRecord(int(i), host));
    return listReply(total, "DHZXList", std::move(items));
}

// A listed number without a doctor item is left out, so the count is taken from the items found
// and not from the catalogue's list.
std::string stripDoctors(const std::string& host) {
    pf::Array items;
    for (const std::string& number : demo_data::texts(data(), "stripDoctors"))
        if (auto item = consultation_demo::doctorItem(number, host)) items.push_back(*item);
    const auto count = std::int64_t(items.size());
    return listReply(count, "YSList", std::move(items));
}

}  // namespace

// Everything follows from i, so a place gives the same record on every request. Place 7 has ZXCS 1
// + 7 % 3 = 2, SJZXFY 10 + 5 * 3 = 25, SFPL 1 and ZXBH "DH20161007". Both catalogue lists must
// have at least one entry, because their sizes are the divisors.
pf::Value phoneRecord(int i, const std::string& host) {
    const pf::Value& doctors = demo_data::member(data(), "phoneDoctors");
    const pf::Value& durations = demo_data::member(data(), "durations");
    const std::string doctor = demo_data::textAt(doctors, std::size_t(i) % demo_data::items(doctors).size());
    return pf::Value(pf::Dict{
        {"ZXYSBH", pf::Value(doctor)},
        {"ZPURL", pf::Value(doctorText(doctor, host, "ZPURL"))},
        {"XM", pf::Value(doctorText(doctor, host, "XM"))},
        {"ZCMC", pf::Value(doctorText(doctor, host, "ZCMC"))},
        {"YYMC", pf::Value(doctorText(doctor, host, "YYMC"))},
        {"ZXCS", pf::Value(1 + i % 3)},
        {"SJZXSC", pf::Value(demo_data::textAt(durations, std::size_t(i) % demo_data::items(durations).size()))},
        {"SJZXFY", pf::Value(10 + 5 * (i % 4))},
        {"SFPL", pf::Value(i % 3 == 0 ? 0 : 1)},
        {"ZXBH", pf::Value("DH2016" + std::to_string(1000 + i))}});
}

std::optional<std::string> webApi(const pf::test::RecordedRequest& r) {
    const std::string type = r.queryItem("type").value_or("");
    const std::string host = hostOf(r);
    if (type == "8") return questions(r, host);
    if (type == "16") return phonePage(pageOf(r), host);
    // The removal is only acknowledged: nothing is recorded here, so the lists built above do not
    // change.
    if (type == "21") return webapi_replies::reply(0, webapi_replies::said("deleted"));
    if (type == "26") return stripDoctors(host);
    return std::nullopt;
}

std::optional<pf::test::LoopbackAnswer> activity(const pf::test::RecordedRequest& r) {
    // The query is cut off so that the endings below compare with the bare path; without a "?"
    // find gives npos and the whole path stays.
    const std::string path = r.path.substr(0, r.path.find('?'));
    if (path.ends_with("/hdzt.aspx")) {
        pf::test::LoopbackAnswer a;
        a.contentType = "text/html; charset=utf-8";
        a.body = pf::test::ReplyCatalogue::shared().part("activity-page");
        return a;
    }
    if (!path.ends_with("/hdzt/banner.png")) return std::nullopt;
    return consultation_demo::generatedPicture("demo_hdzt_banner@2x.png");
}

}  // namespace my_consult_demo
