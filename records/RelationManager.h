#pragma once
// The fixed list of relation names a member can have (the account holder is "自己" and not
// in it). The store "relation.sqlite" is opened but nothing is ever written to it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ReportSQlite.h"

class RelationManager {
public:
    static RelationManager& sharedManager();
    static void resetForTesting();

    // 夫妻, 儿子, 女儿, 父母, 兄弟姐妹, 其他, in this order.
    std::vector<std::string> allRelations() const;
    // Keeps nothing: the list is fixed.
    void addRelation(const std::optional<std::string>& relation);

    const std::shared_ptr<ReportSQlite>& sqlite() const { return sqlite_; }

private:
    RelationManager();
    std::shared_ptr<ReportSQlite> sqlite_;
};
