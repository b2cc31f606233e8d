#pragma once
// The four-row form under the time wheel of the clock editor and the new plan editor:
// "重复" (the repeat days, opening the day chooser), "标签" (the clock's label, typed),
// "铃声" (the ring, opening the ring chooser) and "启动闹钟" (the switch). It holds the four
// settings as the store keeps them: the repeat text ("每天", "永不" or the marked days'
// names joined by "、" in week order), the label ("闹钟" when left empty), the ring name and
// the switch as "1" or "0". The choosers are laid over the owning screen's whole view on
// the first tap of their row and then only hidden and shown again.
//
// isChanged becomes YES at a tap on the repeat or ring row, a turn of the switch and an
// edit of the label; the owner asks it before the member leaves. The owner is told when
// the label's editing begins and ends (SetClockDelegate::changeTagState), to keep the
// field above the keyboard.
#include <memory>
#include <string>

#include "plans/MyHealthPlanChooseDaysView.h"
#include "plans/QDMyHealthChooseRingView.h"
#include "platform/ui/TextField.h"

namespace pf {
class Label;
class TextSwitch;
}  // namespace pf

// The owner of a clock settings form. Only changeTagState is ever sent.
class SetClockDelegate {
public:
    virtual ~SetClockDelegate() = default;
    virtual void changeRepeatState() {}
    // YES when the label's editing begins, NO when it ends.
    virtual void changeTagState(bool editing) { (void)editing; }
    virtual void changeRingState() {}
    virtual void changeRemindLaterState() {}
};

class MyHealthPlanSetView : public pf::View,
                            public pf::TextFieldDelegate,
                            public ChooseDayCancelDelegate,
                            public QDChooseRingDelegate {
public:
    static constexpr int kRepeatRowTag = 690, kRingRowTag = 691, kValueTag = 648;
    static constexpr double kRowHeight = 40;
    static constexpr const char* kEveryDay = "每天";
    static constexpr const char* kNever = "永不";
    static constexpr const char* kDefaultTag = "闹钟";

    MyHealthPlanSetView();
    ~MyHealthPlanSetView() override;
    std::string className() const override { return "MyHealthPlanSetView"; }

    const std::string& repeatStateString() const { return repeatStateString_; }
    void setRepeatStateString(std::string s) { repeatStateString_ = std::move(s); }
    const std::string& tagStr() const { return tagStr_; }
    void setTagStr(std::string s) { tagStr_ = std::move(s); }
    const std::string& ringStr() const { return ringStr_; }
    void setRingStr(std::string s) { ringStr_ = std::move(s); }
    const std::string& typeStr() const { return typeStr_; }
    void setTypeStr(std::string s) { typeStr_ = std::move(s); }
    bool isChanged() const { return isChanged_; }
    void setIsChanged(bool c) { isChanged_ = c; }
    SetClockDelegate* delegate() const { return delegate_; }
    void setDelegate(SetClockDelegate* d) { delegate_ = d; }

    const std::shared_ptr<pf::TextField>& textField() const { return textField_; }
    const std::shared_ptr<pf::TextSwitch>& switchView() const { return switch_; }
    // The choosers, once their rows were tapped.
    const std::shared_ptr<MyHealthPlanChooseDaysView>& chooseDaysView() const { return chooseDaysView_; }
    const std::shared_ptr<QDMyHealthChooseRingView>& ringPickerView() const { return ringPickerView_; }

    // Shows a stored clock: its repeat text, ring and label as stored, and its switch. A
    // switch state other than the form's counts as the member's turn (isChanged YES).
    void loadOldDataWithRepeatStr(const std::string& repeat, const std::string& ring, const std::string& type,
                                  const std::string& tag);

    // The repeat text of marks over the week's names: "永不" when none is marked.
    static std::string repeatTextOf(const std::vector<std::string>& names, const std::vector<bool>& marks);

    // ---- the choosers ----
    void clickCancelButton() override;
    void chooseRing(const std::string& ring) override;

    // ---- the label ----
    bool textFieldShouldReturn(pf::TextField& field) override;
    void textFieldDidBeginEditing(pf::TextField& field) override;
    void textFieldDidEndEditing(pf::TextField& field) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> createItemViewWithTitle(const std::string& title, const std::string& state);
    std::shared_ptr<pf::View> createTagItemViewWithTitle(const std::string& title, const std::string& placeholder);
    std::shared_ptr<pf::View> createRemindItemViewWithTitle(const std::string& title);
    void tap(int rowTag);
    void swichChanged();
    void setPlaceholderColor(pf::Color colour);
    pf::Label* valueLabel(pf::View& row) const;
    // Lays a chooser over the whole view of the screen that shows the form.
    void cover(const std::shared_ptr<pf::View>& chooser);

    std::string repeatStateString_ = kEveryDay, tagStr_ = kDefaultTag;
    std::string ringStr_ = QDMyHealthChooseRingView::kDefaultRing, typeStr_ = "1";
    bool isChanged_ = false;
    SetClockDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::View> repeatView_, tagView_, ringView_, remindView_;
    std::shared_ptr<pf::TextField> textField_;
    std::shared_ptr<pf::TextSwitch> switch_;
    std::shared_ptr<MyHealthPlanChooseDaysView> chooseDaysView_;
    std::shared_ptr<QDMyHealthChooseRingView> ringPickerView_;
    // The label as it stood when its editing began.
    std::string tagAtBegin_;
};
