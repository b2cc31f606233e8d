#pragma once
// The hour-and-minute wheel of a clock's time, always shown in the clock editor and the new
// plan editor. Two wheels, "00" to "23" and "00" to "59", turn over a rounded blue band with
// the units "时" and "分" beside it. The owner reads selectedHour and selectedMinute when it
// saves (joined as "HH:mm") and isChanged, which a member's turn of either wheel sets, when
// the member leaves. setOldData preselects a stored time without counting as a change.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PickerView.h"

namespace pf {
class Label;
class ImageView;
}  // namespace pf

class MyHealthPlanDatePickerView : public pf::View, public pf::PickerViewDataSource, public pf::PickerViewDelegate {
public:
    static constexpr double kComponentWidth = 50, kRowHeight = 40;

    MyHealthPlanDatePickerView();
    std::string className() const override { return "MyHealthPlanDatePickerView"; }

    const std::vector<std::string>& hoursArray() const { return hoursArray_; }
    const std::vector<std::string>& minutesArray() const { return minutesArray_; }
    const std::shared_ptr<pf::PickerView>& datePickerView() const { return datePickerView_; }
    const std::string& selectedHour() const { return selectedHour_; }
    void setSelectedHour(std::string h) { selectedHour_ = std::move(h); }
    const std::string& selectedMinute() const { return selectedMinute_; }
    void setSelectedMinute(std::string m) { selectedMinute_ = std::move(m); }
    bool isChanged() const { return isChanged_; }
    void setIsChanged(bool c) { isChanged_ = c; }

    // Shows a time "H:m": both wheels turn to it (animated) and the two texts are taken as
    // given ("7:5" reports "7" and "5"). Any other shape, or an hour outside 0-23 or a minute
    // outside 0-59, changes nothing. Never counts as a change.
    void setOldData(const std::string& time);

    // ---- the wheels ----
    int numberOfComponents(pf::PickerView&) override { return 2; }
    int numberOfRowsInComponent(pf::PickerView&, int component) override;
    double widthForComponent(pf::PickerView&, int) override { return kComponentWidth; }
    double rowHeightForComponent(pf::PickerView&, int) override { return kRowHeight; }
    std::shared_ptr<pf::View> viewForRow(pf::PickerView& picker, int row, int component,
                                         std::shared_ptr<pf::View> reusing) override;
    void didSelectRow(pf::PickerView&, int row, int component) override;

protected:
    void layoutSubviews() override;

private:
    std::vector<std::string> hoursArray_, minutesArray_;
    std::shared_ptr<pf::PickerView> datePickerView_;
    std::shared_ptr<pf::ImageView> band_;
    std::shared_ptr<pf::Label> hourUnit_, minuteUnit_;
    std::string selectedHour_, selectedMinute_;
    bool isChanged_ = false;
};
