#include "foundation/KeyValueFiller.h"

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
