/*
 * Builds a scrolling page of collapsible text sections, one per article part. The constructor
 * fills rows_, texts_ and titleArray_ in step, so one index means the same section in all three. A
 * tap reaches toggleSection, which changes only the open and hidden states and requests a layout;
 * layoutSubviews then derives every position from those states.
 */
#include "encyclopedia/detail/JYBKKPDetailView.h"

#include <algorithm>

#include "encyclopedia/detail/EncyEntryText.h"
#include "screens/Theme.h"

namespace {
constexpr double kGap = 3, kJYBKKPDetailInset = 10, kJYBKKPDetailClosedHeight = 0.1, kJYBKKPDetailBottomRoom = 40, kTitleFont = 20;
const pf::Color kTitleBlue = theme::kBrand;
}  // namespace

JYBKKPDetailViewCell::JYBKKPDetailViewCell(const std::string& title, int tag)
    : ZZBKDetailCell(title, tag, Look{.titleFont = 18, .arrowWidth = 15, .arrowHeight = 8}) {
    // The width of 320 is provisional: layoutSubviews gives the row the page's full width.
    setFrame(pf::Rect(0, 0, 320, kHeight));
    titleLabel()->setAdjustsFontSizeToFitWidth(true);
}

JYBKKPDetailView::JYBKKPDetailView(pf::Rect frame, const std::vector<GeneArticlePart>& parts, const std::string& title)
    : pf::View(frame) {
    scroll_ = std::make_shared<pf::ScrollView>(bounds());
    scroll_->setAlwaysBounceVertical(true);
    addSubview(scroll_);
    container_ = std::make_shared<pf::View>();
    container_->setBackgroundColor(theme::kScreenBackground);
    scroll_->addSubview(container_);
    titleLine_ = std::make_shared<pf::Label>();
    titleLine_->setText("  " + title);
    titleLine_->setFont(pf::Font::boldSystemFont(kTitleFont));
    titleLine_->setTextColor(kTitleBlue);
    container_->addSubview(titleLine_);

    const int n = int(parts.size());
    for (int i = 0; i < n; ++i) {
        const GeneArticlePart& part = parts[std::size_t(i)];
        titleArray_.push_back(part.MC);
        auto row = std::make_shared<JYBKKPDetailViewCell>(titleArray_.back(), i);
        // The captured index stays valid because sections are added only in this constructor.
        row->onTap = [this, i] { toggleSection(i); };
        container_->addSubview(row);
        auto label = std::make_shared<pf::Label>();
        // Text tags continue after the tags given to the rows: with 3 parts the rows get 0 to 2
        // and the texts 3 to 5.
        label->setTag(n + i);
        label->setNumberOfLines(0);
        label->setBackgroundColor(pf::Color::clear());
        label->setTextColor(theme::kBodyText);
        label->setAttributedText(EncyEntryText::styled(part.NR, ""));
        // Must agree with the setOpen call after the loop: only section 0 starts with a visible
        // text and an open row.
        label->setHidden(i != 0);
        container_->addSubview(label);
        rows_.push_back(std::move(row));
        texts_.push_back(std::move(label));
    }
    if (!rows_.empty()) rows_[0]->setOpen(true);
}

void JYBKKPDetailView::toggleSection(int i) {
    if (i < 0 || i >= sectionCount()) return;
    auto& row = rows_[std::size_t(i)];
    row->setOpen(!row->isOpen());
    // Visibility is derived from the row's new state, so row and text cannot drift apart.
    texts_[std::size_t(i)]->setHidden(!row->isOpen());
    setNeedsLayout();
}

void JYBKKPDetailView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect area = bounds();
    scroll_->setFrame(area);
    const double w = area.width(), textWidth = w - 2 * kJYBKKPDetailInset;
    titleLine_->setFrame(pf::Rect(0, 0, w, kTitleHeight));
    double y = kTitleHeight, bottom = kTitleHeight;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setFrame(pf::Rect(0, y, w, JYBKKPDetailViewCell::kHeight));
        const double top = rows_[i]->frame().maxY() + kGap;
        // A closed text keeps a sliver of height, so open and closed sections share the same
        // stacking steps. A closed first section has its row at 50 to 90 and its text at 93 to
        // 93.1, which puts the next row at 96.1.
        const double height =
            rows_[i]->isOpen() ? std::ceil(texts_[i]->sizeThatFits(pf::Size{textWidth, 1e6}).height) : kJYBKKPDetailClosedHeight;
        texts_[i]->setFrame(pf::Rect(kJYBKKPDetailInset, top, textWidth, height));
        bottom = texts_[i]->frame().maxY();
        y = bottom + kGap;
    }
    // Without parts, bottom is still 50, giving 90 or the visible height, whichever is larger.
    const double height = std::max(bottom + kJYBKKPDetailBottomRoom, area.height());
    container_->setFrame(pf::Rect(0, 0, w, height));
    scroll_->setContentSize(pf::Size{w, height});
}
