#pragma once
// Replaces a text field's keyboard with a date wheel under a Cancel / Done bar and a
// dimmed screen. Done writes the date as "yyyy年MM月dd日" into the field and reports it.
#include <memory>
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

class VKNDateSelectUitl;

class VKNDateSelectUitlDelegate {
public:
    virtual ~VKNDateSelectUitlDelegate() = default;
    virtual void dateUitl_selectDate(VKNDateSelectUitl&, pf::Date) {}
};

class VKNDateSelectUitl {
public:
    static constexpr int kCancelTag = 1, kDoneTag = 2;
    VKNDateSelectUitl();
    ~VKNDateSelectUitl();
    VKNDateSelectUitl(const VKNDateSelectUitl&) = delete;
    VKNDateSelectUitl& operator=(const VKNDateSelectUitl&) = delete;

    void showInTextView(std::shared_ptr<pf::TextField> field);
    // Cancel (tag 1) or Done (tag 2).
    void buttonClik(int tag);
    void closeTheKeyBoard();
    static std::shared_ptr<pf::DateFormatter> createDateFormatter();

    std::optional<pf::Date> selectDate() const { return selectDate_; }
    std::shared_ptr<pf::TextField> textField() const { return textField_; }
    VKNDateSelectUitlDelegate* delegate() const { return delegate_; }
    void setDelegate(VKNDateSelectUitlDelegate* d) { delegate_ = d; }
    std::shared_ptr<pf::Toolbar> toolBar() const { return toolBar_; }
    std::shared_ptr<pf::DatePicker> pickerView() const { return pickerView_; }
    std::shared_ptr<pf::View> halfView() const { return halfView_; }

private:
    std::optional<pf::Date> selectDate_;
    std::shared_ptr<pf::TextField> textField_;
    VKNDateSelectUitlDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::Toolbar> toolBar_;
    std::shared_ptr<pf::DatePicker> pickerView_;
    std::shared_ptr<pf::View> halfView_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
