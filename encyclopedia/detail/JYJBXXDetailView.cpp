/*
 * Shows a gene disease record as three collapsible sections: plain text, a column of relation
 * cards, plain text. Card heights are computed once, at construction, and passed upward: each
 * JYBKSecondSubCell adds its total to JYBKSecondCell, whose sum the page keeps in
 * secondCoentHeight_. The heights of open texts are measured anew at each layout. A tap goes
 * through toggleSection, which switches the row and its body and requests the layout that restacks
 * the page.
 */
#include "encyclopedia/detail/JYJBXXDetailView.h"

#include <algorithm>
#include <cmath>

#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/EncyEntryText.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "screens/Theme.h"

namespace {
constexpr double kJYJBXXDetailGap = 10, kJYJBXXDetailInset = 10, kJYJBXXDetailClosedHeight = 0.1, kJYJBXXDetailBottomRoom = 40;
constexpr double kTextFont = 14;
// The cards.
constexpr double kCardInset = 5, kCardGap = 10, kGeneWidth = 120, kGeneHeight = 40, kLineTop = 15, kLine = 0.5;
constexpr double kJYJBXXDetailMeasureFont = 17, kValueFont = 15, kMinDescription = 40, kMaxDescription = 1000;
const pf::Color kCardColour = pf::Color::rgb(220, 240, 250);
const pf::Color kCardLine = pf::Color::rgb(200, 201, 203);
const pf::Color kCaption = pf::Color::rgb(179, 165, 87);

std::string plainText(const std::string& text) {
    return EncyDetailViewController::isEmptyField(text) ? JYJBXXDetailView::kEmptyText : text;
}

// A caption and its value: the caption coloured in the label's own font, the value in 15 points.
pf::AttributedString captioned(const std::string& caption, const std::string& value) {
    pf::AttributedString out(caption + value);
    pf::TextAttributes valueLook;
    valueLook.font = pf::Font::systemFont(kValueFont);
    out.addAttributes(valueLook, pf::TextRange{0, out.length()});
    pf::TextAttributes captionLook;
    captionLook.foregroundColor = kCaption;
    // setAttributes replaces what the range already had, so the caption loses the 15-point font
    // set above and falls back to the label's 17; this step must therefore come second. The length
    // is taken from an AttributedString because std::string counts bytes: "基因: " is 4 characters
    // but 8 bytes in UTF-8.
    out.setAttributes(captionLook, pf::TextRange{0, pf::AttributedString(caption).length()});
    return out;
}

std::shared_ptr<pf::Label> cardLabel(pf::AttributedString text) {
    auto label = std::make_shared<pf::Label>();
    // Captions inherit this font, and countTextHeight measures with the same size, so the two uses
    // share one constant.
    label->setFont(pf::Font::systemFont(kJYJBXXDetailMeasureFont));
    label->setNumberOfLines(0);
    label->setLineBreakMode(pf::LineBreakMode::WordWrap);
    label->setBackgroundColor(pf::Color::clear());
    label->setAttributedText(std::move(text));
    return label;
}

std::shared_ptr<pf::Label> bodyLabel(const std::string& text, int tag) {
    auto label = std::make_shared<pf::Label>();
    label->setTag(tag);
    label->setText(text);
    label->setFont(pf::Font::systemFont(kTextFont));
    label->setTextColor(theme::kBodyText);
    label->setBackgroundColor(pf::Color::clear());
    label->setNumberOfLines(0);
    return label;
}
}  // namespace

// A relation card.

