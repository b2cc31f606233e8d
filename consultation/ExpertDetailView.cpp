/*
 * Turns one doctor record into a finished card. Small text functions translate the record's codes
 * and fees into words, and the constructor lays those words out at fixed heights, with widths
 * taken from the card and from measured text. Everything is computed once, so a later change to
 * the record doesn't reach the card. Taps on the two buttons go out through the base class, told
 * apart by tag. The collect button is the one view kept as a member, since its title can change
 * later; the view tree holds the rest.
 */
#include "consultation/ExpertDetailView.h"

#include <algorithm>
#include <array>
#include <map>

#include "foundation/NSDate_Utils.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {

const pf::Color kDarkGrey = theme::hex(0x555555);
const pf::Color kBlue = theme::hex(0x00B8FF);
const pf::Color kFreeGreen = theme::hex(0x2CAC5A);
const pf::Color kPaidRed = theme::hex(0xB23430);
// The smallest share of its size a one-line text shrinks to where its label is too short.
constexpr double kShrinkFloor = 0.7;

// An amount or a count as shown: absent reads 0, as the fee rules read it (a member never
// reads "(null)").
std::string amount(const std::optional<std::string>& text) { return text.value_or("0"); }
// The integer of a text; absent reads 0.
std::int64_t whole(const std::optional<std::string>& text) { return pf::Text::integerValue(text.value_or("")); }

// Measures the text in a box 1000 points wide, so that a name or count isn't wrapped by the card's
// own width. The constructor uses the result both to size a label and to place what stands beside
// it.
double widthOf(const std::string& text, const pf::Font& font, double height) {
    pf::TextAttributes a;
    a.font = font;
    return UILabel_KLable_expend::labelChangeSize(pf::Size{1000, height}, a, text).width;
}

// Adds the label to its parent before returning it, so a caller needs the result only for further
// settings such as alignment.
std::shared_ptr<pf::Label> label(pf::View& into, pf::Rect frame, const std::string& text, const pf::Font& font,
                                 pf::Color colour) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setText(text);
    l->setFont(font);
    l->setTextColor(colour);
    l->setBackgroundColor(pf::Color::clear());
    into.addSubview(l);
    return l;
}

void line(pf::View& into, double y, double width) {
    auto v = std::make_shared<pf::ImageView>(pf::Image::imageNamed("DoctorListCellLine.png"));
    v->setFrame(pf::Rect(0, y, width, 1));
    into.addSubview(v);
}

}  // namespace

std::string ExpertDetailView::titleText(const ConsultedDoctor& info) {
    static const std::array<const char*, 5> titles = {"", "医师", "主治医师", "副主任医师", "主任医师"};
    // The code is the index into the titles: "3" gives 副主任医师, while "0" and an absent code give
    // the empty first entry. The range is checked before the cast, because a negative code would
    // turn into a huge index.
    const std::int64_t code = whole(info.ZCBH);
    return code >= 0 && code < std::int64_t(titles.size()) ? titles[std::size_t(code)] : "";
}

std::string ExpertDetailView::departmentText(const ConsultedDoctor& info) {
    if (!info.KSMC) return titleText(info);
    return *info.KSMC + "/" + titleText(info);
}

std::string ExpertDetailView::educationText(const ConsultedDoctor& info) {
    static const std::map<std::string, std::string> education = {
        {"01", "文盲(半文盲)"}, {"02", "小学"}, {"03", "初中"}, {"04", "高中"}, {"05", "中专"},
        {"06", "大专"},         {"07", "本科"}, {"08", "硕士"}, {"09", "博士"}, {"10", "博士后"}};
    // The codes are matched as text, so the leading zero counts: "07" finds 本科, "7" finds nothing.
    auto it = education.find(info.WHCDBH.value_or(""));
    return it == education.end() ? "" : it->second;
}

std::string ExpertDetailView::yearsText(const ConsultedDoctor& info) {
    const std::string start = info.CJGZNF.value_or("");
    // Four plain digits are required before std::stoll runs, since it throws on text that doesn't
    // start with a number.
    const bool aYear = start.size() == 4 && std::all_of(start.begin(), start.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!aYear) return "";
    // Calendar years are subtracted without regard to the month: a start of 2010 read at any time
    // in 2024 gives 14年从业经验.
    const std::int64_t years = NSDate_Utils::year(pf::Date::now()) - std::stoll(start);
    return pf::format("%i年从业经验", years);
}

bool ExpertDetailView::isFree(const ConsultedDoctor& info) {
    // An absent mode becomes the empty text and so counts as paid.
    const std::string mode = info.ZXFWFS.value_or("");
    return mode == "M" || mode == "N";
}

std::string ExpertDetailView::feeText(const ConsultedDoctor& info) {
    if (isFree(info)) return "免费咨询";
    // The order of the tests picks the wording. Without a package price the fee is per minute:
    // SFBZ "5" gives 5衡豆/分钟. With price "30" but no included minutes it is per consultation:
    // 30衡豆/次. With "10" minutes as well, it reads 30衡豆10分钟(超过5衡豆/分钟).
    if (whole(info.QBZXJE) == 0) return pf::format("%@衡豆/分钟", amount(info.SFBZ));
    if (whole(info.QBZXBKSC) == 0) return pf::format("%@衡豆/次", amount(info.QBZXJE));
    return pf::format("%@衡豆%@分钟(超过%@衡豆/分钟)", amount(info.QBZXJE), amount(info.QBZXBKSC),
                      amount(info.SFBZ));
}

