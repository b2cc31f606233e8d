/*
 * Lays out the medicines as stacked rows with a closing total line. Each row measures its wrapped
 * texts at the given width and so finds its own height; the rebuild then places the rows one under
 * another and gives the view the summed height. The view therefore needs its width before the list
 * is set, and a later change of width needs another rebuild to wrap the texts anew.
 */
#include "reports/clinical/RecipelView.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Text.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Label.h"

namespace {

const pf::Color kTeal = pf::Color::rgb(0x3F, 0xB7, 0xC8);
constexpr double kBadge = 15, kFooterBadge = 16, kSide = 10, kTop = 10, kCaptionWidth = 62, kQuantityWidth = 55;
constexpr double kLineGap = 5, kRightInset = 15, kFontSize = 12, kCaptionHeight = 16;
constexpr double kSeparatorGap = 12, kRowEnd = 8, kFooterBottom = 15;

// The leading decimal number of a text; 0 when there is none.
double leadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Zero lines means no limit, so a long value wraps inside the frame its caller gives it.
std::shared_ptr<pf::Label> label(const std::string& text, double size, pf::TextAlignment alignment) {
    auto l = std::make_shared<pf::Label>();
    l->setText(text);
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(pf::Color::gray());
    l->setTextAlignment(alignment);
    l->setNumberOfLines(0);
    return l;
}

// The radius of 8 is at least half of either badge size (15 or 16), which rounds the square into a
// circle. The text size is fixed at 10 to fit inside.
std::shared_ptr<pf::Label> badge(const std::string& text, double size, double border) {
    auto b = label(text, 10, pf::TextAlignment::Center);
    b->setTextColor(kTeal);
    b->setFrame(pf::Rect(kSide, kTop, size, size));
    b->layer().setBorderWidth(border);
    b->layer().setBorderColor(kTeal);
    b->layer().setCornerRadius(8);
    b->setClipsToBounds(true);
    return b;
}

// Gives the height a value needs when wrapped at this width, never less than a caption's 16, so a
// line with an empty or short value keeps its place beside its caption. The 10000 only leaves the
// measured height practically unbounded.
double heightOf(const std::string& text, double width) {
    if (text.empty()) return kCaptionHeight;
    return std::max(kCaptionHeight,
                    pf::TextMeasure::boundingRect(text, pf::Font::systemFont(kFontSize), pf::Size{width, 10000}).height);
}

}  // namespace

RecipelView::RecipelView() { setBackgroundColor(pf::Color::whiteColor()); }

// Prints six decimals and then trims: "1.50" becomes "1.500000", then "1.5"; "10" becomes
// "10.000000", then "10." and "10". The decimal point stops the trimming, so the zeros of the
// whole part survive.
std::string RecipelView::quantityText(const MedicineModel& m) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", leadingNumber(m.SL));
    std::string number = buffer;
    number.erase(number.find_last_not_of('0') + 1);
    if (!number.empty() && number.back() == '.') number.pop_back();
    // A tiny negative such as "-0.0000001" prints as "-0.000000" and would otherwise be left as
    // "-0".
    if (number == "-0") number = "0";
    return number + m.DW;
}

// Each amount is narrowed to float before it is added in double, as the unit price is before it is
// shown. A text that does not begin with a number adds 0. Amounts "12.50" and "3.2" give "15.7元".
std::string RecipelView::totalText(const std::vector<MedicineModel>& medicines) {
    double total = 0;
    for (const MedicineModel& m : medicines) total += double(float(leadingNumber(m.JE)));
    return pf::format("总       额：%.1f元", total);
}

