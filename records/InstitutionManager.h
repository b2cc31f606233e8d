#pragma once
// The exam institutions named on typed-in and photographed reports, kept on the phone for
// every account in the object store "institution.sqlite", one record per name (compared
// exactly). The list only grows. Used on the main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ReportSQlite.h"

class InstitutionManager {
public:
    static InstitutionManager& sharedManager();
    static void resetForTesting();

    // Every name, ordered by the store's text order.
    std::vector<std::string> allInstittutions();
    // Adds the name unless it is missing, empty or already stored.
    void addInstittution(const std::optional<std::string>& name);
    // Adds every new name of the list with one save.
    void addInstittutions(const std::vector<std::string>& names);

    const std::shared_ptr<ReportSQlite>& sqlite() const { return sqlite_; }

private:
    InstitutionManager();
    std::shared_ptr<ReportSQlite> sqlite_;
};
