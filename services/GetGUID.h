#pragma once
// Obtains and keeps the web-service login key (Login of "Authentication.asmx"). The key
// and the time it was stored live in the secure store under "GUID" and "GUID_Get_Time";
// the random tag of the last key request stays in user defaults under "Rand" (it travels
// in clear as the device's random code anyway).
#include <optional>
#include <string>

class GetGUID {
public:
    // Asks the server for a new key and stores it; removes the stored key when the
    // request fails (including a success reply that carries no key). A reply with any
    // other status leaves the stored key as it was.
    static void getGuid();
    // Stores the key with the current time ("yyyy-MM-dd HH:mm:ss", device time). An absent
    // key is never stored as a text: the stored key is removed instead.
    static void RefreshGUIDWithString(const std::optional<std::string>& key);
    // "<n>,YHNL,IOS,V<short version>,<login key>" for the payment pages.
    static std::string getChargeSJMWithGUID();
};
