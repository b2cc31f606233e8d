/*
 * Turns raw medical records into year groups of cards ready to show. groups sorts the records by
 * time, then walks them once, opening a group at a year's first record and copying the fields each
 * card needs; recordsOfList prepares its input when the records come wrapped in a list object.
 */
#include "reports/clinical/EMRTimeline.h"

#include <algorithm>
#include <map>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"

namespace {

double secondsOf(const pf::Value& record) {
    // A record without a time counts as 0 and so lands in the group of 1970, or 1969 in time zones
    // west of Greenwich.
    const pf::Value* ts = record.get("BLRQ_TS");
    return ts ? ts->doubleValue() : 0;
}

std::string field(const pf::Value& record, const char* key) { return record.text(key).value_or(""); }

}  // namespace

pf::Array EMRTimeline::recordsOfList(const pf::Value& modelList) {
    const pf::Value* records = modelList.get("DZBLInfo");
    if (!records) return {};
    if (const pf::Array* many = records->array()) return *many;
    if (records->isDict()) return pf::Array{*records};
    return {};
}

std::vector<EMRYearGroup> EMRTimeline::groups(const pf::Array& records, bool partner) {
    struct Dated {
        double seconds;
        const pf::Value* record;
    };
    std::vector<Dated> dated;
    dated.reserve(records.size());
    for (const pf::Value& r : records) dated.push_back({secondsOf(r), &r});
    // Stable, so records with equal times keep the order they came in.
    std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) { return a.seconds > b.seconds; });

    // One formatter per pattern, read once per record.
    pf::DateFormatter yearFormat("yyyy"), dayFormat("MM月\ndd日");
    std::vector<EMRYearGroup> out;
    std::map<std::string, std::size_t> slot;
    for (const Dated& d : dated) {
        const pf::Date date = pf::Date::dateWithTimeIntervalSince1970(d.seconds);
        const std::string year = yearFormat.stringFromDate(date);
        // slot holds positions in out rather than pointers, since push_back may move the groups.
        // For the years 2023, 2023, 2022 the first record opens position 0, the second finds it
        // and the third opens 1.
        auto [it, added] = slot.try_emplace(year, out.size());
        if (added) out.push_back(EMRYearGroup{year, {}});
        const pf::Value& r = *d.record;
        EMRCard card;
        card.medicalRecordType = field(r, "BLLX");
        card.mainSuit = field(r, partner ? "CBZD" : "ZS");
        card.monthDay = dayFormat.stringFromDate(date);
        card.JZBH = field(r, "JZBH");
        card.CXMM = field(r, "CXMM");
        card.BGBH = field(r, "MZBH");
        card.name = field(r, "XM");
        card.gender = field(r, "XB");
        const pf::Value* age = r.get("NL");
        card.age = age ? pf::format("%@", *age) : "";
        card.record = r;
        out[it->second].cards.push_back(std::move(card));
    }
    return out;
}
