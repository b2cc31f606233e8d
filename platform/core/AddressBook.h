#pragma once
// The device's address book: the people the owner keeps, behind the owner's permission.
// Until the owner has answered the permission prompt the status is not determined; asking
// for access shows the prompt once and remembers the answer (granted or denied). A
// restricted device (parental controls) never grants access. The answer to the prompt
// is settable, so a test can play the person holding the phone. Safe to use from any
// thread; completions run on the main queue.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pf {

enum class AddressBookAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

// One person of the address book.
struct AddressBookPerson {
    int recordId = 0;
    std::string firstName;
    std::string lastName;
    std::vector<std::string> phoneNumbers;
    // Family name first, as the platform shows Chinese names; either part may be empty.
    std::string compositeName() const { return lastName + firstName; }
    bool operator==(const AddressBookPerson&) const = default;
};

struct AddressBookError {
    int code = 0;
    std::string description;
};

class AddressBook {
public:
    using AccessCompletion = std::function<void(bool granted, const std::optional<AddressBookError>& error)>;

    // Opens the address book (always possible; reading it needs access).
    static std::shared_ptr<AddressBook> create();
    static AddressBookAuthorizationStatus authorizationStatus();

    // Asks for access. Not determined: the prompt is answered with the set answer, which
    // becomes the status unless it is an error. Otherwise the remembered status answers
    // (no prompt). The completion runs on the main queue.
    void requestAccess(AccessCompletion completion);
    // Everyone in the address book; empty without access.
    std::vector<AddressBookPerson> allPeople() const;

    // ---- testing ----
    static void resetForTesting();  // not determined, prompt grants, nobody stored
    static void setAuthorizationStatusForTesting(AddressBookAuthorizationStatus status);
    // How the prompt will be answered: granted or not, or an error (status unchanged).
    static void setPromptAnswerForTesting(bool granted, std::optional<AddressBookError> error = std::nullopt);
    static void setPeopleForTesting(std::vector<AddressBookPerson> people);
    // How many times the prompt was shown.
    static int promptCountForTesting();
};

}  // namespace pf
