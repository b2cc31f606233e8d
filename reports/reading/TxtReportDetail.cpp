/*
 * Turns a typed-in report's result record into categories of judged items, and back into a
 * dictionary of the items that have results. fromResult collects the item records, reads and
 * judges each one, files it under its category and finally moves the abnormal items to the front.
 * The counts and savedItemsWithResult work from those categories, so an item dropped while reading
 * is missing from them too.
 */
#include "reports/reading/TxtReportDetail.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "records/ExamItemRange.h"
#include "records/ReplyFields.h"

namespace {

// Keeps a missing bound apart from an empty one: no member, null, a list or a dictionary gives no
// value, while a number or text gives its trimmed text.
std::optional<std::string> optionalText(const pf::Value& v, std::string_view key) {
    const pf::Value* m = v.get(key);
    if (!m || m->isArray() || m->isDict() || m->isNull()) return std::nullopt;
    return pf::Text::trim(m->description());
}

}  // namespace

TxtReportDetail TxtReportDetail::fromResult(const pf::Value& result) {
    TxtReportDetail d;
    // These point into `result` and are used only within this call; each item copies what it
    // needs.
    std::vector<const pf::Value*> records;
    if (const pf::Value* list = result.get("modelList")) {
        const pf::Value* items = list->get("TJ_TJBG_LR_XM");
        // The items may come as one dictionary or as a list of them; both are accepted, and list
        // entries that are not dictionaries are skipped.
        if (items && items->isDict()) records.push_back(items);
        if (items && items->array())
            for (const pf::Value& e : *items->array())
                if (e.isDict()) records.push_back(&e);
    }
    for (const pf::Value* r : records) {
        TxtReportItem item;
        // The whole record is kept beside the fields read from it, because savedItemsWithResult
        // gives it back complete.
        item.record = *r;
        item.XMBH = reading::replyText(*r, "XMBH");
        item.XMMC = reading::replyText(*r, "XMMC");
        item.JGZ = reading::replyText(*r, "JGZ");
        item.JLDW = reading::replyText(*r, "JLDW");
        item.SJLX = reading::replyText(*r, "SJLX");
        item.FLMC = reading::replyText(*r, "FLMC");
        const auto lower = optionalText(*r, "CKXX"), upper = optionalText(*r, "CKSX");
        item.range = ExamItemRange::rangeCaption(lower, upper);
        item.flag = ExamItemRange::fromBounds(lower, upper).judge(item.JGZ);
        // An item without a name is left out of the detail altogether, even when it has a result.
        if (item.XMMC.empty()) continue;
        const std::string category = item.FLMC.empty() ? kOtherCategory : item.FLMC;
        TxtReportCategory* target = nullptr;
        // Categories keep the order in which they first appear. `target` is looked up again for
        // every item, since adding a category can move the others in memory.
        for (auto& c : d.categories)
            if (c.FLMC == category) target = &c;
        if (!target) {
            d.categories.push_back(TxtReportCategory{category, {}});
            target = &d.categories.back();
        }
        target->items.push_back(std::move(item));
    }
    for (auto& c : d.categories) {
        // Abnormal items come first and both groups keep their order: normal A, abnormal B, normal
        // C, abnormal D become B, D, A, C.
        std::stable_partition(c.items.begin(), c.items.end(), [](const TxtReportItem& i) { return i.isAbnormal(); });
    }
    return d;
}

std::size_t TxtReportDetail::itemCount() const {
    std::size_t n = 0;
    for (const auto& c : categories) n += c.items.size();
    return n;
}

std::size_t TxtReportDetail::abnormalCount() const {
    std::size_t n = 0;
    for (const auto& c : categories)
        for (const auto& i : c.items) n += i.isAbnormal() ? 1 : 0;
    return n;
}

// Records are keyed by item number, so an item without one cannot be saved, and one without a
// result is left out.
pf::Dict TxtReportDetail::savedItemsWithResult() const {
    pf::Dict out;
    for (const auto& c : categories)
        for (const auto& i : c.items)
            if (!i.JGZ.empty() && !i.XMBH.empty()) out.set(i.XMBH, i.record);
    return out;
}
