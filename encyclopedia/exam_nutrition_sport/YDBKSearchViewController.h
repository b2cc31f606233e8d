#pragma once
// The sport search (GetYDJGList with the keyword as typed), titled with the keyword: each
// result is a category (YDLB "1", opening its sports) or a sport (YDLB "2", opening its
// page); any other kind does not react. A search without results shows "没有数据".
#include <optional>
#include <string>

#include "encyclopedia/exam_nutrition_sport/YDBKListScreen.h"

class YDBKSearchViewController : public YDBKListScreen {
public:
    std::string className() const override { return "YDBKSearchViewController"; }
    const std::string& gjz() const { return gjz_; }
    void setGjz(std::string v) { gjz_ = std::move(v); }

private:
    void buildViews() override;
    void ask(int page, Answer answer) override;
    void open(const YDBKItemModel& row) override;
    pf::Color rowText() const override { return pf::Color::darkGray(); }
    std::string emptyToast() const override { return "没有数据"; }

    std::string gjz_;
};
