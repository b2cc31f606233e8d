/*
 * Builds one date wheel, one Cancel / Done bar and one dimming layer in the constructor, and lends
 * them to the field last given to showInTextView as its input and accessory views. Both bar
 * buttons arrive at buttonClik, which tells them apart by tag, while a tap on the dimmed layer
 * goes straight to closeTheKeyBoard. Only Done reads the wheel, so selectDate_ is empty until the
 * first Done and survives a later cancel.
 */
#include "foundation/ui/VKNDateSelectUitl.h"

#include "foundation/ui/DimmingLayer.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/BarButtonItem.h"

VKNDateSelectUitl::VKNDateSelectUitl() {
    const pf::Size screen = pf::Screen::main().size();
    // The callbacks hold a bare this, yet the views that carry them are shared and can outlive the
    // chooser. alive_ goes away with the chooser, so a late tap fails the lock and does nothing.
    std::weak_ptr<bool> alive = alive_;
    halfView_ = DimmingLayer::screenSized([this, alive] {
        if (alive.lock()) closeTheKeyBoard();
    });
    toolBar_ = std::make_shared<pf::Toolbar>(pf::Rect(0, screen.height - 44, screen.width, 44));
    toolBar_->setAlpha(1);
    toolBar_->setBackgroundColor(pf::Color::gray());
    toolBar_->setBarStyle(pf::BarStyle::Default);
    auto tapped = [this, alive](pf::BarButtonItem& item) {
        if (alive.lock()) buttonClik(item.tag());
    };
    auto cancel = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::Cancel, tapped);
    cancel->setTag(kCancelTag);
    auto done = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::Done, tapped);
    done->setTag(kDoneTag);
    toolBar_->setItems({cancel, pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FlexibleSpace), done}, true);
    halfView_->addSubview(toolBar_);

    pickerView_ = std::make_shared<pf::DatePicker>(pf::Rect(0, 0, screen.width, 216));
    pickerView_->setDatePickerMode(pf::DatePickerMode::Date);
    pickerView_->setMinimumDate(createDateFormatter()->dateFromString("1900-01-01"));
    // One reading of the clock serves both calls below, so the starting date equals the upper
    // limit and cannot fall past it.
    const pf::Date now = pf::Date::now();
    pickerView_->setMaximumDate(now);
    pickerView_->setDate(now);
}

VKNDateSelectUitl::~VKNDateSelectUitl() = default;

std::shared_ptr<pf::DateFormatter> VKNDateSelectUitl::createDateFormatter() {
    // The short date style is not applied over the format: it would replace it, and the
    // earliest date would no longer read.
    auto formatter = std::make_shared<pf::DateFormatter>("yyyy-MM-dd");
    formatter->setTimeZone(pf::TimeZone::systemTimeZone());
    formatter->setLocale(pf::Locale::current());
    return formatter;
}

void VKNDateSelectUitl::showInTextView(std::shared_ptr<pf::TextField> field) {
    textField_ = std::move(field);
    // A null field only makes the chooser forget its field; the views lent to the earlier one are
    // not taken back here.
    if (!textField_) return;
    textField_->setInputView(pickerView_);
    textField_->setInputAccessoryView(halfView_);
}

void VKNDateSelectUitl::closeTheKeyBoard() {
    if (textField_) textField_->resignFirstResponder();
}

void VKNDateSelectUitl::buttonClik(int tag) {
    if (tag == kCancelTag) {
        closeTheKeyBoard();
    } else if (tag == kDoneTag) {
        selectDate_ = pickerView_->date();
        if (textField_) textField_->setText(VKNCommonUtil::stringYYMMDDWithDate(selectDate_));
        // Giving up the keyboard can run the owner's code, which may release this chooser. The
        // local token is therefore tested before delegate_ and selectDate_ are read again.
        std::weak_ptr<bool> alive = alive_;
        closeTheKeyBoard();
        if (alive.lock() && delegate_) delegate_->dateUitl_selectDate(*this, *selectDate_);
    }
}
