#pragma once
// The white bottom block of a medicine page: five one-line facts, 40 points each, the
// caption in bold 11-point black and the value in 11-point grey from 65 points in (cut off
// when longer): 贮藏 (ZCFS), 包装 (BZ), 有效期 (YXQ), 批准文号 (GYZZ) and 厂商 (GSMC). A field
// that is absent, empty, "(null)" or "<null>" reads "暂未更新，敬请期待". Hairlines run above
// every row and under the last.
#include <array>
#include <memory>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class YYBKDetailBottomCell : public pf::View {
public:
    static constexpr double kHeight = 40;
    YYBKDetailBottomCell(const std::string& title, const std::string& content, bool isLastLabel);
    std::string className() const override { return "YYBKDetailBottomCell"; }
    pf::Label* contentLabel() const { return content_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> title_, content_;
    std::shared_ptr<pf::ImageView> topLine_, bottomLine_;
};

class YYBKDetailBottomView : public pf::View {
public:
    static constexpr int kRows = 5;
    static constexpr double kHeight = 200;
    static constexpr const char* kNotYet = "暂未更新，敬请期待";

    explicit YYBKDetailBottomView(const MedicineDetail& model);
    std::string className() const override { return "YYBKDetailBottomView"; }
    YYBKDetailBottomCell* row(int i) const { return rows_[std::size_t(i)].get(); }
    void layoutSubviews() override;

private:
    std::array<std::shared_ptr<YYBKDetailBottomCell>, kRows> rows_;
};
