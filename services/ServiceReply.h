#pragma once
// How callers judge a reply they parsed themselves: success is an explicit ReturnSuccess
// of 0. A status without ReturnSuccess, or with any other value, is a failure and is
// shown as one.
#include <optional>
#include <string>

#include "platform/core/Value.h"

class ServiceReply {
public:
    // The ReturnSuccess of a status dictionary as a number; nothing when the status or
    // the field is missing or is not an integer (a whole number, or a text of digits with
    // an optional sign).
    static std::optional<long long> returnSuccess(const pf::Value* status);
    // True only for an explicit ReturnSuccess 0: the number 0 or the text "0".
    static bool isSuccess(const pf::Value* status);
    // The ReturnMsg of a status dictionary, when there is one.
    static std::optional<std::string> message(const pf::Value* status);
    // A share-link reply succeeded when its "success" member is true and its "URL" member
    // a non-empty text.
    static bool isShareLinkSuccess(const pf::Value* reply);
    // A list reply some of whose rows were left out (characters XML cannot carry) does not
    // say what the server no longer holds: its reader marks it, and a synchronisation
    // deletes nothing by it.
    static void markRowsLeftOut(pf::Value& result);
    static bool hasRowsLeftOut(const pf::Value& result);
};
