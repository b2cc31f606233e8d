#pragma once
// The shared presenter of the blood-sugar kind pop-up. Presenting it for a history row
// dims the whole window and grows the three segments (空腹, 餐后, 作废) out of their right
// end over the place the caller laid out in the row, the segment of the reading's kind
// shown selected. The segments are display only: every tap lands on the dimmed layer. A
// tap on a segment marks it, writes the choice into the row's reading (空腹: kind "0",
// 餐后: "2", 作废: void "N") and reports it (1, 2 or 3) to the delegate - only when a
// delegate is set; any tap then closes the pop-up (0.2 s fade and shrink).
//
// One presenter per process, made on first use (also from two threads at once); it keeps
// the last row, layer and pop-up until the next presentation replaces them.
#include <cstdint>
#include <memory>

#include "monitoring/BloodRecordCell.h"
#include "monitoring/BloodSugarPopView.h"
#include "platform/ui/GestureRecognizer.h"

class BloodSugarPopDelegate {
public:
    virtual ~BloodSugarPopDelegate() = default;
    virtual void updateBloodSugarCell(BloodRecordCell& cell, std::int64_t indexNumber) { (void)cell, (void)indexNumber; }
};

class BloodSugarPop {
public:
    static BloodSugarPop& sharedBloodSugarPop();
    static void resetForTesting();

    // The template is a BloodSugarPopView laid out inside the row where the pop-up is to
    // appear; the caller may remove it as soon as this returns.
    void popViewForBloodSugarCell(BloodRecordCell& cell, std::int64_t selectedIndex, BloodSugarPopView& avatarImgView);
    void dismissBackView(pf::GestureRecognizer& tap);

    BloodSugarPopDelegate* delegate() const { return delegate_; }
    void setDelegate(BloodSugarPopDelegate* d) { delegate_ = d; }

    // What is showing now (null when idle or after the last close ended).
    pf::View* backgroundView() const { return backgroundView_.get(); }
    BloodSugarPopView* popView() const { return popView_.get(); }
    pf::Rect popFrame() const { return popFrame_; }

private:
    void select(std::int64_t index);

    std::shared_ptr<BloodRecordCell> sugarCell_;
    std::shared_ptr<pf::View> backgroundView_;
    std::shared_ptr<BloodSugarPopView> popView_;
    pf::Rect popFrame_, kongfuFrame_, canhouFrame_, zuofeiFrame_;
    BloodSugarPopDelegate* delegate_ = nullptr;
};
