#include "foundation/KeyValueFiller.h"

#include "platform/core/Text.h"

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
