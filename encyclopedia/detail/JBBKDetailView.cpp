/*
 * Shows a disease entry as a header block above eight openable sections. The constructor fills
 * labels and rows from the model once and sets no frames for them; layoutSubviews measures the
 * header, lets EncyEntryText::stack place the sections under it and sizes the scrolled content to
 * fit. A tap runs toggleSection, which changes one section's open state and asks for a new layout.
 * The model is not kept, so a changed entry needs a new view.
 */
#include "encyclopedia/detail/JBBKDetailView.h"

#include <algorithm>
#include <cmath>

#include "encyclopedia/detail/EncyDetailViewController.h"
#include "platform/core/Device.h"
#include "encyclopedia/detail/EncyEntryText.h"
#include "platform/gfx/TextMeasure.h"
#include "screens/Theme.h"

namespace {
constexpr double kJBBKDetailInset = 10, kNameTop = 10, kNameHeight = 30, kCaptionWidth = 50, kRowGap = 10;
constexpr double kClosedHeight = 0.1, kBottomRoom = 40;
constexpr double kNameFont = 18, kHeaderFont = 15, kMeasureFont = 16;
const pf::Color kBlue = pf::Color::rgb(54, 184, 238);
const pf::Color kTextBackground = theme::kScreenBackground;
// The order must match titleArray, since one index picks both the title and the field. BFZ has to
// stay last because sectionText gives the last section its plus sign.
constexpr std::string DiseaseDetail::* kFields[] = {&DiseaseDetail::GS, &DiseaseDetail::BY, &DiseaseDetail::ZZ,
                                                   &DiseaseDetail::ZL, &DiseaseDetail::JC, &DiseaseDetail::YF,
                                                   &DiseaseDetail::ZDJB, &DiseaseDetail::BFZ};

std::string joined(std::string s) {
    // The replacement takes three bytes in UTF-8, so the search goes on three past the match,
    // behind the inserted mark. "A|B" becomes "A、B", and "A||B" gets two marks.
    for (std::size_t at = s.find('|'); at != std::string::npos; at = s.find('|', at + 3)) s.replace(at, 1, "、");
    return s;
}

// A section's text: the fill-in for nothing, else the names joined and a closing paragraph
// (the complications end in one holding a plus sign).
std::string sectionText(const DiseaseDetail& model, int i) {
    const std::string& text = model.*kFields[i];
    // Returned without the closing paragraph, so the text is still only spaces and styled keeps it
    // as it is instead of reading it as HTML.
    if (EncyDetailViewController::isEmptyField(text)) return JBBKDetailView::kEmptyText;
    // "a|b" becomes "a、b<p>" in the first seven sections and "a、b<p>+" in the last.
    return joined(text) + "<p>" + (i == JBBKDetailView::kSections - 1 ? "+" : "");
}


std::shared_ptr<pf::Label> headerLabel(const std::string& s, double size, pf::Color colour, int lines) {
    auto label = std::make_shared<pf::Label>();
    label->setText(s);
    label->setFont(pf::Font::systemFont(size));
    label->setTextColor(colour);
    label->setNumberOfLines(lines);
    label->setBackgroundColor(pf::Color::clear());
    return label;
}
}  // namespace

const std::string JBBKDetailView::kEmptyText(29, ' ');

JBBKDetailViewCell::JBBKDetailViewCell(const std::string& title, int tag)
    : ZZBKDetailCell(title, tag, Look{.titleFont = 18, .arrowWidth = 15, .arrowHeight = 8}) {
    setFrame(pf::Rect(0, 0, 320, kHeight));
}

const std::array<const char*, JBBKDetailView::kSections>& JBBKDetailView::titleArray() {
    static const std::array<const char*, kSections> titles = {"概述", "病因", "症状",     "治疗",
                                                              "检查", "预防", "诊断鉴别", "并发症"};
    return titles;
}

JBBKDetailView::JBBKDetailView(pf::Rect frame, const DiseaseDetail& model) : pf::View(frame) {
    auto page = EncyEntryText::addScrollingPage(*this, kTextBackground);
    scroll_ = page.scroll;
    container_ = page.container;

    header_ = std::make_shared<pf::View>();
    header_->setBackgroundColor(pf::Color::whiteColor());
    container_->addSubview(header_);
    name_ = headerLabel(model.JBMC, kNameFont, kBlue, 1);
    departmentCaption_ = headerLabel("科室 : ", kHeaderFont, kBlue, 1);
    departments_ = headerLabel(joined(model.KS), kHeaderFont, theme::kBodyText, 0);
    symptomCaption_ = headerLabel("症状 : ", kHeaderFont, kBlue, 1);
    symptoms_ = headerLabel(joined(model.ZZ), kHeaderFont, theme::kBodyText, 0);
    for (auto* l : {&name_, &departmentCaption_, &departments_, &symptomCaption_, &symptoms_}) header_->addSubview(*l);

    for (int i = 0; i < kSections; ++i) {
        auto row = std::make_shared<JBBKDetailViewCell>(titleArray()[std::size_t(i)], i);
        // The index is captured by value because the loop variable is gone by the time a tap
        // comes.
        row->onTap = [this, i] { toggleSection(i); };
        container_->addSubview(row);
        auto label = std::make_shared<pf::Label>();
        // The rows are given 0 to 7 and the texts 8 to 15, so the two ranges do not overlap.
        label->setTag(kSections + i);
        label->setNumberOfLines(0);
        label->setBackgroundColor(kTextBackground);
        label->setTextColor(theme::kBodyText);
        // kEmptyText is also the fallback, so HTML the reader refuses looks the same as an empty
        // field.
        label->setAttributedText(EncyEntryText::styled(sectionText(model, i), kEmptyText));
        container_->addSubview(label);
        rows_[std::size_t(i)] = row;
        texts_[std::size_t(i)] = label;
    }
    // Opened directly and not through toggleSection, which would set toggled_ and switch the first
    // layout to the measures used after a tap.
    rows_[0]->setOpen(true);
    // Hidden must mirror the row's open state, here and in toggleSection: stack gives a closed
    // text a frame but leaves its visibility alone.
    for (int i = 0; i < kSections; ++i) texts_[std::size_t(i)]->setHidden(i != 0);
}

