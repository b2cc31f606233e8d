#pragma once
// Reading a blocking reply of the photo report requests (the pictures of a report, the
// recognised text and its correction): the reply dictionary when the server answered;
// otherwise the toast the member sees over the view ("网络不给力哦" without a reply, the
// server's message for a refusal; nothing for a reply without a verdict). A refusal can also
// end the sign-in on this device, for the screens that do so.
#include <optional>

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class ImageReportReply {
public:
    static constexpr const char* kNoReply = "网络不给力哦";
    static std::optional<pf::Value> read(const pf::Array& reply, pf::View& toastView, bool signOutWhenRefused = false);
};
