/*
 * Draws one doctor review as a card and tells the owning list how high its row must be. The
 * constructor makes the fixed views once; a fill sets their texts and pictures and stores
 * commentHeight_ and tagHolderHeight_, which layoutSubviews later turns into frames. Row heights
 * and fills both measure through countStringWidth, so they must keep using the same font and
 * width. A list can take measures() beforehand and pass them in to spare measuring again.
 */
#include "consultation/ExpertComentTableViewCell.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Window.h"
#include "screens/Theme.h"

namespace {
constexpr double kStarSide = 14, kTagLine = 40, kTagHeight = 30, kTagStart = 20;
const pf::Color kText = theme::hex(0x666666);
const pf::Color kFoot = theme::hex(0xB4B4B4);

// The star pictures, read once: every fill of every row shows five of them.
const std::shared_ptr<pf::Image>& starPicture(const std::string& name) {
    // std::map keeps its entries in place as it grows, so the returned reference stays valid; an
    // entry whose picture came back null is asked for again next time.
    static std::map<std::string, std::shared_ptr<pf::Image>> pictures;
    auto& picture = pictures[name];
    if (!picture) picture = pf::Image::imageNamed(name);
    return picture;
}

std::shared_ptr<pf::Label> label(pf::Color colour, double size, pf::TextAlignment alignment) {
    auto l = std::make_shared<pf::Label>();
    l->setTextColor(colour);
    l->setFont(pf::Font::systemFont(size));
    l->setTextAlignment(alignment);
    return l;
}
}  // namespace

ExpertComentTableViewCell::ExpertComentTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier,
                                                     double bottomWidth)
    : pf::TableViewCell(style, std::move(reuseIdentifier)), bottomWidth_(bottomWidth) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(card_);
    nameLabel_ = label(kText, 16, pf::TextAlignment::Left);
    card_->addSubview(nameLabel_);
    for (auto& star : stars_) {
        star = std::make_shared<pf::ImageView>(starPicture("doctor_pingfen_star_full"));
        card_->addSubview(star);
    }
    middleView_ = std::make_shared<pf::View>();
    card_->addSubview(middleView_);
    contentLabel_ = label(kText, 12, pf::TextAlignment::Natural);
    contentLabel_->setNumberOfLines(0);
    card_->addSubview(contentLabel_);
    userLabel_ = label(kFoot, 10, pf::TextAlignment::Left);
    card_->addSubview(userLabel_);
    timeLabel_ = label(kFoot, 10, pf::TextAlignment::Right);
    card_->addSubview(timeLabel_);
}

void ExpertComentTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    // The strip of bottomWidth_ points left under the card shows the content view's background and
    // separates the rows.
    const double W = b.width(), card = b.height() - bottomWidth_;
    card_->setFrame(pf::Rect(0, 0, W, card));
    nameLabel_->setFrame(pf::Rect(15, 4, 120, 24));
    for (std::size_t i = 0; i < stars_.size(); ++i)
        stars_[i]->setFrame(pf::Rect(W - 105 + 19.0 * double(i) - kStarSide, 9, kStarSide, kStarSide));
    middleView_->setFrame(pf::Rect(0, 4 + 24, W, tagHolderHeight_));
    // The comment is placed from the card's lower edge upwards, with 30 points kept for the name
    // and time line, so its top depends on the row height being right.
    contentLabel_->setFrame(pf::Rect(15, card - 30 - commentHeight_, W - 30, commentHeight_));
    userLabel_->setFrame(pf::Rect(15, card - 25, 120, 25));
    timeLabel_->setFrame(pf::Rect(W - 15 - 120, card - 25, 120, 25));
}

double ExpertComentTableViewCell::textWidth() { return pf::Window::screenBounds().width() - 30; }

pf::Size ExpertComentTableViewCell::countStringWidth(const std::string& text) {
    static const pf::Font font = pf::Font::systemFont(12);
    const double width = textWidth();
    return pf::TextMeasure::boundingRect(text, font,
                                         pf::Size{width, std::numeric_limits<double>::max()},
                                         pf::LineBreakMode::WordWrap, true, true);
}

std::string ExpertComentTableViewCell::maskedMobile(const std::string& number) {
    // Ten units are enough for both cuts: "1234567890" becomes "123****890", while a shorter text
    // is returned unchanged.
    if (pf::Text::utf16Length(number) < 10) return number;
    return pf::Text::utf16SubstringTo(number, 3) + "****" + pf::Text::utf16SubstringFrom(number, 7);
}

