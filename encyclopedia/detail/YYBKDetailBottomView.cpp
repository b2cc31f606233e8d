/*
 * Turns a medicine record into five fixed caption-and-value rows. The view's constructor walks the
 * fact table, reads each field through its member pointer, puts kNotYet where the field counts as
 * empty, and builds one cell per entry. The record is read only there; layout afterwards works
 * from the bounds alone.
 */
#include "encyclopedia/detail/YYBKDetailBottomView.h"

#include "encyclopedia/detail/EncyDetailViewController.h"
#include "platform/gfx/Image.h"

namespace {
constexpr double kCaptionLeft = 5, kValueLeft = 65, kYYBKDetailBottomLine = 0.5, kFont = 11;
struct Fact {
    const char* caption;
    std::string MedicineDetail::* field;
};
// Entry i fills row i, and the constructor indexes this table up to kRows, so a new entry also
// needs kRows raised and kHeight kept at kRows times the cell height (5 * 40 = 200).
const Fact kFacts[] = {{"贮      藏:", &MedicineDetail::ZCFS},
                       {"包      装:", &MedicineDetail::BZ},
                       {"有 效  期:", &MedicineDetail::YXQ},
                       {"批准文号:", &MedicineDetail::GYZZ},
                       {"厂      商:", &MedicineDetail::GSMC}};

std::shared_ptr<pf::ImageView> hairline() {
    auto line = std::make_shared<pf::ImageView>();
    line->setImage(pf::Image::imageNamed("XMJDSementLine.png"));
    return line;
}
}  // namespace

YYBKDetailBottomCell::YYBKDetailBottomCell(const std::string& title, const std::string& content, bool isLastLabel) {
    title_ = std::make_shared<pf::Label>();
    title_->setText(title);
    title_->setFont(pf::Font::boldSystemFont(kFont));
    title_->setTextColor(pf::Color::black());
    content_ = std::make_shared<pf::Label>();
    content_->setText(content);
    content_->setFont(pf::Font::systemFont(kFont));
    content_->setTextColor(pf::Color::rgb(84, 84, 84));
    topLine_ = hairline();
    for (auto* v : {&title_, &content_}) {
        (*v)->setNumberOfLines(1);
        (*v)->setBackgroundColor(pf::Color::clear());
        addSubview(*v);
    }
    addSubview(topLine_);
    // A row's top line also divides it from the row above, so a bottom line on the other rows
    // would double the divider.
    if (isLastLabel) {
        bottomLine_ = hairline();
        addSubview(bottomLine_);
    }
    setUserInteractionEnabled(false);
}

void YYBKDetailBottomCell::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    topLine_->setFrame(pf::Rect(0, 0, w, kYYBKDetailBottomLine));
    // At a width of 320 the caption spans 5 to 65 and the value takes the remaining 255 points.
    title_->setFrame(pf::Rect(kCaptionLeft, 0, kValueLeft - kCaptionLeft, h));
    content_->setFrame(pf::Rect(kValueLeft, 0, w - kValueLeft, h));
    // Null in all rows but the last. The line lies inside the row, from 39.5 to 40, so the block
    // needs no extra height for it.
    if (bottomLine_) bottomLine_->setFrame(pf::Rect(0, h - kYYBKDetailBottomLine, w, kYYBKDetailBottomLine));
}

YYBKDetailBottomView::YYBKDetailBottomView(const MedicineDetail& model) {
    setBackgroundColor(pf::Color::whiteColor());
    for (int i = 0; i < kRows; ++i) {
        const std::string& text = model.*kFacts[i].field;
        const std::string value = EncyDetailViewController::isEmptyField(text) ? kNotYet : text;
        rows_[std::size_t(i)] = std::make_shared<YYBKDetailBottomCell>(kFacts[i].caption, value, i == kRows - 1);
        addSubview(rows_[std::size_t(i)]);
    }
    setUserInteractionEnabled(false);
}

void YYBKDetailBottomView::layoutSubviews() {
    pf::View::layoutSubviews();
    for (int i = 0; i < kRows; ++i)
        rows_[std::size_t(i)]->setFrame(
            pf::Rect(0, i * YYBKDetailBottomCell::kHeight, bounds().width(), YYBKDetailBottomCell::kHeight));
}
