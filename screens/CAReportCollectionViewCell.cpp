/*
 * Shows one archived report as a card, with lines of text over a background that may be a
 * downloaded cover. The subviews are built once at construction, setModelDic refills them for each
 * report, and layoutSubviews places them from the card's bounds. A cover arrives after the fill
 * has returned, so the card first stands complete with a placeholder and the hospital's name.
 */
#include "screens/CAReportCollectionViewCell.h"

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"
#include "records/ReportRow.h"

namespace {

std::shared_ptr<pf::Label> smallLabel() {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(9));
    return label;
}

}  // namespace

CAReportCollectionViewCell::CAReportCollectionViewCell() { awakeFromNib(); }

CAReportCollectionViewCell::CAReportCollectionViewCell(pf::Rect frame) : pf::CollectionViewCell(frame) {
    awakeFromNib();
}

void CAReportCollectionViewCell::awakeFromNib() {
    setBackgroundColor(pf::Color::whiteColor());
    barImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("select_bar"));
    // Starts hidden, so a new card looks unselected until setHidden(false) is called.
    barImageView_->setHidden(true);
    BGBHLabel_ = smallLabel();
    nameLabel_ = smallLabel();
    sexLabel_ = smallLabel();
    ZJSHLabel_ = smallLabel();
    yymcLabel_ = std::make_shared<pf::Label>();
    yymcLabel_->setFont(pf::Font::systemFont(14));
    yymcLabel_->setTextColor(theme::kHospitalGreen);
    yymcLabel_->setTextAlignment(pf::TextAlignment::Center);
    // Zero means no limit on lines; a long hospital name wraps, and layoutSubviews measures its
    // height.
    yymcLabel_->setNumberOfLines(0);
    // The mark is added last so that it lies above the labels. The casts give the list one element
    // type.
    for (const std::shared_ptr<pf::View>& v :
         {std::shared_ptr<pf::View>(BGBHLabel_), std::shared_ptr<pf::View>(nameLabel_),
          std::shared_ptr<pf::View>(sexLabel_), std::shared_ptr<pf::View>(ZJSHLabel_),
          std::shared_ptr<pf::View>(yymcLabel_), std::shared_ptr<pf::View>(barImageView_)})
        contentView()->addSubview(v);
    bgImageView_ = std::make_shared<pf::ImageView>();
    setBackgroundView(bgImageView_);
}

void CAReportCollectionViewCell::setModelDic(const pf::Dict& dict) {
    using report_row::text;
    const std::string sex = text(dict, "XB");
    BGBHLabel_->setText("报告编号：" + text(dict, "BGBH"));
    // A name from outside is shown as written: a direction control would show it as another.
    nameLabel_->setText("姓名：" + pf::Text::removingBidiControls(text(dict, "XM")));
    // The text "(null)" stands for a missing value and leaves the line with its caption alone.
    sexLabel_->setText("性别：" + (sex == "(null)" ? std::string() : sex));
    ZJSHLabel_->setText("体检日期：" + text(dict, "TJRQ"));
    yymcLabel_->setText(text(dict, "YYMC"));
    // A new hospital name can need a different height, so the frames have to be worked out again.
    setNeedsLayout();
    // Only hospital exam reports (no kind) have a cover picture. Either way the card gets a
    // background of its own: a reused card neither keeps the cover of the report it showed
    // before nor hears from that report's download.
    const bool exam = report_row::isBlankKind(text(dict, "YLZD4"));
    bgImageView_ = exam ? std::make_shared<pf::ImageView>(pf::Image::imageNamed("tijianbaogao"))
                        : std::make_shared<pf::ImageView>();
    setBackgroundView(bgImageView_);
    // Other kinds stop here with an empty background, and their hospital name stays.
    if (!exam) return;
    const std::string cover = text(dict, "FMIF");
    // Without a cover address the placeholder set above remains, with the name over it.
    if (cover.empty() || cover == "(null)") return;
    // Held weakly so that a pending download does not keep the label alive after its card is gone.
    std::weak_ptr<pf::Label> hospital = yymcLabel_;
    pf::ImageDownloader::setImageThen(*bgImageView_, cover, pf::Image::imageNamed("tijianbaogao"),
                                      [hospital](std::shared_ptr<pf::Image> image) {
                                          // The cover shows the hospital itself; without it the line stays.
                                          if (auto label = hospital.lock(); label && image) label->setText("");
                                      });
}

void CAReportCollectionViewCell::setHidden(bool hidden) { barImageView_->setHidden(hidden); }

void CAReportCollectionViewCell::layoutSubviews() {
    pf::CollectionViewCell::layoutSubviews();
    const pf::Rect b = bounds();
    // Falls back to 20 by 20 when the picture did not load, so the frame still has a size.
    const pf::Size mark = barImageView_->image() ? barImageView_->image()->size() : pf::Size{20, 20};
    barImageView_->setFrame(pf::Rect(b.width() - 8 - mark.width, 10, mark.width, mark.height));
    const double lineHeight = 12;
    // The first line is centred on the card's middle and the rest follow 17 points apart: a height
    // of 200 gives tops of 94, 111, 128 and 145.
    double y = b.height() / 2 - lineHeight / 2;
    for (const auto& label : {BGBHLabel_, nameLabel_, sexLabel_, ZJSHLabel_}) {
        label->setFrame(pf::Rect(25, y, b.width() - 30, lineHeight));
        y += lineHeight + 5;
    }
    const double width = b.width() - 30;
    const pf::Size fit = yymcLabel_->sizeThatFits(pf::Size{width, 1e6});
    // Centres the name 28 points above the middle, however many lines it takes: in a card 200
    // high, a fit of 34 gives a top of 55 and a foot of 89, just above the first small line.
    yymcLabel_->setFrame(pf::Rect(15, b.height() / 2 - 28 - fit.height / 2, width, fit.height));
}
