/*
 * Shows one stored report as a card whose labels are made once and refilled by setModelDic for
 * each row. An exam report also gets a background picture, loaded by address over a placeholder.
 * The choice mark is separate from the row: it changes only through setHidden. layoutSubviews
 * places everything around the card's vertical middle.
 */
#include "reports/reading/ReportPickCardCell.h"

#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {

std::shared_ptr<pf::Label> smallLabel() {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(9));
    l->setNumberOfLines(1);
    return l;
}

bool isExamReport(const std::optional<std::string>& kind) { return !kind || kind->empty() || *kind == "(null)"; }

}  // namespace

ReportPickCardCell::ReportPickCardCell() {
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(6);
    setClipsToBounds(true);
    bgImageView_ = std::make_shared<pf::ImageView>();
    setBackgroundView(bgImageView_);
    BGBHLabel_ = smallLabel();
    nameLabel_ = smallLabel();
    sexLabel_ = smallLabel();
    ZJSHLabel_ = smallLabel();
    yymcLabel_ = std::make_shared<pf::Label>();
    yymcLabel_->setFont(pf::Font::systemFont(14));
    yymcLabel_->setTextColor(pf::Color::rgb(39, 136, 44));
    yymcLabel_->setTextAlignment(pf::TextAlignment::Center);
    yymcLabel_->setNumberOfLines(0);
    barImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("reading_card_chosen"));
    // A new card starts as not chosen.
    barImageView_->setHidden(true);
    for (auto& v : std::initializer_list<std::shared_ptr<pf::View>>{BGBHLabel_, nameLabel_, sexLabel_, ZJSHLabel_,
                                                                    yymcLabel_, barImageView_})
        contentView()->addSubview(v);
}

// A field missing from the row leaves its caption with nothing after it, so the lines keep their
// places.
void ReportPickCardCell::setModelDic(const pf::Dict& dict) {
    const pf::Value row(dict);
    BGBHLabel_->setText("报告编号：" + row.text("BGBH").value_or(""));
    nameLabel_->setText("姓名：" + row.text("XM").value_or(""));
    std::string sex = row.text("XB").value_or("");
    // The store can hold the text "(null)" for a missing value; without this it would be shown as
    // the sex.
    if (sex == "(null)") sex.clear();
    sexLabel_->setText("性别：" + sex);
    ZJSHLabel_->setText("体检日期：" + row.text("TJRQ").value_or(""));
    yymcLabel_->setText(row.text("YYMC").value_or(""));
    if (isExamReport(row.text("YLZD4"))) {
        // A new view starts without the last row's picture, and a download still running for that
        // row was asked for the old view. A pointer taken earlier from bgImageView() no longer
        // refers to the card's background after this.
        bgImageView_ = std::make_shared<pf::ImageView>();
        setBackgroundView(bgImageView_);
        const std::string address = row.text("FMIF").value_or("");
        auto placeholder = pf::Image::imageNamed("reading_card_cover");
        // Without a real address nothing is requested: the placeholder stays, and so does the
        // hospital's name over it.
        if (address.empty() || address == "(null)") {
            bgImageView_->setImage(placeholder);
        } else {
            // The loader may answer after the card is gone; the weak pointer then makes the
            // callback do nothing and does not keep the label alive.
            std::weak_ptr<pf::Label> hospital = yymcLabel_;
            pf::ImageDownloader::setImage(*bgImageView_, address, placeholder,
                                          [hospital](std::shared_ptr<pf::Image>, const pf::HttpError&, auto, auto) {
                                              if (auto l = hospital.lock()) l->setText("");
                                          });
        }
    }
    setNeedsLayout();
}

// The mark's own hidden state is the record of the choice, and isChosen reads it back. setModelDic
// does not touch it, so a card given another row keeps its mark until this is called.
void ReportPickCardCell::setHidden(bool notChosen) { barImageView_->setHidden(notChosen); }

void ReportPickCardCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const pf::Rect b = bounds();
    // Without a mark picture the frame falls back to 24 by 24.
    const pf::Size mark = barImageView_->image() ? barImageView_->image()->size() : pf::Size(24, 24);
    barImageView_->setFrame(pf::Rect(b.width() - 8 - mark.width, 10, mark.width, mark.height));
    // The four small lines step down by 17, their height of 12 plus 5. In a card 200 high the
    // middle is 100, and they start at 94, 111, 128 and 145.
    const double cy = b.height() / 2;
    const double line = 12;
    BGBHLabel_->setFrame(pf::Rect(25, cy - line / 2, b.width() - 30, line));
    nameLabel_->setFrame(pf::Rect(25, cy + line / 2 + 5, b.width() - 30, line));
    sexLabel_->setFrame(pf::Rect(25, cy + line * 1.5 + 10, b.width() - 30, line));
    ZJSHLabel_->setFrame(pf::Rect(25, cy + line * 2.5 + 15, b.width() - 30, line));
    const double hospitalHeight = yymcLabel_->sizeThatFits(pf::Size(b.width() - 30, 200)).height;
    // The name is centred 28 above the middle, so a longer one grows both up and down. In that
    // same card a name 34 high runs from 55 to 89, just above the report number at 94.
    yymcLabel_->setFrame(pf::Rect(15, cy - 28 - hospitalHeight / 2, b.width() - 30, hospitalHeight));
}
