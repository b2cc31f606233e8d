/*
 * Builds and lays out a table cell that stacks a blue title, a thin rule, a wrapped text and a
 * closing grey line. The constructor creates the four views once, the setters swap the texts, and
 * layoutSubviews works out each frame from the one above it. The text is measured during layout,
 * so a new text needs a layout pass to get its proper room.
 */
#include "reports/clinical/EMRDetailRows.h"

#include <algorithm>

#include "platform/gfx/TextMeasure.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double kSide = 13, kTitleTop = 2, kTitleHeight = 34, kFontTitle = 14;
constexpr double kLineLeft = 12, kLineRight = 8, kGap = 8, kBottomLineHeight = 0.7;
const pf::Color kTitleBlue = pf::Color::rgb(119, 184, 227);

}  // namespace

EMRDetailTableViewCell::EMRDetailTableViewCell() {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(kFontTitle));
    titleLabel_->setTextColor(kTitleBlue);
    contentView()->addSubview(titleLabel_);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kTitleBlue);
    contentView()->addSubview(line_);
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFont(pf::Font::systemFont(EMRDetailModel::kFontSize));
    contentLabel_->setTextColor(pf::Color::black());
    contentView()->addSubview(contentLabel_);
    bottomLine_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("line"));
    bottomLine_->setBackgroundColor(pf::Color::gray());
    contentView()->addSubview(bottomLine_);
}

void EMRDetailTableViewCell::setTitle(const std::string& title) {
    title_ = title;
    titleLabel_->setText(title);
}

void EMRDetailTableViewCell::setContent(const std::string& content) {
    content_ = content;
    contentLabel_->setText(content);
    // The text's height moves the bottom line, so the frames are worked out again. The title needs
    // no such call because its height is fixed.
    setNeedsLayout();
}

void EMRDetailTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    titleLabel_->setFrame(pf::Rect(kSide, kTitleTop, std::max(0.0, width - 2 * kSide), kTitleHeight));
    line_->setFrame(pf::Rect(kLineLeft, titleLabel_->frame().maxY(), std::max(0.0, width - kLineLeft - kLineRight), 1));
    const double wrap = EMRDetailModel::wrapWidth();
    // An empty text gets height 0 without being measured. The title ends at 36, the rule at 37 and
    // the text starts at 45, so without text the bottom line lies at 53.
    const pf::Size text = content_.empty() ? pf::Size{0, 0}
                                           : pf::TextMeasure::boundingRect(content_, contentLabel_->font(),
                                                                           pf::Size{wrap, 1000});
    contentLabel_->setFrame(pf::Rect(kSide, line_->frame().maxY() + kGap, wrap, text.height));
    bottomLine_->setFrame(
        pf::Rect(kSide, contentLabel_->frame().maxY() + kGap, std::max(0.0, width - 2 * kSide), kBottomLineHeight));
}
