#pragma once
// Reading a blocking reply of the photo report requests (the pictures of a report, the
// recognised text and its correction): what the screens use of it when the server answered;
// otherwise the toast the member sees over the view (the server's message for a refusal of
// any ReturnSuccess but 0, else "网络不给力哦"). A judged refusal (ReturnSuccess -1) can also
// end the sign-in on this device, for the screens that do so ("登录已失效，请重新登录" when it
// came without a message).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/ui/View.h"
#include "reports/entry/EntryCalls.h"

struct ImageReportAnswer {
    // The rows of its modelList (none when it is not a list), for the picture panels and
    // downloads.
    std::vector<entry_calls::PictureRow> rows;
    // Each row's place (XSSX) and upload state (Upload), in the rows' order.
    std::vector<std::pair<std::string, std::string>> uploads;
    // The recognised text: SBNR of the last row, else of the Status.
    std::string recognisedText;
};

class ImageReportReply {
public:
    static constexpr const char* kNoReply = "网络不给力哦";
    static std::optional<ImageReportAnswer> read(const pf::Array& reply, pf::View& toastView,
                                                 bool signOutWhenRefused = false);
    // The answer in a judged reply's value.
    static ImageReportAnswer answerOf(const pf::Value& value);
};
