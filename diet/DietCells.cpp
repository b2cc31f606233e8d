/*
 * Builds the rows of the diet lists, lays them out and fills them from food and category records.
 * Each constructor creates its subviews once and adds them to the content view without frames;
 * layoutSubviews then sets the frames from the content view's current bounds, so a new row size
 * needs no other code. The search row takes a whole food record, while the catalogue rows expose
 * their labels for the caller to fill.
 */
#include "diet/DietCells.h"

#include "diet/DietReply.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
// Sizes in points. The texts start at 70 + 10 = 80 in a search row and at 5 + 40 + 8 = 53 in a
// catalogue food row.
constexpr double kResultPicture = 70, kResultGap = 10, kResultLine = 30;
constexpr double kFoodSide = 5, kFoodPicture = 40, kFoodGap = 8;
const pf::Color kLightText = pf::Color::rgb(153, 153, 153);
}  // namespace

// ---- SearchResultTableViewCell ----

SearchResultTableViewCell::SearchResultTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    titleImageView_ = std::make_shared<pf::ImageView>();
    titleImageView_->setContentMode(pf::ContentMode::AspectFill);
    // AspectFill scales the picture until it covers its view, so the overhang has to be cut off or
    // it would spread over the texts beside it.
    titleImageView_->setClipsToBounds(true);
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setTextColor(pf::Color::darkGray());
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setTextColor(pf::Color::lightGray());
    contentLabel_->setFont(pf::Font::systemFont(12));
    contentLabel_->setNumberOfLines(0);
    // The casts give the list one element type; with the mixed pointer types the loop's braced
    // list would not compile.
    for (const auto& v : {std::static_pointer_cast<pf::View>(titleImageView_), std::static_pointer_cast<pf::View>(nameLabel_),
                          std::static_pointer_cast<pf::View>(contentLabel_)})
        contentView()->addSubview(v);
}

void SearchResultTableViewCell::layoutSubviews() {
    // The base class lays out first, so that the bounds read next are the ones it leaves.
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    titleImageView_->setFrame(pf::Rect(0, 0, kResultPicture, b.height()));
    const double x = kResultPicture + kResultGap;
    nameLabel_->setFrame(pf::Rect(x, 0, b.width() - x, kResultLine));
    // Measured from the bottom edge: in a row 70 high the efficacy runs from 40 to 70 and the name
    // from 0 to 30. The two strips stay apart as long as the row is at least 60 high.
    contentLabel_->setFrame(pf::Rect(x, b.height() - kResultLine, b.width() - x, kResultLine));
}

std::optional<std::string> SearchResultTableViewCell::changeBrStringWithString(const std::optional<std::string>& text) {
    return diet::DietReply::brToBlank(text);
}

void SearchResultTableViewCell::loadDataToCellWithDict(const diet::Food& record) {
    // A reused row still holds the picture of its previous food, which would otherwise stay
    // visible until the new one has loaded.
    titleImageView_->setImage(nullptr);
    pf::ImageDownloader::setImage(*titleImageView_, record.TBLJ);
    nameLabel_->setText(record.MC);
    // The dereference needs a value, and has one: GX is a plain string, and brToBlank returns
    // nothing only for an absent text.
    contentLabel_->setText(*changeBrStringWithString(record.GX));
}

// ---- ConcreteLabel ----

std::shared_ptr<ConcreteLabel> ConcreteLabel::forClass(const diet::FoodCategory& entry) {
    auto label = std::make_shared<ConcreteLabel>();
    label->setText(entry.FLMC);
    label->setFLBH(entry.FLBH);
    label->setCount(entry.count());
    return label;
}

// ---- SPClassTableViewCell ----

const pf::Color SPClassTableViewCell::kSelectedTitle = pf::Color::rgb(45, 118, 184);

SPClassTableViewCell::SPClassTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(14));
    titleLabel_->setTextColor(pf::Color::black());
    contentView()->addSubview(titleLabel_);
}

void SPClassTableViewCell::setSelected(bool selected, bool animated) {
    pf::TableViewCell::setSelected(selected, animated);
    // Runs for both directions, so a row that loses the selection goes back to black.
    titleLabel_->setTextColor(selected ? kSelectedTitle : pf::Color::black());
}

void SPClassTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    titleLabel_->setFrame(contentView()->bounds());
}

// ---- SWTableViewCell ----

SWTableViewCell::SWTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    titleImageView_ = std::make_shared<pf::ImageView>();
    titleImageView_->setContentMode(pf::ContentMode::AspectFill);
    titleImageView_->setClipsToBounds(true);
    titleImageView_->layer().setCornerRadius(4);
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setFont(pf::Font::systemFont(14));
    nameLabel_->setTextColor(pf::Color::black());
    detailLabel_ = std::make_shared<pf::Label>();
    detailLabel_->setFont(pf::Font::systemFont(11));
    detailLabel_->setTextColor(kLightText);
    for (const auto& v : {std::static_pointer_cast<pf::View>(titleImageView_), std::static_pointer_cast<pf::View>(nameLabel_),
                          std::static_pointer_cast<pf::View>(detailLabel_)})
        contentView()->addSubview(v);
}

void SWTableViewCell::setImageWithURL(const std::string& url) {
    pf::ImageDownloader::setImage(*titleImageView_, url, pf::Image::imageNamed("sdf"));
}

void SWTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    // Centred vertically: in a 50-point row the picture starts at (50 - 40) / 2 = 5. The texts
    // have fixed tops instead, the name from 6 to 26 and the detail from 26 to 44, so they do not
    // follow another row height.
    titleImageView_->setFrame(pf::Rect(kFoodSide, (b.height() - kFoodPicture) / 2, kFoodPicture, kFoodPicture));
    const double x = kFoodSide + kFoodPicture + kFoodGap;
    nameLabel_->setFrame(pf::Rect(x, 6, b.width() - x - kFoodSide, 20));
    detailLabel_->setFrame(pf::Rect(x, 26, b.width() - x - kFoodSide, 18));
}
