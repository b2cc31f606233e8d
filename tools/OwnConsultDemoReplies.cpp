/*
 * Carries the picture-text consultations between their live state, the demo's saved state and the
 * question list. The live consultations belong to picture_consult_demo and nothing is cached here:
 * restore hands it the saved value, keepAfter saves what it then holds, and withOwnQuestions turns
 * the same value into rows of a reply built elsewhere. keepAfter therefore belongs after the
 * request has been handled, as it saves the state of that moment.
 */
#include "tools/OwnConsultDemoReplies.h"

#include <algorithm>

#include "foundation/Configuration.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/PictureConsultDemoReplies.h"

namespace own_consult_demo {
namespace {

// Loading and saving share this key; under a changed one, consultations already kept would not be
// found.
constexpr const char* kStateKind = "freeConsultations";

std::string typeOf(const pf::test::RecordedRequest& r) { return r.queryItem("type").value_or(""); }

// The desk's doctor as the picture-text consultation names him (the reply catalogue's part
// "picture-consultation"); his number and the word for a consultation not evaluated yet are
// the part "own-consultations".
const pf::Value& desk() { return demo_data::part("picture-consultation"); }
const pf::Value& words() { return demo_data::part("own-consultations"); }

// A consultation's row of 我的咨询: the desk's doctor, its last message and when it came.
pf::Value row(const pf::Value& consultation, const std::string& host) {
    const pf::Value* messages = consultation.get("messages");
    // Stays null for a consultation without messages, whose row then has empty text and time 0.
    const pf::Value* last = messages && messages->array() && !messages->array()->empty() ? &messages->array()->back() : nullptr;
    const bool picture = last && last->get("picture") && last->get("picture")->boolValue();
    const std::string content = last ? last->text("content").value_or("") : "";
    const double time = last && last->get("time") ? last->get("time")->doubleValue() : 0;
    return pf::Value(pf::Dict{
        {"DQYS", pf::Value(demo_data::text(words(), "doctorNumber"))},
        {"ZPURL", pf::Value(demo_data::text(desk(), "doctorPhoto"))},
        {"XM", pf::Value(demo_data::text(desk(), "doctor"))},
        {"ZXBH", pf::Value(consultation.text("ZXBH").value_or(""))},
        {"ZHHFSJ", pf::Value(pf::DateFormatter::formatDate(pf::Date(time), "yyyy-MM-dd HH:mm"))},
        {"HFLB", pf::Value(picture ? 0 : 1)},
        {"HFWT", pf::Value(picture ? host + "demo/consult-pictures/" + content : content)},
        {"SFPJ", pf::Value(demo_data::text(words(), "notEvaluated"))}});
}

}  // namespace

void restore() { picture_consult_demo::restore(demo_state::load(kStateKind)); }

void keepAfter(const pf::test::RecordedRequest& r) {
    static const char* const kTypes[] = {"9", "10", "11", "13", "22"};
    const std::string type = typeOf(r);
    if (std::none_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; })) return;
    // Saves the whole set each time, not just the consultation the request touched.
    demo_state::save(kStateKind, picture_consult_demo::kept());
}

std::string withOwnQuestions(const pf::test::RecordedRequest& r, std::string reply) {
    if (typeOf(r) != "8") return reply;
    const std::string member =
        picture_consult_demo::params(r, ConfigKey::kCipherConsultQuestions).text("HYBH").value_or("");
    // The pointers below lead into parsed, so edits through them change what is written at the
    // end. Each is null once a step before it fails, which lets one check of rows cover a reply of
    // another shape.
    auto parsed = pf::Json::parse(reply);
    pf::Dict* top = parsed ? parsed->dict() : nullptr;
    pf::Value* list = top ? top->find("ResultList") : nullptr;
    pf::Value* first = list && list->array() && !list->array()->empty() ? &list->array()->front() : nullptr;
    pf::Dict* page = first ? first->dict() : nullptr;
    pf::Value* rows = page ? page->find("TWZXList") : nullptr;
    if (!rows || !rows->array() || member.empty()) return reply;
    // The newest consultation first, ahead of the earlier questions.
    const pf::Value kept = picture_consult_demo::kept();
    const pf::Value* all = kept.get("consultations");
    std::vector<pf::Value> own;
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    for (const pf::Value& c : all && all->array() ? *all->array() : pf::Array{})
        if (c.text("member") == member) own.push_back(row(c, host));
    // Text order is time order in "yyyy-MM-dd HH:mm": "2016-05-03 08:30" goes before "2016-05-03
    // 08:05". Rows of the same minute keep their stored order.
    std::stable_sort(own.begin(), own.end(), [](const pf::Value& a, const pf::Value& b) {
        return a.text("ZHHFSJ").value_or("") > b.text("ZHHFSJ").value_or("");
    });
    if (own.empty()) return reply;
    rows->array()->insert(rows->array()->begin(), own.begin(), own.end());
    const pf::Value* count = page->find("Recordcount");
    // The total grows with the rows put in: 45 and two own consultations give 47; a missing count
    // starts at 0.
    page->set("Recordcount", pf::Value(std::int64_t((count ? count->intValue() : 0) + std::int64_t(own.size()))));
    return pf::Json::write(*parsed);
}

}  // namespace own_consult_demo