std::array<std::string, 5> ExpertComentTableViewCell::starImages(const std::string& score) {
    const std::string full = "doctor_pingfen_star_full", half = "doctor_pingfen_star_half",
                      none = "doctor_pingfen_star_non";
    // A score of 86 gives 4.3, so four full stars and a half one. The comparisons are strict:
    // exactly 90 (4.5) still ends in a half star, and exactly 80 (4.0) shows four.
    const double s = pf::Text::doubleValue(score) / 20;
    std::array<std::string, 5> out{full, full, full, full, full};
    auto set = [&](const std::string& third, const std::string& fourth, const std::string& fifth) {
        out[2] = third, out[3] = fourth, out[4] = fifth;
    };
    if (s > 4.5) set(full, full, full);
    else if (s > 4) set(full, full, half);
    else if (s > 3.5) set(full, full, none);
    else if (s > 3) set(full, half, none);
    else if (s > 2.5) set(full, none, none);
    else if (s > 2) set(half, none, none);
    else set(none, none, none);
    return out;
}

std::vector<std::string> ExpertComentTableViewCell::tags(const std::string& BQPL) {
    std::vector<std::string> parts = pf::Text::split(BQPL, "#");
    if (parts.empty()) return {};
    // A placeholder counts as empty only when it stands alone; in "(null)#a" both pieces are kept.
    if (parts.size() == 1 && (parts[0].empty() || parts[0] == "(null)" || parts[0] == "<null>")) return {};
    return parts;
}

double ExpertComentTableViewCell::tagBand(const std::string& BQPL) {
    // As many as tags() gives, counted without making them.
    const std::size_t hashes = std::size_t(std::count(BQPL.begin(), BQPL.end(), '#'));
    const bool none = hashes == 0 && (BQPL.empty() || BQPL == "(null)" || BQPL == "<null>");
    // There is one more piece than there are hashes: "a#b#c" makes 3 and gets 40, "a#b#c#d" makes
    // 4 and gets 80. A change to the rule in tags() must be repeated here.
    const std::size_t n = none ? 0 : hashes + 1;
    return n == 0 ? 5 : n < 4 ? 40 : 80;
}

double ExpertComentTableViewCell::rowHeight(const doctor_page_calls::DoctorReview& review) {
    // A comment 30 points high with two tags gives 30 + 80 + 40 = 150.
    const double comment = countStringWidth("用户评价:" + review.PJNR).height;
    return comment + 80 + tagBand(review.BQPL);
}

ExpertComentTableViewCell::Measures ExpertComentTableViewCell::measures(const doctor_page_calls::DoctorReview& review) {
    Measures m;
    m.width = textWidth();
    m.comment = countStringWidth("评论内容:" + review.PJNR).height;
    // The widths stand in the order of tags(), since the fill looks them up by index.
    for (const std::string& tag : tags(review.BQPL)) m.tagWidths.push_back(countStringWidth(tag).width);
    return m;
}

void ExpertComentTableViewCell::loadDataToView(const doctor_page_calls::DoctorReview& review) { loadDataToView(review, measures(review)); }

void ExpertComentTableViewCell::loadDataToView(const doctor_page_calls::DoctorReview& review, const Measures& measured) {
    // The tag boxes are kept for the next fill; a fill shows as many as the review has.
    middleView_->removeAllSubviews();
    nameLabel_->setText(maskedMobile(review.SJHM));
    timeLabel_->setText(review.PJSJ);
    userLabel_->setText(review.XM);
    commentHeight_ = measured.comment + 18;
    contentLabel_->setText("评论内容:" + review.PJNR);
    const auto pictures = starImages(review.PJFS);
    for (std::size_t i = 0; i < stars_.size(); ++i) stars_[i]->setImage(starPicture(pictures[i]));
    double x = kTagStart, y = 5;
    const std::vector<std::string> list = tags(review.BQPL);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A label is made only when a review has more tags than earlier fills of this cell;
        // tagLabels_ keeps it alive while it is outside middleView_.
        if (i == tagLabels_.size()) {
            auto made = label(kText, 12, pf::TextAlignment::Center);
            made->layer().setCornerRadius(4);
            made->layer().setBorderWidth(1);
            made->layer().setBorderColor(theme::hex(0xD9D9D9));
            tagLabels_.push_back(std::move(made));
        }
        const auto& tag = tagLabels_[i];
        tag->setText(list[i]);
        const double w = i < measured.tagWidths.size() ? measured.tagWidths[i] : countStringWidth(list[i]).width;
        // Only index 3 breaks the line, moving y from 5 to 45; later tags go on to the right.
        if (i == 3) x = kTagStart, y += kTagLine;
        tag->setFrame(pf::Rect(x, y + 5, w + 10, kTagHeight));
        middleView_->addSubview(tag);
        // The box is w + 10 wide, so a step of w + 20 leaves a gap of 10.
        x += w + 20;
    }
    // y is 5 or 45 here, which gives 40 or 80, the same as tagBand() for one or two lines of tags.
    tagHolderHeight_ = y + 35;
    setNeedsLayout();
}
