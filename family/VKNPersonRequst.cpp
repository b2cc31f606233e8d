#include "family/VKNPersonRequst.h"

#include "records/PersonManager.h"

void VKNPersonRequst::allPersonsRequstWithPersonHYBH(const std::optional<std::string>& HYBH) {
    const auto people = PersonManager::sharedManager().allPersonWithPersonHYBH(HYBH);
    if (auto delegate = delegate_.lock()) delegate->allPersonRequst(this, people, true);
}

void VKNPersonRequst::sendPersonRequst(const std::shared_ptr<PersonInfo>& person) {
    const auto stored = PersonManager::sharedManager().addPerson(person);
    if (auto delegate = delegate_.lock()) delegate->sendPersonRequst(this, stored, stored != nullptr);
}