JYBKSecondSubCell::JYBKSecondSubCell(const GeneRelation& record) {
    setBackgroundColor(kCardColour);
    layer().setBorderWidth(kLine);
    layer().setBorderColor(kCardLine);
    layer().setCornerRadius(5);
    setClipsToBounds(true);
    gene_ = cardLabel(captioned("基因: ", record.JY));
    site_ = cardLabel(captioned("   位点: ", record.WD));
    description_ = cardLabel(captioned("基因功能描述: ", record.JYGNMS));
    upright_ = std::make_shared<pf::View>();
    across_ = std::make_shared<pf::View>();
    for (auto* line : {&upright_, &across_}) (*line)->setBackgroundColor(kCardLine);
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{gene_, upright_, site_, across_, description_})
        addSubview(v);
    // The 50 is the sum of the side insets around the description: 20 for the section body, 10 for
    // the card and 20 inside the card. On a page 320 wide the text gets 270, in layout as in this
    // estimate. The estimate sets the whole string in 17 points, although the value is drawn in
    // 15.
    descriptionHeight_ = countTextHeight(description_->attributedText()->string(), pf::Screen::main().size().width - 50);
    // The description starts at 45.5 (the 40-point top row, a 0.5 line and a 5 gap), so 50 leaves
    // 4.5 below it. The shortest card is 40 + 50 = 90.
    totalHeight_ = descriptionHeight_ + 50;
}

double JYBKSecondSubCell::countTextHeight(const std::string& text, double width) {
    const double height =
        pf::TextMeasure::boundingRect(text, pf::Font::systemFont(kJYJBXXDetailMeasureFont), pf::Size{width, kMaxDescription}).height;
    return std::max(height, kMinDescription);
}

void JYBKSecondSubCell::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    gene_->setFrame(pf::Rect(kJYJBXXDetailInset, 0, kGeneWidth, kGeneHeight));
    upright_->setFrame(pf::Rect(gene_->frame().maxX(), kLineTop, kLine, kGeneHeight - kLineTop));
    const double siteLeft = upright_->frame().maxX();
    // In a card 290 wide the site starts at 130.5 and gets 149.5. The lower bound keeps the width
    // from going negative in a card narrower than 140.5, such as one laid out before it has a
    // size.
    site_->setFrame(pf::Rect(siteLeft, 0, std::max(0.0, w - kJYJBXXDetailInset - siteLeft), kGeneHeight));
    across_->setFrame(pf::Rect(kJYJBXXDetailInset, kGeneHeight, w - 2 * kJYJBXXDetailInset, kLine));
    description_->setFrame(pf::Rect(kJYJBXXDetailInset, across_->frame().maxY() + 5, w - 2 * kJYJBXXDetailInset, descriptionHeight_));
}

// The card column.

JYBKSecondCell::JYBKSecondCell(const std::vector<GeneRelation>& records) {
    setBackgroundColor(pf::Color::clear());
    // Leaves the height at 0; the sum below would otherwise give 10 for an empty column.
    if (records.empty()) return;
    for (const GeneRelation& record : records) {
        auto card = std::make_shared<JYBKSecondSubCell>(record);
        totalHeight_ += card->totalHeight();
        addSubview(card);
        cards_.push_back(std::move(card));
    }
    // One gap above each card and one under the last: two cards of 90 make 180 + 20 + 10 = 210.
    totalHeight_ += kCardGap * double(records.size()) + kCardGap;
}

void JYBKSecondCell::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    // Holds the bottom of the previous card. Two cards of 90 lie at 10 to 100 and 110 to 200,
    // which leaves the final gap within the 210 of totalHeight.
    double y = 0;
    for (const auto& card : cards_) {
        card->setFrame(pf::Rect(kCardInset, y + kCardGap, w - 2 * kCardInset, card->totalHeight()));
        y = card->frame().maxY();
    }
}

// The title row.

JYJBXXDetailViewCell::JYJBXXDetailViewCell(const std::string& title, int tag)
    : ZZBKDetailCell(title, tag, Look{.titleFont = 17, .arrowWidth = 8, .arrowHeight = 15, .topLine = 0, .bottomLine = 0.5}) {
    setFrame(pf::Rect(0, 0, 320, kHeight));
}

// The page's content.

const std::string JYJBXXDetailView::kEmptyText(29, ' ');

const std::array<const char*, JYJBXXDetailView::kSections>& JYJBXXDetailView::titleArray() {
    static const std::array<const char*, kSections> titles = {"检测说明", "基因与疾病的关系", "健康建议"};
    return titles;
}

