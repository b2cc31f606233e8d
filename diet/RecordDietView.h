#pragma once
// The record-a-meal sheet of the recipe and food-material pages, 200 points high and as
// wide as the screen. Its top 40 points are the meal row: "记录" on two lines and the four
// meal buttons 早餐, 午餐, 晚餐, 加餐 (tags 201 to 204, the meal code being the tag less
// 200). Below: "食物：" with the item's name, "日期：" with the chosen day (today at first)
// over an invisible field whose input is a day wheel (1900-01-01 up to today) under a
// toolbar with 取消 (tag 1024, keeps the day) and 完成 (tag 1025, takes the wheel's day),
// and at the foot the cancel and save buttons. The sheet sends nothing: it tells its
// owner of each tap through RecordTheMealProtocol, and the owner moves it.
#include <array>
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

class RecordTheMealProtocol {
public:
    virtual ~RecordTheMealProtocol() = default;
    virtual void clickTheMeal(pf::Button& button) { (void)button; }
    virtual void saveTheMealWithDate(const std::string& date) { (void)date; }
    virtual void cancelRecordTheMeal() {}
};

class RecordDietView : public pf::View {
public:
    static constexpr double kHeight = 200, kMealRowHeight = 40;
    static constexpr int kFirstMealTag = 201, kCancelItemTag = 1024, kDoneItemTag = 1025;
    static constexpr const char* kDayPattern = "yyyy-MM-dd";

    RecordDietView() = default;
    std::string className() const override { return "RecordDietView"; }

    void createViewWithName(const std::string& name);
    void createButton(pf::Button& button, int number);
    void createDatePicker();
    void changeDate(pf::BarButtonItem& item);
    void clickBtn(pf::Button& button);
    void clickSaveBtn();
    void clickCancelBtn();

    RecordTheMealProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(RecordTheMealProtocol* d) { delegate_.set(d); }
    const std::string& dateStr() const { return dateStr_; }
    void setDateStr(std::string d) { dateStr_ = std::move(d); }
    pf::Button* mealButton(int number) const { return mealButtons_[static_cast<std::size_t>(number)].get(); }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<pf::TextField>& dateField() const { return dateField_; }
    const std::shared_ptr<pf::DatePicker>& picker() const { return picker_; }
    const std::shared_ptr<pf::Button>& recordButton() const { return recordButton_; }
    const std::shared_ptr<pf::Button>& cancelButton() const { return cancelButton_; }

private:
    std::string dateStr_;
    std::array<std::shared_ptr<pf::Button>, 4> mealButtons_;
    std::shared_ptr<pf::Label> nameLabel_, dateLabel_;
    std::shared_ptr<pf::TextField> dateField_;
    std::shared_ptr<pf::DatePicker> picker_;
    std::shared_ptr<pf::Toolbar> toolbar_;
    std::shared_ptr<pf::Button> recordButton_, cancelButton_;
    pf::DelegateRef<RecordTheMealProtocol> delegate_;
};