// Builds the row at the origin; the caller moves it to its place. With width 320 the captions
// start at x 35 and the values at 97. If all five values fit on one line, the lines start at y
// 9.5, 30.5, 51.5, 72.5 and 93.5, the separator lies at 121.5 and the row is 130 high.
std::shared_ptr<pf::View> RecipelView::createWesternMedicine(const MedicineModel& m, int index, double width) {
    auto row = std::make_shared<pf::View>();
    row->addSubview(badge(std::to_string(index), kBadge, 0.5));
    const double badgeMid = kTop + kBadge / 2;
    auto quantity = label(quantityText(m), kFontSize, pf::TextAlignment::Center);
    quantity->setFrame(pf::Rect(width - kQuantityWidth, badgeMid - kCaptionHeight / 2, kQuantityWidth, kCaptionHeight));
    row->addSubview(quantity);

    const double captionX = kSide + kBadge + kSide;
    const double valueX = captionX + kCaptionWidth;
    // The name shares its line with the quantity and must end before that column: at width 320 it
    // gets 168 points, while the other values get 208.
    const struct {
        const char* caption;
        std::string value;
        double right;  // where the value ends
    } lines[] = {
        {"药品名称：", m.YPMC, width - kQuantityWidth},
        {"药品批号：", m.YPPH, width - kRightInset},
        {"规       格：", m.YPGG, width - kRightInset},
        {"用法用量：", m.YF + " " + m.YL + " ", width - kRightInset},
        {"单       价：", pf::format("%.1f元", double(float(leadingNumber(m.DJ)))), width - kRightInset},
    };
    // Centres the first caption on the badge, level with the quantity.
    double y = badgeMid - kCaptionHeight / 2;
    for (const auto& line : lines) {
        auto caption = label(line.caption, kFontSize, pf::TextAlignment::Left);
        caption->setFrame(pf::Rect(captionX, y, kCaptionWidth, kCaptionHeight));
        row->addSubview(caption);
        const double valueWidth = std::max(0.0, line.right - valueX);
        auto value = label(line.value, kFontSize, pf::TextAlignment::Left);
        value->setFrame(pf::Rect(valueX, y, valueWidth, heightOf(line.value, valueWidth)));
        row->addSubview(value);
        // The next line starts below the measured value, not the caption, so a wrapped value
        // pushes everything after it down.
        y = value->frame().maxY() + kLineGap;
    }
    // Takes back the gap added after the last line, so that only the separator's own gap follows
    // the text.
    y -= kLineGap;
    auto separator = std::make_shared<pf::View>();
    separator->setBackgroundColor(pf::Color::gray());
    separator->setFrame(pf::Rect(kRightInset, y + kSeparatorGap, std::max(0.0, width - kRightInset - kSide), 0.5));
    row->addSubview(separator);
    row->setFrame(pf::Rect(0, 0, width, separator->frame().maxY() + kRowEnd));
    return row;
}

// Removing the old subviews first lets the method be called again with another list. The running y
// is the bottom of what has been placed so far and ends as the view's height.
void RecipelView::setSubViewsWithArray(const std::vector<MedicineModel>& medicines) {
    removeAllSubviews();
    const double width = bounds().width();
    double y = 0;
    for (std::size_t n = 0; n < medicines.size(); ++n) {
        auto row = createWesternMedicine(medicines[n], int(n + 1), width);
        row->setFrame(pf::Rect(0, y, width, row->frame().height()));
        addSubview(row);
        y = row->frame().maxY();
    }
    if (!medicines.empty()) {
        auto footer = std::make_shared<pf::View>();
        // The footer continues the numbering: after three medicines its badge shows 4.
        footer->addSubview(badge(std::to_string(medicines.size() + 1), kFooterBadge, 0.3));
        auto total = label(totalText(medicines), kFontSize, pf::TextAlignment::Left);
        const double x = kSide + kFooterBadge + kSide;
        total->setFrame(pf::Rect(x, kTop, std::max(0.0, width - x - kRightInset), kFooterBadge));
        footer->addSubview(total);
        footer->setFrame(pf::Rect(0, y, width, kTop + kFooterBadge + kFooterBottom));
        addSubview(footer);
        y = footer->frame().maxY();
    }
    // Only the height changes; origin and width stay as the owner set them. One 130-point row and
    // the 41-point footer give 171, and an empty list gives 0.
    const pf::Rect f = frame();
    setFrame(pf::Rect(f.x(), f.y(), f.width(), y));
}
