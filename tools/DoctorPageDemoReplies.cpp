/*
 * Answers the doctor page's requests: the doctor's detail, the pages of reviews, the switch for
 * following a doctor and the reply to a consultation call. webApi() picks the handler by the
 * query's type, and each handler reads its parameters through picture_consult_demo::params.
 * Reviews are not stored but worked out from their index, so the detail and the review list agree.
 * The follows are the state that changes here: one mutex guards them, setFollowed() saves them
 * after each change, and restore() replaces what is in memory with what was kept, so it belongs
 * before the first request.
 */
#include "tools/DoctorPageDemoReplies.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/OperatorReplies.h"
#include "tools/WebApiReplies.h"
#include "tools/PictureConsultDemoReplies.h"

namespace doctor_page_demo {

namespace {

constexpr int kManyReviews = 45;

// The detail's texts and figures, the reviewers, the demo account's follows and the number
// to dial are the reply catalogue's part "doctor-page".
const pf::Value& data() { return demo_data::part("doctor-page"); }

// Two sets are needed because the catalogue's follows cannot be erased: ending one is recorded in
// `dropped`. setFollowed() moves a key from one set to the other, so it never leaves it in both.
struct Follows {
    std::mutex mutex;
    std::set<std::string> doctors;  // member + "/" + doctor
    // Filled for whichever member ends a follow, but followed() consults it for the demo account
    // alone.
    std::set<std::string> dropped;  // the demo account's own follows ended
};
Follows& follows() {
    static Follows f;
    return f;
}

// The follows are kept in the home's demo state, so that a restart finds them.
constexpr const char* kStateKind = "follows";

pf::Array textsOf(const std::set<std::string>& texts) {
    pf::Array out;
    for (const std::string& t : texts) out.push_back(pf::Value(t));
    return out;
}

// A missing key or a value that is no array gives an empty set.
std::set<std::string> keptTexts(const pf::Value& kept, const char* key) {
    std::set<std::string> out;
    if (const pf::Value* list = kept.get(key); list && list->array())
        for (const pf::Value& v : *list->array()) out.insert(v.description());
    return out;
}

std::string ok(pf::Value result) { return webapi_replies::results(pf::Array{std::move(result)}); }

// A missing parameter and one that is not a string both read as empty; numbers are not converted.
std::string text(const pf::Value& params, const char* key) {
    const pf::Value* v = params.get(key);
    return v && v->string() ? *v->string() : std::string();
}

// One doctor has enough reviews to page through: 45 at the default size of 20 make pages of 20, 20
// and 5.
int reviewCount(const std::string& YSBH) { return YSBH == kManyReviewsDoctor ? kManyReviews : 3; }

std::string detail(const pf::test::RecordedRequest& r) {
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultDoctorDetail);
    const std::string YSBH = text(p, "YSBH"), member = text(p, "HYBH");
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    auto item = consultation_demo::doctorItem(YSBH, host);
    if (!item) return webapi_replies::reply(1, webapi_replies::said("doctorMissing"));
    pf::Dict d = *item->dict();
    d.set("YSTC", pf::Value(text(*item, "YSTC") + demo_data::text(data(), "specialityMore")));
    // Filled from `item`, not `d`, so the introduction sees YSTC without the addition made above.
    d.set("JJ", pf::Value(demo_data::filled(demo_data::text(data(), "introduction"), *item)));
    if (const pf::Dict* details = demo_data::member(data(), "details").dict())
        for (const auto& [key, value] : *details) d.set(key, value);
    d.set("PJCS", pf::Value(reviewCount(YSBH)));
    d.set("YSLX", pf::Value("1"));
    d.set("IsGZ", pf::Value(followed(member, YSBH) ? "1" : "0"));
    // The same three entries that open the review list; reviewCount() is never below three.
    d.set("PJXXList", pf::Value(pf::Array{review(0), review(1), review(2)}));
    return ok(pf::Value(pf::Dict{{"YSDetial", pf::Value(std::move(d))}}));
}

std::string reviews(const pf::test::RecordedRequest& r) {
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultReviews);
    const std::string YSBH = text(p, "YSBH");
    const int total = reviewCount(YSBH);
    int page = 1, size = 20;
    // std::stoi throws on empty or non-numeric text, and what was not yet read keeps its default:
    // PageIndex "2" with an empty PageSize gives page 2 of 20, while a bad PageIndex leaves
    // PageSize unread. Zero and negative numbers become 1.
    try {
        page = std::max(1, std::stoi(text(p, "PageIndex")));
        size = std::max(1, std::stoi(text(p, "PageSize")));
    } catch (...) {
    }
    pf::Array items;
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(std::max(0, total)), page, size);
    for (std::size_t n = span.from; n < span.to; ++n) items.push_back(review(int(n)));
    // Recordcount is the total over all pages, not the number of items in this one.
    return ok(pf::Value(pf::Dict{{"Recordcount", pf::Value(total)}, {"YSDetial", pf::Value(std::move(items))}}));
}