ExpertDetailView::ExpertDetailView(pf::Rect frame, const ConsultedDoctor& info, std::shared_ptr<pf::Image> photo)
    : OBView(frame) {
    const double c = frame.width();
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(7);
    layer().setBorderWidth(1);
    layer().setBorderColor(theme::hex(0xCFCFCF));

    const std::string name = info.XM.value_or("");
    const double n = widthOf(name, pf::Font::boldSystemFont(23), 25);
    // The name's line is taller than its 25-point row: it stands about the row's middle,
    // clear of the line under it.
    const double nameLine = std::max(25.0, pf::Font::boldSystemFont(23).lineHeight());
    // With a line height of 27, say, the label starts at 10 + (25 - 27) / 2 = 9 and ends at 36,
    // just above the line drawn at 38.
    label(*this, pf::Rect(80, 10 + (25 - nameLine) / 2, n, nameLine), name, pf::Font::boldSystemFont(23), kDarkGrey);
    // Takes what the name leaves, from 3 points after it to 10 before the card's edge. On a card
    // 300 wide with a name of 69, that is x 152 and width 138. A name too long for the card would
    // make the width negative, hence the floor at 0.
    auto department = label(*this, pf::Rect(80 + n + 3, 13, std::max(0.0, c - 80 - n - 3 - 10), 20),
                            departmentText(info), pf::Font::systemFont(15),
                            pf::Color::black());
    department->setTextAlignment(pf::TextAlignment::Right);
    // Beside a long name a long department and title ("内分泌科/副主任医师") would lose its end:
    // it shrinks to the room instead.
    department->setAdjustsFontSizeToFitWidth(true);
    department->setMinimumScaleFactor(kShrinkFloor);
    label(*this, pf::Rect(80, 45, c - 80, 20), info.YYMC.value_or(""), pf::Font::systemFont(15), kDarkGrey);
    line(*this, 38, c);
    label(*this, pf::Rect(20, 75, 40, 20), educationText(info), pf::Font::systemFont(15), kDarkGrey);
    label(*this, pf::Rect(80, 75, 150, 20), yearsText(info), pf::Font::systemFont(15), kDarkGrey);

    const std::string count = pf::format("(%@)", amount(info.PJCS));
    // Both widths are measured in larger or bolder fonts than the labels below use, which leaves
    // some slack around the drawn text.
    const double k = widthOf(count, pf::Font::boldSystemFont(13), 30);
    const double r = widthOf("推荐", pf::Font::boldSystemFont(25), 30);
    // The shared width of both buttons. With k 20 and r 50 it is 75, so the recommend button
    // starts at c - 85 and ends at c - 10; the collect button, placed at c - 10 - s, lines up
    // under it.
    const double s = k + r + 5;
    auto recommend = label(*this, pf::Rect(c - k - r - 15, 75, r, 20), "推荐", pf::Font::systemFont(15), kBlue);
    recommend->setTextAlignment(pf::TextAlignment::Right);
    label(*this, pf::Rect(c - k - 15, 75, k, 20), count, pf::Font::systemFont(13), kBlue);
    // The button has no title of its own: the two labels under it supply the words. It is added
    // after them, so it lies on top and takes the taps over the whole framed area.
    auto recommendButton = std::make_shared<pf::Button>(pf::Rect(c - k - r - 15, 70, s, 30));
    recommendButton->layer().setBorderWidth(1);
    recommendButton->layer().setBorderColor(kBlue);
    recommendButton->layer().setCornerRadius(5);
    recommendButton->setTag(kRecommendTag);
    recommendButton->setImage(pf::Image::imageNamed("NewRegisterButton.png"), pf::ControlState::Highlighted);
    forwardTaps(*recommendButton, &OBView::controlEvent);
    addSubview(recommendButton);
    line(*this, 104, c);

    // Read once for both the icon and the text colour; feeText asks the same function, so picture,
    // colour and wording agree.
    const bool free = isFree(info);
    auto icon = std::make_shared<pf::ImageView>(pf::Image::imageNamed(free ? "GreenMoneyIcons.png" : "RedMoneyIcons.png"));
    icon->setFrame(pf::Rect(10, 119, 10, 10));
    addSubview(icon);
    label(*this, pf::Rect(25, 114, c - 43, 20), feeText(info), pf::Font::systemFont(11), free ? kFreeGreen : kPaidRed);

    markBtn_ = std::make_shared<pf::Button>(pf::Rect(c - 10 - s, 110, s, 30));
    markBtn_->titleLabel()->setFont(pf::Font::systemFont(15));
    markBtn_->setTitleColor(kBlue, pf::ControlState::Normal);
    markBtn_->layer().setBorderWidth(1);
    markBtn_->layer().setBorderColor(kBlue);
    markBtn_->layer().setCornerRadius(5);
    markBtn_->setTag(kCollectTag);
    // Only an explicit "N" offers 收藏; an absent flag reads as already collected.
    markBtn_->setTitle(info.SFGZ.value_or("") == "N" ? "收藏" : "已收藏", pf::ControlState::Normal);
    forwardTaps(*markBtn_, &OBView::controlEvent);
    addSubview(markBtn_);

    auto photoView = std::make_shared<pf::ImageView>(std::move(photo));
    photoView->setFrame(pf::Rect(10, 0, 60, 60));
    // Half of the 60-point side, which makes the photo a circle. The mask on the next line is
    // needed for the picture itself to be cut to that shape.
    photoView->layer().setCornerRadius(30);
    photoView->layer().setMasksToBounds(true);
    photoView->layer().setBorderWidth(2);
    photoView->layer().setBorderColor(theme::hex(0xEFEDEA));
    // Added last, so that the photo, reaching down to 60, covers the line that crosses the whole
    // card at 38.
    addSubview(photoView);
}
