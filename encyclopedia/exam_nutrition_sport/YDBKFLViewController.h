#pragma once
// The sports of one sport category (GetYDInfoList with its YDBH), titled by the opener with
// the category's name, under the search bar of the sport encyclopedia; a page without
// sports, the first too, ends the list ("没有啦..." in the footer). A sport opens its page.
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/exam_nutrition_sport/YDBKListScreen.h"
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"

class YDBKFLViewController : public YDBKListScreen {
public:
    std::string className() const override { return "YDBKFLViewController"; }
    const std::optional<std::string>& YDBH() const { return YDBH_; }
    void setYDBH(std::optional<std::string> v) { YDBH_ = std::move(v); }
    pf::SearchBar* searchBar() const { return search_ ? search_->bar.get() : nullptr; }

private:
    void buildViews() override;
    void ask(int page, Answer answer) override;
    void open(const YDBKItemModel& row) override;
    pf::Color rowText() const override { return pf::Color::rgb(101, 101, 101); }

    std::optional<std::string> YDBH_;
    std::unique_ptr<ydbk::SportSearchBar> search_;
};
