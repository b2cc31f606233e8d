#pragma once
// One pushed message of the message centre: title, text, time ("yyyy-MM-dd HH:mm"), the
// message's type and target address, whether it was read, and the kind of list it came
// from ("体检报告" for report messages, "通知" for the others).
#include <optional>
#include <string>

struct QRBHistoryObject {
    std::optional<std::string> otitlestr, oInfostr, otimestr, oistype, ourlstr, oisread;
    std::string messageType;
};
