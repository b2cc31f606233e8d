#pragma once
// Safe list access: reading past the end or a null element gives nothing.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Value.h"

class NSArray_NSArray_Expend {
public:
    // The element, or null when the index is not less than the count or the element is null.
    static const pf::Value* objectAt(const pf::Array& list, std::size_t index) {
        return index < list.size() && !list[index].isNull() ? &list[index] : nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> objectAt(const std::vector<std::shared_ptr<T>>& list, std::size_t index) {
        return index < list.size() ? list[index] : nullptr;
    }
};

class NSMutableArray_NSMutableArray_Expend {
public:
    // Appends the object unless it is nothing.
    static void addObjectForNil(pf::Array& list, const std::optional<pf::Value>& object) {
        if (object) list.push_back(*object);
    }
    template <typename T>
    static void addObjectForNil(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> object) {
        if (object) list.push_back(std::move(object));
    }
};
