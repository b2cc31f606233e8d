#pragma once
// What the shell reads of a remote notification's payload: the alert text ("aps" > "alert",
// a text or a dictionary's "body"; "你有一条新消息，请注意查收" when there is none or it is
// empty), the kind "YS" and the address "WZ" the push routes by, and the news "ID".
#include <optional>
#include <string>

#include "platform/core/Value.h"

struct PushPayload {
    static constexpr const char* kDefaultAlert = "你有一条新消息，请注意查收";

    std::string alertText;
    std::string kind;
    std::optional<std::string> address;
    std::string ID;

    static PushPayload read(const pf::Value& payload);
};
