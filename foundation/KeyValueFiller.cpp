#include "foundation/KeyValueFiller.h"

#include <charconv>
#include <cmath>

#include "platform/core/Text.h"

const pf::Value* KeyValueFiller::member(std::string_view key) const {
    return object_ ? object_->find(key) : nullptr;
}

void KeyValueFiller::operator()(std::string_view key, std::string& text) const {
    std::optional<std::string> filled;
    (*this)(key, filled);
    if (filled) text = std::move(*filled);
}

void KeyValueFiller::operator()(std::string_view key, double& number) const {
    const pf::Value* value = member(key);
    if (!value) return;
    if (value->isNumber() && !value->isBool()) {
        number = value->doubleValue();
    } else if (const std::string* s = value->string()) {
        const std::string t = pf::Text::trim(*s);
        if (t.empty()) return;
        double d = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), d);
        if (error == std::errc() && end == t.data() + t.size() && std::isfinite(d)) number = d;
    }
}

void KeyValueFiller::operator()(std::string_view key, std::optional<std::string>& text) const {
    const pf::Value* value = object_ ? object_->find(key) : nullptr;
    if (!value) return;
    if (const std::string* s = value->string()) {
        text = *s;
    } else if (value->isNumber() && !value->isBool()) {
        text = value->description();
    }
}

void KeyValueFiller::operator()(std::string_view key, std::optional<pf::Array>& list) const {
    const pf::Value* value = object_ ? object_->find(key) : nullptr;
    if (const pf::Array* elements = value ? value->array() : nullptr) list = *elements;
}

void KeyValueFiller::operator()(std::string_view key, bool& flag) const {
    const pf::Value* value = object_ ? object_->find(key) : nullptr;
    if (!value) return;
    if (value->isNumber()) {
        const double d = value->doubleValue();
        if (d == 0 || d == 1) flag = d == 1;
    } else if (const std::string* s = value->string()) {
        const std::string t = pf::Text::lowercase(*s);
        if (t == "true" || t == "1") flag = true;
        if (t == "false" || t == "0") flag = false;
    }
}

void KeyValueFiller::operator()(std::string_view key, std::int64_t& number) const {
    const pf::Value* value = object_ ? object_->find(key) : nullptr;
    if (!value) return;
    if (value->isNumber() && !value->isBool()) {
        number = value->intValue();
    } else if (const std::string* s = value->string()) {
        if (!s->empty() && s->find_first_not_of("-0123456789") == std::string::npos) number = pf::Text::integerValue(*s);
    }
}
