#pragma once
// The birth-date picker of the member form: a dimming view over the screen and a white
// bottom panel (260 points) with a toolbar ("取消", "完成") over a date wheel that runs from
// 1900-01-01 to the moment the picker was made. Both views go onto the key window as soon
// as the picker is made and leave it on "取消", "完成" or a tap on the dimming view. "完成"
// writes the wheel's date into the served text field as "yyyy年MM月dd日" and tells the
// delegate.
#include <memory>
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

class BirthdayChooseView;

class BirthdayChooseViewDelegate {
public:
    virtual ~BirthdayChooseViewDelegate() = default;
    virtual void dateUitl(BirthdayChooseView& pickerView, const pf::Date& selectDate) = 0;
};

class BirthdayChooseView : public pf::View {
public:
    explicit BirthdayChooseView(pf::Rect frame);
    // Takes its two views off the window.
    ~BirthdayChooseView() override;
    std::string className() const override { return "BirthdayChooseView"; }

    // Sets the wheel to the date, without animation.
    void showDate(const pf::Date& date);
    // Remembers the field; with animated, the wheel becomes the field's input view and the
    // dimming view its accessory view.
    void showInTextView(const std::shared_ptr<pf::TextField>& textField, bool animated);
    // The toolbar's action: tag 1 cancels, tag 2 takes the wheel's date.
    void buttonClik(pf::Button& button);
    // A tap on the dimming view: both views leave, nothing changes.
    void closeTheKeyBoard();
    // "yyyy-MM-dd" in the phone's zone and the system locale.
    static std::shared_ptr<pf::DateFormatter> createDateFormatter();

    const std::optional<pf::Date>& selectDate() const { return selectDate_; }
    const std::shared_ptr<pf::TextField>& textField() const { return textField_; }
    BirthdayChooseViewDelegate* delegate() const { return delegate_; }
    void setDelegate(BirthdayChooseViewDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<pf::Toolbar>& toolBar() const { return toolBar_; }
    const std::shared_ptr<pf::DatePicker>& pickerView() const { return pickerView_; }
    const std::shared_ptr<pf::View>& halfView() const { return halfView_; }
    const std::shared_ptr<pf::View>& alphaView() const { return alphaView_; }

private:
    void addChildView();
    void dismiss();
    std::optional<pf::Date> selectDate_;
    std::shared_ptr<pf::TextField> textField_;
    BirthdayChooseViewDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::Toolbar> toolBar_;
    std::shared_ptr<pf::DatePicker> pickerView_;
    std::shared_ptr<pf::View> halfView_;
    std::shared_ptr<pf::View> alphaView_;
};
