/*
 * Serves a feedback list and accepts new feedback over SOAP, from two sources: a fixed account
 * history loaded once from the reply catalogue, and entries held in memory for the run. A commit
 * appends to the in-memory map under the request's key, and a later list with the same key copies
 * those entries behind the fixed ones before cutting out a page. The map and the number counter
 * are shared between requests, so both are used under one mutex.
 */
#include "tools/FeedbackDemoReplies.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "monitoring/DemoReadings.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "tools/DemoData.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace feedback_demo {

namespace {

struct Feedback {
    std::string number, text, time, reply, replyTime;
};

// The demo account's feedback, oldest first, and the names a record carries are the reply
// catalogue's part "feedback".
const pf::Value& data() { return demo_data::part("feedback"); }

const std::vector<Feedback>& accountFeedback() {
    static const std::vector<Feedback> all = [] {
        std::vector<Feedback> out;
        // The order of the five values must follow the member order of Feedback, since the struct
        // is filled by position.
        for (const pf::Value& f : demo_data::list(data(), "account"))
            out.push_back({demo_data::text(f, "FKBH"), demo_data::text(f, "FKNR"), demo_data::text(f, "FKSJ"),
                           demo_data::text(f, "HFNR"), demo_data::text(f, "HFSJ")});
        return out;
    }();
    return all;
}

// Guards gSent and gNextNumber; list holds it just while copying, commit from taking the number
// until the entry is stored.
std::mutex gSentMutex;
// Feedback sent during the run, by the key it was sent under.
std::map<std::string, std::vector<Feedback>> gSent;
int gNextNumber = 1;

std::string message(const char* which) { return demo_data::text(demo_data::member(data(), "messages"), which); }

// An empty reply marks unanswered feedback: HFBZ is then "0" and the reply block is left out, as
// for entries stored by commit.
std::string record(const Feedback& f) {
    const std::string reply =
        f.reply.empty() ? ""
                        : demo_data::reply("feedback-reply",
                                           {{"HFNR", f.reply}, {"HFR", demo_data::text(data(), "HFR")}, {"HFSJ", f.replyTime}});
    return demo_data::reply("feedback-record", {{"FKBH", f.number},
                                                {"FKNR", f.text},
                                                {"FKR", demo_data::text(data(), "FKR")},
                                                {"FKSJ", f.time},
                                                {"HFBZ", f.reply.empty() ? "0" : "1"},
                                                {"reply", reply},
                                                {"PTAPKBH", demo_data::text(data(), "PTAPKBH")}});
}

std::string field(const pf::test::RecordedRequest& r, const char* name) {
    return DemoReadings::requestField(r.bodyText(), name);
}

std::string list(const pf::test::RecordedRequest& r) {
    const std::string member = field(r, "HYBH");
    const std::string key = member.empty() ? field(r, "KeyId") : member;
    std::vector<Feedback> all;
    // The fixed history belongs to the demo account alone; another key starts from an empty list
    // and sees just what was sent under it.
    if (key == ops::kAccount) all = accountFeedback();
    {
        std::lock_guard lock(gSentMutex);
        auto sent = gSent.find(key);
        if (sent != gSent.end()) all.insert(all.end(), sent->second.begin(), sent->second.end());
    }
    // Newest page first, each page in time order.
    const auto page = std::max<std::int64_t>(1, pf::Text::integerValue(field(r, "PageIndex")));
    // Keeps the page size within 1 to 50, so a size of 0 becomes 1 and 200 becomes 50.
    const auto size = std::clamp<std::int64_t>(pf::Text::integerValue(field(r, "PageSize")), 1, 50);
    // The page counted from the newest end of the list.
    const demo_data::PageSpan fromNewest = demo_data::pageOf(all.size(), page, size);
    std::string records;
    // Turns the span around to count from the end: with 13 entries and a span of 0 to 10, i runs
    // from 3 to 12, which are the ten newest, oldest of them first.
    for (std::size_t i = all.size() - fromNewest.to; i < all.size() - fromNewest.from; ++i) records += record(all[i]);
    return ops::soap("GetUserfeedback",
                     ops::status(0, message("listed")) + demo_data::reply("feedback-list", {{"records", records}}));
}

std::string commit(const pf::test::RecordedRequest& r) {
    // The text arrives escaped for XML and goes back into the replies as it came.
    const std::string text = field(r, "FKNR");
    const std::string key = field(r, "KeyId");
    if (pf::Text::trimmedView(text).empty()) return ops::refused("CommitUserFeedback", message("empty"));
    // A raw "<" would break the XML of later lists, because the text is put back into them without
    // further escaping.
    if (key.empty() || text.find('<') != std::string::npos)
        return ops::refused("CommitUserFeedback", message("malformed"));
    std::lock_guard lock(gSentMutex);
    // The first entry of the run gets FK20169001, the next FK20169002. The two empty strings are
    // the reply and its time.
    gSent[key].push_back({"FK2016" + std::to_string(9000 + gNextNumber++), text, pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss"), "", ""});
    return ops::done("CommitUserFeedback", message("thanks"));
}

}  // namespace

std::optional<std::string> soap(const std::string& method, const pf::test::RecordedRequest& r) {
    if (method == "GetUserfeedback") return list(r);
    if (method == "CommitUserFeedback") return commit(r);
    return std::nullopt;
}

}  // namespace feedback_demo
