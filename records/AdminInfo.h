#pragma once
// The in-memory holder of the signed-in account's members, relation names and institution
// names that the report editors offer as pick lists. Filled by ManagerAdminInfo; lives for
// the process and is not tied to an account.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PersonInfo.h"

class AdminInfo {
public:
    static AdminInfo& sharedManager();
    static void resetForTesting();

    const std::optional<std::string>& adminId() const { return adminId_; }
    void setAdminId(std::optional<std::string> v) { adminId_ = std::move(v); }
    std::vector<std::shared_ptr<PersonInfo>>& personArray() { return personArray_; }
    void setPersonArray(std::vector<std::shared_ptr<PersonInfo>> v) { personArray_ = std::move(v); }
    std::vector<std::string>& relationArray() { return relationArray_; }
    void setRelationArray(std::vector<std::string> v) { relationArray_ = std::move(v); }
    std::vector<std::string>& insitutionArray() { return insitutionArray_; }
    void setInsitutionArray(std::vector<std::string> v) { insitutionArray_ = std::move(v); }

private:
    std::optional<std::string> adminId_;
    std::vector<std::shared_ptr<PersonInfo>> personArray_;
    std::vector<std::string> relationArray_;
    std::vector<std::string> insitutionArray_;
};
