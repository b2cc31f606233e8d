#pragma once
// Sharing a photographed report as a link: the operator's "ImageLink" service is asked for
// a public address of the report (ZXBH) or of one of its pictures (ZXLB), and when it answers
// with "success" true and a "URL", the share kit's sheet opens with that link ("我的体检报告",
// "健康档案拍照管理，悠衡家园为您识别解读 %@"). Any other answer, or none, gives the toast
// "网络不给力". The answer is dropped when the presenter has gone.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class PhotoReportShare {
public:
    static constexpr const char* kAskTitle = "报告分享";
    static constexpr const char* kAskMessage = "图片中可能包含您的隐私，是否分享";
    static constexpr const char* kTitle = "我的体检报告";
    static constexpr const char* kTextFormat = "健康档案拍照管理，悠衡家园为您识别解读 %@";

    // FXLB 2 for the whole report, 1 for one picture.
    static void share(const std::shared_ptr<pf::View>& presenter, const std::string& reportNumber,
                      const std::string& pictureMD5, int kind);
};
