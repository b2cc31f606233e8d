/*
 * Shows a symptom's four texts as a scrolling list of sections that open and close one by one. The
 * constructor builds a header and a text label for each; a tap goes to toggleSection, which
 * updates the header, the label's visibility and the gap below, then asks for layout.
 * layoutSubviews computes the frames from those states, walking down with a running y, and sizes
 * the container and scroll range to match.
 */
#include "encyclopedia/detail/ZZBKDetailVIew.h"

#include <algorithm>
#include <cmath>

#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/EncyEntryText.h"
#include "screens/Theme.h"

namespace {
constexpr double kFirstTop = 10, kOpenGap = 15, kFirstClosedGap = 10, kSide = 15, kZZBKDetailVIewBottomRoom = 40;
constexpr double kTextFont = 14;
// Field i supplies the text under title i of titleArray, so both lists have to keep the same
// order.
constexpr std::string SymptomDetail::* kZZBKDetailVIewFields[] = {&SymptomDetail::JJ, &SymptomDetail::BY,
                                                                  &SymptomDetail::FZ, &SymptomDetail::ZD};

std::string sectionText(const std::string& text) {
    return EncyDetailViewController::isEmptyField(text) ? ZZBKDetailVIew::kEmptyText : text;
}
}  // namespace

// The parentheses matter: with braces the two values would be read as a list of two characters,
// not as a count and a fill.
const std::string ZZBKDetailVIew::kEmptyText(29, ' ');

const std::array<const char*, ZZBKDetailVIew::kSections>& ZZBKDetailVIew::titleArray() {
    static const std::array<const char*, kSections> titles = {"概述", "病因", "预防", "诊断"};
    return titles;
}

ZZBKDetailVIew::ZZBKDetailVIew(pf::Rect frame, const SymptomDetail& model) : pf::View(frame) {
    auto page = EncyEntryText::addScrollingPage(*this, theme::kScreenBackground);
    scroll_ = page.scroll;
    container_ = page.container;
    for (int i = 0; i < kSections; ++i) {
        auto header = std::make_shared<ZZBKDetailCell>(titleArray()[std::size_t(i)], i);
        header->onTap = [this, i] { toggleSection(i); };
        container_->addSubview(header);
        auto content = std::make_shared<pf::Label>();
        content->setTag(kSections + i);
        content->setNumberOfLines(0);
        content->setBackgroundColor(pf::Color::clear());
        content->setTextColor(theme::kBodyText);
        content->setFont(pf::Font::systemFont(kTextFont));
        content->setAttributedText(EncyEntryText::styled(sectionText(model.*kZZBKDetailVIewFields[i]), kEmptyText));
        container_->addSubview(content);
        headers_[std::size_t(i)] = header;
        contents_[std::size_t(i)] = content;
    }
    headers_[0]->setOpen(true);
    // Set here and not through toggleSection, which would make the gap 15; closing the section
    // keeps it at 10, and opening it again gives 15.
    gapAfter_[0] = kFirstClosedGap;
    for (int i = 0; i < kSections; ++i) contents_[std::size_t(i)]->setHidden(!headers_[std::size_t(i)]->isOpen());
}

void ZZBKDetailVIew::toggleSection(int i) {
    if (i < 0 || i >= kSections) return;
    auto& header = headers_[std::size_t(i)];
    const bool open = !header->isOpen();
    header->setOpen(open);
    contents_[std::size_t(i)]->setHidden(!open);
    gapAfter_[std::size_t(i)] = open ? kOpenGap : (i == 0 ? kFirstClosedGap : 0);
    setNeedsLayout();
}

void ZZBKDetailVIew::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect area = bounds();
    scroll_->setFrame(area);
    const double w = area.width();
    double y = kFirstTop;
    for (int i = 0; i < kSections; ++i) {
        auto& header = headers_[std::size_t(i)];
        auto& content = contents_[std::size_t(i)];
        header->setFrame(pf::Rect(0, y, w, ZZBKDetailCell::kHeight));
        y = header->frame().maxY();
        if (header->isOpen()) {
            const double textWidth = w - 2 * kSide;
            // 1e6 leaves the height practically unbounded so the text can wrap freely, and
            // rounding up keeps a fraction of a point from cutting the last line.
            const double height = std::ceil(content->sizeThatFits(pf::Size{textWidth, 1e6}).height);
            content->setFrame(pf::Rect(kSide, y + kOpenGap, textWidth, height));
        } else {
            content->setFrame(pf::Rect(kSide, y, w - 2 * kSide, 0));
        }
        // The last section adds no gap, as the bottom room follows. On a new page with a first
        // text 100 high, header 0 spans 10 to 47, its text 62 to 162, and header 1 starts at 172.
        y = content->frame().maxY() + (i + 1 < kSections ? gapAfter_[std::size_t(i)] : 0);
    }
    // In that example the three closed headers end at 283, so the content is 323 high, or as high
    // as the view if that is more.
    const double height = std::max(y + kZZBKDetailVIewBottomRoom, area.height());
    container_->setFrame(pf::Rect(0, 0, w, height));
    scroll_->setContentSize(pf::Size{w, height});
}
