/*
 * Answers the consultation interface from the catalogue's doctor records and serves the drawn
 * portraits they link to. webApi() lets picture_consult_demo answer first, then goes by the
 * request's type. The doctor types select indexes with doctorsWhere(), and pageOf() turns one page
 * of them into list items. portrait() takes the file name from the path and hands it to
 * generatedPicture(), which reads the file from the generated resources.
 */
#include "tools/ConsultationDemoReplies.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "tools/DemoData.h"
#include "tools/PictureConsultDemoReplies.h"
#include "tools/WebApiReplies.h"

namespace consultation_demo {

namespace {

// The hospital's 23 doctors and their introduction are the reply catalogue's part
// "consultation-doctors".
const pf::Value& data() { return demo_data::part("consultation-doctors"); }
const pf::Array& doctors() { return demo_data::list(data(), "doctors"); }

pf::Value item(const pf::Value& d, const std::string& host, bool serviceFlags) {
    // Copies a member with its JSON type kept, so a number in the record stays a number in the
    // reply.
    const auto copied = [&](const char* key) { return demo_data::member(d, key); };
    const std::string number = demo_data::text(d, "YSBH");
    pf::Dict v{{"YSBH", pf::Value(number)},
               {"XM", copied("XM")},
               {"ZPURL", pf::Value(host + "demo/doctor-photos/demo_doctor_" + number + ".png")},
               {"ZCMC", copied("ZCMC")},
               {"YYMC", pf::Value(demo_data::text(data(), "hospital"))},
               {"JJ", pf::Value(demo_data::filled(demo_data::text(data(), "introduction"), d))},
               {"YSTC", copied("YSTC")},
               {"SFBZ", pf::Value(3)},
               {"IsGZ", pf::Value("0")},
               {"ZXCS", copied("ZXCS")},
               {"TWZXCS", copied("TWZXCS")},
               {"TWZXSFBZ", pf::Value(0)},
               {"KSMC", copied("KSMC")}};
    // Without the flags the two keys are absent altogether, not null or zero.
    if (serviceFlags) {
        v.set("SFTGZXFW", copied("SFTGZXFW"));
        v.set("SFTGTWZXFW", copied("SFTGTWZXFW"));
    }
    return pf::Value(std::move(v));
}

// The total is the number of matches over all pages, not the length of this page's list.
std::string list(std::int64_t total, pf::Array items) {
    return webapi_replies::results(
        pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)}, {"YSList", pf::Value(std::move(items))}})});
}

std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1") + "/"; }

// The page of a list of indexes into doctors().
std::string pageOf(const std::vector<std::size_t>& matches, const std::string& host, int pageIndex, int pageSize,
                   bool serviceFlags) {
    pf::Array items;
    // A page index or size below 1 counts as 1. With 23 matches in pages of ten, page 3 holds the
    // last three doctors while Recordcount stays 23.
    for (std::size_t i : demo_data::pageOf(matches, std::max(1, pageIndex), std::max(1, pageSize)))
        items.push_back(item(doctors()[i], host, serviceFlags));
    return list(std::int64_t(matches.size()), std::move(items));
}

// The doctors a test holds, by their place in doctors().
template <class Test>
std::vector<std::size_t> doctorsWhere(Test&& holds) {
    // Indexes are kept in catalogue order, so successive pages neither repeat nor skip a doctor,
    // and only the requested page's items are built.
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < doctors().size(); ++i)
        if (holds(doctors()[i])) found.push_back(i);
    return found;
}

}  // namespace

std::string webApi(const pf::test::RecordedRequest& r) {
    if (auto consultation = picture_consult_demo::webApi(r)) return *consultation;
    const std::string type = r.queryItem("type").value_or("");
    const std::string host = hostOf(r);
    const int page = demo_data::numberOr(r.queryItem("PageIndex"), 1);
    if (type == "15") {
        // The hospital's doctors for a member with reports there; a member without any is
        // recommended the same doctors, as the operator recommends its partner hospital's.
        const std::string hospitals = r.queryItem("YYBH").value_or("");
        // An empty YYBH passes and gets the full list. Otherwise H0571 has to occur somewhere in
        // the text, so "H0001,H0571" gets the doctors and "H0001" alone gets a count of 0.
        if (!hospitals.empty() && hospitals.find("H0571") == std::string::npos) return list(0, {});
        return pageOf(doctorsWhere([](const pf::Value&) { return true; }), host, page, 10, true);
    }
    if (type == "31") {
        const std::string keyword = r.queryItem("KeyWord").value_or("");
        return pageOf(doctorsWhere([&](const pf::Value& d) {
                          // An empty keyword is found in every text, so without this check it
                          // would list all the doctors.
                          if (keyword.empty()) return false;
                          // A match in one of the three fields is enough, and each doctor is
                          // listed once however many of them match.
                          for (const char* field : {"XM", "KSMC", "YSTC"})
                              if (demo_data::text(d, field).find(keyword) != std::string::npos) return true;
                          return false;
                      }),
                      host, page, 10, true);
    }
    if (type == "25") {
        // The general practitioners and the report's own doctor's colleagues: seven doctors.
        const std::string general = demo_data::text(data(), "generalDepartment");
        return pageOf(doctorsWhere([&](const pf::Value& d) { return demo_data::text(d, "KSMC") == general; }), host, page,
                      10, false);
    }
    // Here Recordcount carries the message count, and the doctor list stays empty.
    if (type == "23") return list(demo_data::member(data(), "messageCount").intValue(), {});
    // The body is an empty string, not an empty JSON result.
    if (type == "26") return {};
    if (type == "12" || type == "33") return webapi_replies::reply(0, webapi_replies::said("reviewed"));
    // Any other type, and a request without one, gets a result with no entries.
    return webapi_replies::results({});
}

std::optional<pf::test::LoopbackAnswer> portrait(const pf::test::RecordedRequest& r) {
    // picture_consult_demo is asked first; only when it has no picture is the path searched for
    // the portrait folder.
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
    // A missing file gives nothing rather than an empty picture.
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    pf::test::LoopbackAnswer a;
    a.contentType = "image/png";
    a.body = bytes.str();
    return a;
}

std::optional<pf::Value> doctorItem(const std::string& YSBH, const std::string& host) {
    for (const pf::Value& d : doctors())
        if (YSBH == demo_data::text(d, "YSBH")) return item(d, host, true);
    return std::nullopt;
}

}  // namespace consultation_demo
