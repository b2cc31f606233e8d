#include "platform/core/AddressBook.h"

#include "platform/core/RunLoop.h"

namespace pf {

namespace {

struct State {
    std::mutex mutex;
    AddressBookAuthorizationStatus status = AddressBookAuthorizationStatus::NotDetermined;
    bool promptGrants = true;
    std::optional<AddressBookError> promptError;
    std::vector<AddressBookPerson> people;
    int prompts = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::shared_ptr<AddressBook> AddressBook::create() { return std::make_shared<AddressBook>(); }

AddressBookAuthorizationStatus AddressBook::authorizationStatus() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.status;
}

void AddressBook::requestAccess(AccessCompletion completion) {
    bool granted = false;
    std::optional<AddressBookError> error;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.status == AddressBookAuthorizationStatus::NotDetermined) {
            ++s.prompts;
            if (s.promptError) {
                error = s.promptError;
            } else {
                granted = s.promptGrants;
                s.status = granted ? AddressBookAuthorizationStatus::Authorized : AddressBookAuthorizationStatus::Denied;
            }
        } else {
            granted = s.status == AddressBookAuthorizationStatus::Authorized;
        }
    }
    if (!completion) return;
    dispatchMainAsync([completion = std::move(completion), granted, error] { completion(granted, error); });
}

std::vector<AddressBookPerson> AddressBook::allPeople() const {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.status != AddressBookAuthorizationStatus::Authorized) return {};
    return s.people;
}

void AddressBook::resetForTesting() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.status = AddressBookAuthorizationStatus::NotDetermined;
    s.promptGrants = true;
    s.promptError.reset();
    s.people.clear();
    s.prompts = 0;
}

void AddressBook::setAuthorizationStatusForTesting(AddressBookAuthorizationStatus status) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.status = status;
}

void AddressBook::setPromptAnswerForTesting(bool granted, std::optional<AddressBookError> error) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.promptGrants = granted;
    s.promptError = std::move(error);
}

void AddressBook::setPeopleForTesting(std::vector<AddressBookPerson> people) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.people = std::move(people);
}

int AddressBook::promptCountForTesting() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.prompts;
}

}  // namespace pf