std::string follow(const pf::test::RecordedRequest& r) {
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultFollow);
    // In the request "0" starts the follow and anything else, even a missing value, ends it; in
    // the detail's reply "1" means followed.
    setFollowed(text(p, "HYBH"), text(p, "YSBH"), text(p, "IsGZ") == "0");
    return webapi_replies::reply(0, webapi_replies::said("done"));
}

}  // namespace

// The reviewers in turn, each with a score of a turn of its own.
pf::Value review(int n) {
    const pf::Array& reviewers = demo_data::list(data(), "reviewers");
    const pf::Array& scores = demo_data::list(data(), "scores");
    // Both lists must hold at least one entry, since their sizes are divisors here, and n must not
    // be negative.
    const pf::Value& reviewer = reviewers[std::size_t(n) % reviewers.size()];
    // Days run down from 28 to 1 and start again: n = 13 gives day 15 at 10:23, n = 20 gives day
    // 8, padded to "08".
    const int day = 28 - n % 28;
    return pf::Value(pf::Dict{{"XM", demo_data::member(reviewer, "XM")},
                              {"SJHM", demo_data::member(reviewer, "SJHM")},
                              {"PJSJ", pf::Value("2016-06-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:2" +
                                                 std::to_string(n % 10))},
                              {"PJNR", demo_data::member(reviewer, "PJNR")},
                              {"PJFS", scores[std::size_t(n) % scores.size()]},
                              {"BQPL", demo_data::member(reviewer, "BQPL")}});
}

std::optional<std::string> webApi(const pf::test::RecordedRequest& r) {
    const std::string type = r.queryItem("type").value_or("");
    if (type == "17") return detail(r);
    if (type == "18") return reviews(r);
    if (type == "19") return follow(r);
    return std::nullopt;
}

std::string memberConsulte(const std::string& YSBH) {
    // One doctor number is set aside to show the refusal for a low balance.
    if (YSBH == kLowBalanceDoctor) return operator_replies::refused("MemberConsulte", webapi_replies::said("lowBalance"));
    return operator_replies::done("MemberConsulte", webapi_replies::said("consultSent"), demo_data::text(data(), "dialNumber"));
}

bool followed(const std::string& member, const std::string& YSBH) {
    const std::string key = member + "/" + YSBH;
    // The mutex is not recursive, so setFollowed() and restore() must not call this while they
    // hold it.
    std::lock_guard lock(follows().mutex);
    if (follows().doctors.count(key)) return true;
    // The demo account's own follows, unless ended.
    if (member != operator_replies::kAccount || follows().dropped.count(key)) return false;
    const std::vector<std::string> own = demo_data::texts(data(), "followedDoctors");
    return std::find(own.begin(), own.end(), YSBH) != own.end();
}

void setFollowed(const std::string& member, const std::string& YSBH, bool follow) {
    const std::string key = member + "/" + YSBH;
    std::lock_guard lock(follows().mutex);
    if (follow) {
        follows().doctors.insert(key);
        follows().dropped.erase(key);
    } else {
        follows().doctors.erase(key);
        follows().dropped.insert(key);
    }
    // Saved while still locked, so that concurrent changes are written in the order they were
    // made.
    demo_state::save(kStateKind, pf::Value(pf::Dict{{"doctors", pf::Value(textsOf(follows().doctors))},
                                                    {"dropped", pf::Value(textsOf(follows().dropped))}}));
}

void restore() {
    std::lock_guard lock(follows().mutex);
    const pf::Value kept = demo_state::load(kStateKind);
    follows().doctors = keptTexts(kept, "doctors");
    follows().dropped = keptTexts(kept, "dropped");
}

}  // namespace doctor_page_demo
