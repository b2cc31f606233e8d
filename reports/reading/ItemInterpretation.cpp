#include "reports/reading/ItemInterpretation.h"

#include <algorithm>

#include "platform/core/HtmlText.h"
#include "platform/core/Text.h"
#include "records/ReplyFields.h"

using reading::replyList;
using reading::replyText;

std::optional<std::string> ItemInterpretation::errorOf(const pf::Value& reply) {
    const std::string e = replyText(reply, "error");
    if (!e.empty()) return e;
    return std::nullopt;
}

std::optional<ItemInterpretation> ItemInterpretation::fromReply(const pf::Value& reply) {
    if (!reply.isDict() || reply.get("error")) return std::nullopt;
    ItemInterpretation out;
    out.XMMC = replyText(reply, "XMMC");
    out.XMBH = replyText(reply, "XMBH");
    out.praiseCount = std::max<long long>(0, pf::Text::integerValue(replyText(reply, "DZS")));
    for (const pf::Value* s : replyList(reply.get("data"))) {
        InterpretationSection section{replyText(*s, "name"), replyText(*s, "description")};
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
    for (const pf::Value* n : replyList(reply.get("data"))) {
        RelatedNews news{replyText(*n, "ID"), replyText(*n, "Title"), replyText(*n, "Time"), replyText(*n, "Url"), *n};
        if (news.Title.empty()) continue;
        if (auto t = pf::Text::utf16IndexOf(news.Time, "T")) news.Time = pf::Text::utf16SubstringTo(news.Time, *t);
        out.push_back(std::move(news));
    }
    return out;
}

std::optional<PrintCode> PrintCode::fromReply(const pf::Value& reply) {
    const bool success = reading::replySucceeded(reply);
    const pf::Value* data = reply.get("data");
    if (!success || !data) return std::nullopt;
    PrintCode code;
    code.code = replyText(*data, "CXM");
    if (code.code.empty()) return std::nullopt;
    const long long seconds = pf::Text::integerValue(replyText(*data, "YXSC"));
    if (seconds > 0) code.validSeconds = seconds;
    return code;
}
