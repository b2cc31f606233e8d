#pragma once
// The state the web-service clients share with the rest of the application: the
// web-service login key and its time (in the secure store, under "GUID" and
// "GUID_Get_Time"), the sign-in flag "isload" and the notifications the shell listens to.
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

class ServiceStore {
public:
    // The stored login key, nothing when none.
    static std::optional<std::string> loginKey();
    static void setLoginKey(const std::string& key);
    static void removeLoginKey();
    // The text under "GUID_Get_Time" ("yyyy-MM-dd HH:mm:ss", device time).
    static std::optional<std::string> loginKeyTime();
    static void setLoginKeyTime(const std::string& time);

    // "isload" = "0" and the login key removed: the server no longer knows this sign-in.
    // The server has ended the member's session, which is a sign-out like the member's own:
    // kSessionEndedNotification is posted on the main queue (after the caller's reply has
    // been read), and the account signs the member out on it. A loss is told once: until the
    // service is signed in to again ("isload" "1"), a further loss (the other replies of the
    // requests that were out) posts nothing more.
    static void signOutAndDropLoginKey();
    static constexpr const char* kSessionEndedNotification = "Service_Session_Ended";
    // Every client hands the replies it read here, once their callers have read them: a reply
    // whose status says the sign-in is lost (ServiceReply::signInLoss, on the first status
    // it holds) ends the session as above. True when it did. noteReply takes a read reply
    // (JSON, or a parsed document); noteSoapReply a SOAP reply's bytes, parsed only when it
    // writes a word such a status holds.
    static bool noteReply(const pf::Value& reply);
    static bool noteSoapReply(const pf::Bytes& reply);
    // The status by which noteSoapReply would end the session, for a reader whose contract
    // reads no other status: nothing for any other reply (parsed, as there, only when it
    // writes a word such a status holds).
    static std::optional<pf::Value> soapSignInLossStatus(const pf::Bytes& reply);
    static void setSignedOut();
    // Writes what the user defaults could not write when it was set; every set is stored
    // at once, so this touches nothing on disk in the usual case.
    static void synchronize();

    // Posts a notification with no object on the calling thread.
    static void postNotification(const std::string& name);
    // A date in the device's zone and locale with the given pattern.
    static std::string formatLocalDate(const pf::Date& date, const std::string& pattern);
};
