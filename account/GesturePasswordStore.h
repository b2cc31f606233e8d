#pragma once
// The gesture pattern of the lock screen: a text of the dots' numbers (1 to 9, row by row
// from the top left) in the order the finger joined them. It is a secret and lives in the
// secure store under "lock". Load answers no pattern when the key is absent or holds the
// empty text or the text "(null)"; save stores the given text as it is, or removes the key
// when given nothing.
//
// Beside it the store keeps how many wrong patterns were drawn since the last right one, so
// that closing the screen or the application gives no fresh tries. A new or removed
// pattern starts the count again.
#include <optional>
#include <string>

#include "account/LoginAccount.h"

class GesturePasswordStore {
public:
    static constexpr const char* kKey = SignInKey::kGesturePattern;
    static constexpr const char* kWrongTriesKey = "lock_wrong_tries";

    static std::optional<std::string> loadPassword();
    // False when the secure store could not keep the change.
    static bool savePassword(const std::optional<std::string>& pattern);
    static bool hasPassword() { return loadPassword().has_value(); }

    // Wrong patterns since the last right one (0 when none are recorded).
    static int wrongTries();
    // 0 removes the record. False when the secure store could not keep it.
    static bool setWrongTries(int count);
};
