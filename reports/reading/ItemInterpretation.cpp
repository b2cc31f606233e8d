/*
 * Turns parsed service replies into plain values: an item's interpretation, its related news and a
 * report's print code. Each reader fills named text fields through KeyValueFiller, trims them, and
 * only then tests for emptiness or converts to numbers, so blanks around a value don't count. The
 * interpretation and the print code come back as nothing when the reply can't be used, whereas the
 * news list just leaves out entries it can't show. No state is kept between calls.
 */
#include "reports/reading/ItemInterpretation.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/KeyValueFiller.h"
#include "platform/core/HtmlText.h"
#include "platform/core/Text.h"
#include "records/ReplyFields.h"

using reading::replyText;

namespace {

void trimEach(std::initializer_list<std::string*> texts) {
    for (std::string* text : texts) *text = pf::Text::trim(*text);
}

struct InterpretationHead {
    std::string XMMC, XMBH, DZS;
    template <class Fill>
    void fields(const Fill& fill) { fill("XMMC", XMMC); fill("XMBH", XMBH); fill("DZS", DZS); }
};

struct PrintCodeFields {
    std::string CXM, YXSC;
    template <class Fill>
    void fields(const Fill& fill) { fill("CXM", CXM); fill("YXSC", YXSC); }
};

// The entries of "data", a list or a lone object, as they came.
pf::Array dataEntries(const pf::Value& reply) {
    // A lone object becomes a list of one, so callers need a single loop. A missing "data", or one
    // that is neither object nor list, gives an empty list, not a failure.
    const pf::Value* data = reply.get("data");
    if (data && data->isDict()) return pf::Array{*data};
    const pf::Array* list = data ? data->array() : nullptr;
    return list ? *list : pf::Array{};
}

}  // namespace

std::optional<std::string> ItemInterpretation::errorOf(const pf::Value& reply) {
    const std::string e = replyText(reply, "error");
    if (!e.empty()) return e;
    return std::nullopt;
}

// The mere presence of "error" rules the reply out, even if its text is empty; errorOf reports
// only a text that is not empty. So a caller can get nothing from both.
std::optional<ItemInterpretation> ItemInterpretation::fromReply(const pf::Value& reply) {
    if (!reply.isDict() || reply.get("error")) return std::nullopt;
    ItemInterpretation out;
    auto head = KeyValueFiller::fill<InterpretationHead>(reply);
    trimEach({&head.XMMC, &head.XMBH, &head.DZS});
    out.XMMC = head.XMMC;
    out.XMBH = head.XMBH;
    // A negative count is raised to 0.
    out.praiseCount = std::max<long long>(0, pf::Text::integerValue(head.DZS));
    for (const pf::Value& entry : dataEntries(reply)) {
        if (!entry.isDict()) continue;
        auto section = KeyValueFiller::fill<InterpretationSection>(entry);
        trimEach({&section.name, &section.description});
        // Tested before the HTML check, so a blank body only drops its own section and can't fail
        // the whole reply.
        if (section.description.empty()) continue;
        // A body the HTML reader refuses (too large, too deep) is never shown as markup:
        // the reply as a whole is unreadable.
        if (!pf::HtmlText::parse(section.description)) return std::nullopt;
        out.sections.push_back(std::move(section));
    }
    return out;
}

std::vector<RelatedNews> RelatedNews::listOf(const pf::Value& reply) {
    std::vector<RelatedNews> out;
    // Each record is read whole for its row and page.
    for (const pf::Value& record : dataEntries(reply)) {
        if (!record.isDict()) continue;
        RelatedNews news = KeyValueFiller::fill<RelatedNews>(record);
        // Read from the untouched entry, so the trimming and the shortened time below affect only
        // this row's own fields.
        news.record = NewsRecord::read(record);
        trimEach({&news.ID, &news.Title, &news.Time, &news.Url});
        if (news.Title.empty()) continue;
        // Keeps what stands before the "T" that splits date from time; a text without one stays
        // whole.
        if (auto t = pf::Text::utf16IndexOf(news.Time, "T")) news.Time = pf::Text::utf16SubstringTo(news.Time, *t);
        out.push_back(std::move(news));
    }
    return out;
}

std::optional<PrintCode> PrintCode::fromReply(const pf::Value& reply) {
    const bool success = reading::replySucceeded(reply);
    const pf::Value* data = reply.get("data");
    if (!success || !data) return std::nullopt;
    auto read = KeyValueFiller::fill<PrintCodeFields>(*data);
    trimEach({&read.CXM, &read.YXSC});
    PrintCode code;
    code.code = read.CXM;
    // A reply that reports success but brings a blank code still counts as a failure.
    if (code.code.empty()) return std::nullopt;
    const long long seconds = pf::Text::integerValue(read.YXSC);
    // Zero or a negative number leaves the default of 600 seconds; "90" gives 90.
    if (seconds > 0) code.validSeconds = seconds;
    return code;
}
