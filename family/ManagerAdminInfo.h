#pragma once
// Loads the account data holder (AdminInfo) from the member, relation and institution
// stores and adds to it. Every chain runs to its end before the operation returns.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/AdminInfo.h"
#include "family/VKNInsitutionRequst.h"
#include "family/VKNPersonRequst.h"
#include "family/VKNRelationRequst.h"

class ManagerAdminInfo : public std::enable_shared_from_this<ManagerAdminInfo>,
                         public VKNPersonPequstDelegate,
                         public VKNRelationPequstDelegate,
                         public VKNInsitutionPequstDelegate {
public:
    // The shared instance; making it puts the six relation names into the holder.
    static std::shared_ptr<ManagerAdminInfo> sharedManager();
    // Forgets this and the holder.
    static void resetForTesting();

    AdminInfo& admin() const { return AdminInfo::sharedManager(); }

    // Loads the signed-in account's members (an empty list keeps the old ones), the relation
    // names and the institution names, then runs the block.
    void adminInit(std::function<void()> initComple);
    // Stores the member and puts it first in the holder's list, then runs the block with the
    // stored member (nothing when it had no name).
    void addPerson(const std::shared_ptr<PersonInfo>& person,
                   std::function<void(std::shared_ptr<PersonInfo>)> blockComple);
    // Puts a new name first in the holder's institution list; nothing is stored.
    void addInsitution(const std::optional<std::string>& name);
    void addRelation(const std::optional<std::string>& relation);

    void allPersonRequst(VKNPersonRequst*, const std::vector<std::shared_ptr<PersonInfo>>& persons, bool) override;
    void sendPersonRequst(VKNPersonRequst*, const std::shared_ptr<PersonInfo>& person, bool) override;
    void allRelationRequst(VKNRelationRequst*, const std::vector<std::string>& relations, bool) override;
    void allInsitutionRequst(VKNInsitutionRequst*, const std::vector<std::string>& names, bool) override;

private:
    std::function<void()> initComple_;
    std::function<void(std::shared_ptr<PersonInfo>)> blockComple_;
    std::unique_ptr<VKNPersonRequst> personRequst_;
    std::unique_ptr<VKNRelationRequst> relationRequst_;
    std::unique_ptr<VKNInsitutionRequst> insitutionRequst_;
};
