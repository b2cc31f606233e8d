/*
 * Copies report rows to and from views and writes their log text. All loops run by column index,
 * so the labels here, kColumns and the Field enum must keep one order.
 */
#include "records/HRInfo.h"

namespace {

constexpr const char* kLabels[HRInfo::kFieldCount] = {
    "会员编号", "医院编号", "报告编号", "医院名称", "体检日期", "检查医生", "查询密码",
    "体检单位", "姓名",     "性别",     "体检者年龄", "医院联系电话", "封面地址", "报告详情",
    "上传日期", "预留字段", "预留字段", "预留字段", "预留字段", "预留字段"};

}  // namespace

HRInfo HRInfo::fromViews(const Views& views) {
    HRInfo row;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (views[i]) row.fields_[i] = std::string(*views[i]);
    return row;
}

// The views point into this row's own strings, so changing a field or destroying the row
// invalidates them.
HRInfo::Views HRInfo::views() const {
    Views views;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (fields_[i]) views[i] = *fields_[i];
    return views;
}

std::string HRInfo::description() const {
    std::string out;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i > 0) out += "、";
        // The query password is a secret: only whether one is set shows.
        const std::string value = i == kCXMM ? (fields_[i] && !fields_[i]->empty() ? "***" : "")
                                             : fields_[i].value_or("(null)");
        // An absent text shows as "(null)" and an empty one as nothing, as in "姓名(XM is(null))".
        out += std::string(kLabels[i]) + "(" + kColumns[i] + " is" + value + ")";
    }
    return out;
}
