#pragma once
// How callers judge a reply they parsed themselves: success is an explicit ReturnSuccess
// of 0. A status without ReturnSuccess, or with any other value, is a failure and is
// shown as one.
#include <optional>
#include <string>
#include <string_view>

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
    // The first dictionary of a read reply that holds a ReturnSuccess (the reply itself, or
    // one below it, a dozen levels deep at most); null when there is none.
    static const pf::Value* firstStatus(const pf::Value& reply);

    // Whether a status says the server no longer knows the sign-in, as every client reads
    // it: ReturnSuccess -1 with a ReturnMsg asking to sign in again ("重新登录"), or any
    // ReturnSuccess other than 0 (an integer or not) with a ReturnMsg naming the web-service
    // login key ("GUID" or "SOAPHEADER", in any letter case); the key's loss is told with
    // kLoginKeyLostText where a client replaces the message.
    enum class SignInLoss { None, SignInAgain, LoginKeyLost };
    static SignInLoss signInLoss(const pf::Value* status);
    static bool asksToSignInAgain(std::string_view message);
    static constexpr const char* kLoginKeyLostText = "账号异常，请重新登录";
    // A list reply some of whose rows were left out (characters XML cannot carry) does not
    // say what the server no longer holds: its reader marks it, and a synchronisation
    // deletes nothing by it.
    static void markRowsLeftOut(pf::Value& result);
    static bool hasRowsLeftOut(const pf::Value& result);
};
