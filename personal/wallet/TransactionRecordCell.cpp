/*
 * Lays out a transaction as two rows of two labels and fills them from a record. The constructor
 * makes the labels once, and show replaces the texts of three of them when the cell gets a record.
 * Amounts arrive as text and are added as whole ten-thousandths, which avoids the rounding errors
 * of binary fractions.
 */
#include "personal/wallet/TransactionRecordCell.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "screens/Theme.h"

namespace {
constexpr double kTransactionRecordCellSide = 15, kTop = 5, kLabelHeight = 25;
const pf::Color kSuccessRed = pf::Color::rgb(255, 0, 0);

// A decimal text as ten-thousandths (fractions beyond four places dropped); nothing read
// counts as 0.
std::int64_t tenThousandths(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    // The sign is kept apart from the digits, since "-0.5" has a whole part of 0 that could not
    // carry it.
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::int64_t whole = 0, fraction = 0;
    std::size_t i = 0;
    // Digits are ignored once the whole part has twelve of them, so multiplying by 10000 below
    // stays far within 64 bits.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if (whole < 100000000000LL) whole = whole * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        ++i;
        int places = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            if (places < 4) fraction = fraction * 10 + (s[i] - '0'), ++places;
        // Fills up to four places: ".5" reads 5 and becomes 5000, while "12.34567" stops at 3456.
        for (; places < 4; ++places) fraction *= 10;
    }
    const std::int64_t v = whole * 10000 + fraction;
    return negative ? -v : v;
}
}  // namespace

TransactionRecordCell::TransactionRecordCell(double width)
    : pf::TableViewCell(pf::TableViewCellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(pf::Color::whiteColor());
    // At width 320 each label is 145 wide; the two columns meet at 160 and end at 305.
    const double half = width / 2 - kTransactionRecordCellSide;
    auto make = [&](double x, double y, pf::Color colour, pf::TextAlignment alignment) {
        auto label = std::make_shared<pf::Label>(pf::Rect(x, y, half, kLabelHeight));
        label->setFont(pf::Font::systemFont(14));
        label->setTextColor(colour);
        label->setTextAlignment(alignment);
        contentView()->addSubview(label);
        return label;
    };
    const double secondRow = kTop + kLabelHeight + 5;
    labelName_ = make(kTransactionRecordCellSide, kTop, theme::kBodyText, pf::TextAlignment::Left);
    JYJElabel_ = make(kTransactionRecordCellSide + half, kTop, kSuccessRed, pf::TextAlignment::Right);
    // Set once here; show leaves this label alone.
    JYJElabel_->setText("交易成功");
    labelHospital_ = make(kTransactionRecordCellSide, secondRow, theme::kFaintText, pf::TextAlignment::Left);
    price_ = make(kTransactionRecordCellSide + half, secondRow, theme::kBodyText, pf::TextAlignment::Right);
}

void TransactionRecordCell::show(const wallet::Transaction& record) {
    labelName_->setText(record.JYLX);
    labelHospital_->setText(record.JYSJ);
    price_->setText(amountText(record.JYJE, record.ZSJE));
}

std::string TransactionRecordCell::amountText(const std::string& JYJE, const std::string& ZSJE) {
    // Rounding waits until after the addition: 0.004 and 0.004 give 80, which rounds to 0.01,
    // whereas rounding each first would give 0.00.
    std::int64_t sum = tenThousandths(JYJE) + tenThousandths(ZSJE);
    // To hundredths, halves away from zero.
    const bool negative = sum < 0;
    // Works on the size without the sign: 12.345 is 123450, plus 50 is 123500, giving 1235
    // hundredths.
    std::int64_t cents = ((negative ? -sum : sum) + 50) / 100;
    char buffer[48];
    // The minus is left out when the amount rounds to zero, so -0.004 shows as 0.00 and not -0.00.
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative && cents != 0 ? "-" : "",
                  static_cast<long long>(cents / 100), static_cast<long long>(cents % 100));
    return " " + std::string(buffer) + " 衡豆";
}
