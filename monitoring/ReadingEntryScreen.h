#pragma once
// What the two typed-entry screens share: the blue bar with the back button and a save
// button, a scroll area from the bar to the bottom of the screen, the time row 测量时间
// (now, as "yyyy-MM-dd HH:mm"), a white card under it that the screen fills, and the
// picker placed at the foot of the screen (hidden until the first tap on a row).
//
// Save: the screen checks its values (a toast names what is missing and the screen stays),
// builds the reading, stores it, tells its opener and closes. When the store refuses the
// reading the screen stays open, the opener is not told, and the toast
// "操作不成功，请稍后再试" shows. Back with a value picked asks "是否需要保存数据" with
// 返回 (leave without storing) and 保存 (the save above).
//
// The check time is the minute shown in the time row with the seconds of the moment of
// saving, read in the device's zone and written as server time (Asia/Shanghai).
#include <memory>
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "monitoring/QDPickerButton.h"
#include "platform/core/Date.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"

class ReadingEntryScreen : public QRBCustomNavigationViewController, public pf::AlertViewDelegate {
public:
    static constexpr const char* kStoreFailed = "操作不成功，请稍后再试";
    static constexpr double kPickerHeight = 216;

    const std::optional<std::string>& CYBH() const { return CYBH_; }
    void setCYBH(std::optional<std::string> v) { CYBH_ = std::move(v); }
    const std::optional<std::string>& GXBH() const { return GXBH_; }
    void setGXBH(std::optional<std::string> v) { GXBH_ = std::move(v); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBarButtonClick(pf::Button& button) override;
    void clickedButtonAtIndex(pf::AlertView& alert, int buttonIndex) override;
    // The save button.
    void rightButtonClick();

    QDPickerButton& timeButton() { return *timeButton_; }
    pf::ScrollView& scrollView() { return *scrollView_; }
    pf::View& containerView() { return *containerView_; }

    // The check time of a reading saved now with the time row showing `row`.
    static std::optional<std::string> checkTimeForRow(const std::string& row);

protected:
    virtual std::string screenTitle() const = 0;
    // Fills the card (100 points high) and makes the picker; called once by viewDidLoad.
    virtual void createUI(pf::View& card, pf::Rect pickerFrame) = 0;
    // Space below the picker inside the scroll content.
    virtual double spaceBelowPicker() const = 0;
    // Whether back asks before leaving.
    virtual bool hasPickedValue() const = 0;
    // The toast of the first failing check, or nothing when the values can be saved.
    virtual std::optional<std::string> missingValue() const = 0;
    // Builds the reading with its check time and stores it; false when the store refused.
    virtual bool storeReading(const std::string& checkTime) = 0;
    // Tells the opener of the saved reading.
    virtual void tellOpener() = 0;

    void showDate(const pf::Date& date);
    void toast(const std::string& text);
    // The current time in the server's format.
    static std::string serverNow();
    std::optional<std::string> accountNumber() const;
    void revealPicker(pf::View& picker);

private:
    void save();
    void close();

    std::optional<std::string> CYBH_, GXBH_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::View> containerView_;
    std::shared_ptr<QDPickerButton> timeButton_;
    std::shared_ptr<pf::Button> saveButton_;
};
