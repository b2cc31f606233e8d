#include "platform/ui/DatePicker.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"

namespace pf {

DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, 216)) {}

DatePicker::DatePicker(Rect frame) : date_(Date::now()) {
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
}

Date DatePicker::clamp(Date d) const {
    if (min_ && d.timeIntervalSince1970() < min_->timeIntervalSince1970()) d = *min_;
    if (max_ && d.timeIntervalSince1970() > max_->timeIntervalSince1970()) d = *max_;
    return d;
}

void DatePicker::setDate(Date d, bool) {
    date_ = clamp(d);
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(std::optional<Date> d) {
    min_ = d;
    date_ = clamp(date_);
}

void DatePicker::setMaximumDate(std::optional<Date> d) {
    max_ = d;
    date_ = clamp(date_);
}

void DatePicker::spinToDate(Date d) {
    setDate(d);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

std::string DatePicker::displayedText() const {
    const char* fmt = "yyyy-MM-dd HH:mm";
    switch (mode_) {
        case DatePickerMode::Time: fmt = "HH:mm"; break;
        case DatePickerMode::Date: fmt = "yyyy年M月d日"; break;
        case DatePickerMode::DateAndTime: fmt = "M月d日 HH:mm"; break;
        case DatePickerMode::CountDownTimer: {
            int m = int(countDown_ / 60);
            return std::to_string(m / 60) + " 小时 " + std::to_string(m % 60) + " 分钟";
        }
    }
    DateFormatter f(fmt);
    if (locale_) f.setLocale(*locale_);
    return f.stringFromDate(date_);
}

void DatePicker::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    Rect b = bounds();
    Font font = Font::systemFont(21);
    double lh = font.lineHeight();
    ctx.saveGState();
    ctx.setStrokeColor(Color::white(0.8));
    ctx.setLineWidth(0.5);
    ctx.strokeRect(Rect(b.minX() - 1, b.midY() - 18, b.width() + 2, 36));
    ctx.restoreGState();
    ctx.drawText(displayedText(), Rect(b.minX(), b.midY() - lh / 2, b.width(), lh + 1), font, Color::black(),
                 TextAlignment::Center, LineBreakMode::TruncateTail, 1);
}

}  // namespace pf
