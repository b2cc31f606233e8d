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

namespace {

// How deep firstStatus looks.
constexpr int kFirstStatusDepth = 12;

const pf::Value* statusBelow(const pf::Value& v, int depth) {
    if (depth > kFirstStatusDepth) return nullptr;
    if (const pf::Dict* d = v.dict()) {
        if (d->contains("ReturnSuccess")) return &v;
        for (const auto& [key, child] : *d)
            if (const pf::Value* found = statusBelow(child, depth + 1)) return found;
    } else if (const pf::Array* a = v.array()) {
        for (const pf::Value& child : *a)
            if (const pf::Value* found = statusBelow(child, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

const pf::Value* ServiceReply::firstStatus(const pf::Value& reply) { return statusBelow(reply, 0); }

bool ServiceReply::asksToSignInAgain(std::string_view message) { return pf::Text::contains(message, "重新登录"); }

ServiceReply::SignInLoss ServiceReply::signInLoss(const pf::Value* status) {
    // Without a ReturnSuccess a status says nothing of the sign-in (the rows of a list stand
    // without one).
    if (!status || !status->get("ReturnSuccess")) return SignInLoss::None;
    const std::optional<long long> code = returnSuccess(status);
    if (code == 0) return SignInLoss::None;
    const std::string said = message(status).value_or("");
    const std::string upper = pf::Text::uppercase(said);
    if (pf::Text::contains(upper, "GUID") || pf::Text::contains(upper, "SOAPHEADER")) return SignInLoss::LoginKeyLost;
    if (code == -1 && asksToSignInAgain(said)) return SignInLoss::SignInAgain;
    return SignInLoss::None;
}


namespace {
// Not a name the server's replies use.
constexpr const char* kRowsLeftOut = "__RowsLeftOut";
}  // namespace

void ServiceReply::markRowsLeftOut(pf::Value& result) {
    if (pf::Dict* d = result.dict()) d->set(kRowsLeftOut, pf::Value(std::string("1")));
}

bool ServiceReply::hasRowsLeftOut(const pf::Value& result) { return result.get(kRowsLeftOut) != nullptr; }
