#include "services/ServiceReply.h"

#include <cmath>

#include "platform/core/Text.h"

std::optional<long long> ServiceReply::returnSuccess(const pf::Value* status) {
    if (!status) return std::nullopt;
    const pf::Value* v = status->get("ReturnSuccess");
    if (!v) return std::nullopt;
    if (v->type() == pf::Value::Type::Int) return v->intValue();
    if (v->type() == pf::Value::Type::Double) {
        // A fraction is no status: 0.5 must not pass for 0.
        const double d = v->doubleValue();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (const std::string* s = v->string()) {
        const std::string t = pf::Text::trim(*s);
        if (t.empty()) return std::nullopt;
        std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        if (i == t.size() || t.find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
        return pf::Text::integerValue(t);
    }
    return std::nullopt;
}

bool ServiceReply::isSuccess(const pf::Value* status) {
    auto s = returnSuccess(status);
    return s && *s == 0;
}

std::optional<std::string> ServiceReply::message(const pf::Value* status) {
    if (!status) return std::nullopt;
    return status->text("ReturnMsg");
}

bool ServiceReply::isShareLinkSuccess(const pf::Value* reply) {
    if (!reply) return false;
    const pf::Value* ok = reply->get("success");
    if (!ok || !ok->boolValue()) return false;
    auto url = reply->text("URL");
    return url && !url->empty();
}


namespace {
// Not a name the server's replies use.
constexpr const char* kRowsLeftOut = "__RowsLeftOut";
}  // namespace

void ServiceReply::markRowsLeftOut(pf::Value& result) {
    if (pf::Dict* d = result.dict()) d->set(kRowsLeftOut, pf::Value(std::string("1")));
}

bool ServiceReply::hasRowsLeftOut(const pf::Value& result) { return result.get(kRowsLeftOut) != nullptr; }
