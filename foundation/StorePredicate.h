#pragma once
// A fetch filter written as a format, the way the stores write them:
//   "personId == %@ && personHYBH == %@"
// Comparisons are key OP operand with OP one of == = != <> < <= > >=; they combine with
// AND / && , OR / || , NOT / ! and parentheses. An operand is %@ (the next argument, any
// value; %d, %i, %ld, %lld and %f are read the same way), a quoted text, a number, YES/NO,
// TRUE/FALSE or nil/NULL; a key may be given as %K (the next argument's text).
// Arguments are never spliced into SQL: they stay values and are bound.
// A format that does not parse gives a predicate that is not valid; a fetch with it fails.
#include <memory>
#include <string>
#include <vector>

#include "foundation/ManagedObjectModel.h"
#include "platform/core/Value.h"

class ManagedObject;

class StorePredicate {
public:
    static std::shared_ptr<const StorePredicate> predicateWithFormat(const std::string& format,
                                                                     pf::Array arguments = {});

    bool isValid() const { return root_ != nullptr; }
    const std::string& parseError() const { return error_; }
    const std::string& format() const { return format_; }

    // Writes the SQL condition for the entity's table, appending the values to bind;
    // false when a key names no attribute of the entity.
    bool toSql(const EntityDescription& entity, std::string* sql, pf::Array* values) const;
    // Whether an object's current values satisfy the predicate (for objects not yet saved).
    bool evaluate(const EntityDescription& entity, const ManagedObject& object) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    std::string format_;
    std::string error_;
};

// Order of two attribute values as the store's SQL orders them: null first, then numbers,
// then texts by their UTF-8 bytes.
int compareStoreValues(const pf::Value& a, const pf::Value& b);