double JBBKDetailView::countTextHeight(const std::string& s) const {
    // Older systems get this fixed height whatever the text, so nothing is measured for them.
    if (pf::Device::current().systemVersionFloat() < 7.0f) return 40;
    const double width = bounds().width() - 50;
    // This is an estimate made apart from the labels' own fit: it measures in 16-point type, while
    // the header values are drawn in 15-point. Changing it moves the header's bottom and with it
    // all the sections.
    const double height =
        pf::TextMeasure::boundingRect(s, pf::Font::systemFont(kMeasureFont), pf::Size{width, 1000}).height;
    return std::max(height, 30.0);
}

void JBBKDetailView::toggleSection(int i) {
    // The method is public and i indexes fixed arrays, so a number outside 0 to 7 is ignored.
    if (i < 0 || i >= kSections) return;
    auto& row = rows_[std::size_t(i)];
    row->setOpen(!row->isOpen());
    texts_[std::size_t(i)]->setHidden(!row->isOpen());
    // Never set back, so closing every section again does not bring back the first layout's closed
    // height and bottom room.
    toggled_ = true;
    // The rows below have to move, and the content height with them; layoutSubviews does both.
    setNeedsLayout();
}

void JBBKDetailView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect area = bounds();
    scroll_->setFrame(area);
    const double w = area.width();
    // The header block.
    const double h1 = countTextHeight(departments_->text());
    const double h2 = countTextHeight(symptoms_->text());
    // The 40 is the name's top of 10 plus its height of 30, so it must change with those
    // constants. Heights of 30 and 55 give a header of 125, and the first title row starts at 135.
    const double headerHeight = h1 + h2 + 40;
    header_->setFrame(pf::Rect(0, 0, w, headerHeight));
    name_->setFrame(pf::Rect(kJBBKDetailInset, kNameTop, w, kNameHeight));
    const double valueLeft = kJBBKDetailInset + kCaptionWidth, valueWidth = w - valueLeft;
    departmentCaption_->setFrame(pf::Rect(kJBBKDetailInset, name_->frame().maxY(), kCaptionWidth, h1));
    departments_->setFrame(pf::Rect(valueLeft, name_->frame().maxY(), valueWidth, h1));
    const double symptomTop = departments_->frame().maxY();
    // The symptom label takes its own fitted height, while the header was sized with h2, so this
    // value does not move the sections.
    const double symptomHeight = std::ceil(symptoms_->sizeThatFits(pf::Size{valueWidth, 1e6}).height);
    const double captionHeight = std::ceil(symptomCaption_->sizeThatFits(pf::Size{kCaptionWidth, 1e6}).height);
    symptomCaption_->setFrame(pf::Rect(kJBBKDetailInset, symptomTop, kCaptionWidth, captionHeight));
    symptoms_->setFrame(pf::Rect(valueLeft, symptomTop, valueWidth, symptomHeight));

    // The sections, each hanging from the text above it.
    std::vector<ZZBKDetailCell*> rows;
    std::vector<pf::Label*> texts;
    for (int i = 0; i < kSections; ++i) {
        rows.push_back(rows_[std::size_t(i)].get());
        texts.push_back(texts_[std::size_t(i)].get());
    }
    // Until the first toggle each closed text takes 0.1 points, so the seven closed ones add 0.7
    // in all; afterwards they add nothing.
    EncyEntryText::stack(rows, texts, headerHeight + kRowGap, w, JBBKDetailViewCell::kHeight, kRowGap, kJBBKDetailInset,
                         toggled_ ? 0 : kClosedHeight);
    const double last = texts_.back()->frame().maxY();
    // With the last text ending at 500, a header of 125 and a view 480 high, the content is 625
    // before the first toggle and 540 after it. An end at 300 after a toggle gives 340, raised to
    // 480 so that the container fills the view.
    const double height = std::max(last + (toggled_ ? kBottomRoom : headerHeight), area.height());
    container_->setFrame(pf::Rect(0, 0, w, height));
    // Must equal the container's size, or part of the container could not be scrolled to.
    scroll_->setContentSize(pf::Size{w, height});
}