JYJBXXDetailView::JYJBXXDetailView(pf::Rect frame, const GeneDiseaseDetail& model) : pf::View(frame) {
    auto page = EncyEntryText::addScrollingPage(*this, theme::kScreenBackground);
    scroll_ = page.scroll;
    container_ = page.container;

    // Body tags run from 3 to 5, after the 0 to 2 given to the rows.
    introduction_ = bodyLabel(plainText(model.JJ), kSections);
    relations_ = std::make_shared<JYBKSecondCell>(model.JYJBGX.BK_JYJBGX);
    relations_->setTag(kSections + 1);
    advice_ = bodyLabel(plainText(model.JKJY), kSections + 2);
    // One copy is enough because the column's cards and their heights do not change after
    // construction.
    secondCoentHeight_ = relations_->totalHeight();
    for (int i = 0; i < kSections; ++i) {
        auto row = std::make_shared<JYJBXXDetailViewCell>(titleArray()[std::size_t(i)], i);
        row->onTap = [this, i] { toggleSection(i); };
        container_->addSubview(row);
        // This choice of body per index has to match body(), which toggling and layout use. The
        // casts give the three branches one common type.
        container_->addSubview(i == 0 ? std::shared_ptr<pf::View>(introduction_)
                                      : i == 1 ? std::shared_ptr<pf::View>(relations_) : std::shared_ptr<pf::View>(advice_));
        rows_[std::size_t(i)] = row;
    }
    rows_[0]->setOpen(true);
    relations_->setHidden(true);
    advice_->setHidden(true);
}

// Any index other than 0 and 1 yields the advice label, so callers keep to 0 to 2; toggleSection
// checks the range first.
pf::View* JYJBXXDetailView::body(int i) const {
    if (i == 0) return introduction_.get();
    if (i == 1) return relations_.get();
    return advice_.get();
}

void JYJBXXDetailView::toggleSection(int i) {
    if (i < 0 || i >= kSections) return;
    auto& row = rows_[std::size_t(i)];
    row->setOpen(!row->isOpen());
    body(i)->setHidden(!row->isOpen());
    setNeedsLayout();
}

void JYJBXXDetailView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect area = bounds();
    scroll_->setFrame(area);
    const double w = area.width(), bodyWidth = w - 2 * kJYJBXXDetailInset;
    double y = kJYJBXXDetailGap;
    for (int i = 0; i < kSections; ++i) {
        auto& row = rows_[std::size_t(i)];
        row->setFrame(pf::Rect(0, y, w, JYJBXXDetailViewCell::kHeight));
        pf::View* b = body(i);
        if (row->isOpen()) {
            // The cast to Label holds because section 1, the only body that is not a label, takes
            // the other branch. A new section of another kind would need its own case here.
            const double height = i == 1 ? secondCoentHeight_
                                         : std::ceil(static_cast<pf::Label*>(b)->sizeThatFits(pf::Size{bodyWidth, 1e6}).height);
            b->setFrame(pf::Rect(kJYJBXXDetailInset, row->frame().maxY() + kJYJBXXDetailGap, bodyWidth, height));
            y = b->frame().maxY() + kJYJBXXDetailGap;
        } else {
            b->setFrame(pf::Rect(kJYJBXXDetailInset, row->frame().maxY(), bodyWidth, kJYJBXXDetailClosedHeight));
            // In the starting state, with an introduction 34 high, row 0 lies at 10 to 50 and its
            // body at 60 to 94. Row 1 follows at 104 to 144 and its closed body ends at 144.1,
            // where row 2 begins. The last body ends at 184.2, so the content is 224.2 high unless
            // the visible area is taller.
            y = b->frame().maxY() + (i == 0 ? kJYJBXXDetailGap : 0);
        }
    }
    const double height = std::max(advice_->frame().maxY() + kJYJBXXDetailBottomRoom, area.height());
    container_->setFrame(pf::Rect(0, 0, w, height));
    scroll_->setContentSize(pf::Size{w, height});
}
