/*
 * Works in two steps: shownFor turns a report into plain values, and initWithFrame lays those
 * values out at offsets taken from the screen's width. The values are computed once and kept in
 * shown_, so a header does not follow later changes to its report; the report screen's base class
 * builds a new one instead. A missing report, person or optional text falls back to a default
 * before layout, which therefore needs no null checks of its own.
 */
#include "reports/entry/VKNInfoHeaderView.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "foundation/NSDate_Utils.h"
#include "reports/entry/VKNBarView.h"

namespace {

const pf::Color kNameBlue = pf::Color::rgb(84, 184, 238);
const pf::Color kValueGrey = pf::Color::rgb(57, 57, 57);
constexpr const char* kWoman = "添加报告iosjjj.png";
constexpr const char* kMan = "添加报告ioshtht.png";
constexpr double kInstitutionBadgeGap = 4;  // between the institution and the age circle

std::shared_ptr<pf::Label> label(pf::Rect frame, const std::string& text, pf::Color colour, const pf::Font& font) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setText(text);
    l->setTextColor(colour);
    l->setFont(font);
    l->setBackgroundColor(pf::Color::clear());
    l->setNumberOfLines(1);
    return l;
}

}  // namespace

VKNInfoHeaderView::Shown VKNInfoHeaderView::shownFor(const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    Shown s;
    s.bar = report && report->reportType() == 1 ? "体检信息" : "图片信息";
    s.institution = report ? report->medicalInstitutions().value_or("") : "";
    const std::string id = report ? report->reportId().value_or("") : "";
    // The bar and institution set above still come from the report; a demo id returns here, before
    // the person and the exam date are read.
    if (id == kDemoTypedReport || id == kDemoPhotoReport) {
        s.name = "示范报告";
        s.date = id == kDemoTypedReport ? "2014-09-10" : "2014-09-02";
        s.age = id == kDemoTypedReport ? 18 : 48;
        s.sexPicture = kWoman;
        return s;
    }
    const auto& person = report ? report->person() : nullptr;
    s.name = person ? person->name().value_or("") : "";
    const std::string date = report ? report->physicalDate().value_or("") : "";
    // Keeps the first ten characters, so "2014-09-02 08:30" becomes "2014-09-02"; shorter text
    // stays whole. The age below is worked out from this cut text.
    s.date = date.size() > 10 ? date.substr(0, 10) : date;
    const long age = person ? person->age() : 0;
    // The member's age in the exam year; an unreadable date shows the stored age.
    if (auto exam = VKNCommonUtil::dateYYMMDDWithStringEx(s.date)) {
        // Only calendar years count, not birthdays: a member stored as 40, with an exam three
        // calendar years ago, shows 40 - 3 = 37.
        const long years = NSDate_Utils::year(pf::Date::now()) - NSDate_Utils::year(*exam);
        s.age = age - years;
    } else {
        s.age = age;
    }
    // Only a stored sex of 0 picks kMan; other values, and a report without a person, get kWoman.
    s.sexPicture = person && person->sex() == 0 ? kMan : kWoman;
    return s;
}

std::shared_ptr<VKNInfoHeaderView> VKNInfoHeaderView::initWithFrame(
    pf::Rect, const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    auto v = std::make_shared<VKNInfoHeaderView>();
    v->shown_ = shownFor(report);
    const Shown& s = v->shown_;
    const double W = pf::Screen::main().size().width;
    v->setBackgroundColor(pf::Color::rgb(242, 242, 242));
    auto card = std::make_shared<pf::View>(pf::Rect(0, 1, W, 72));
    card->setBackgroundColor(pf::Color::whiteColor());
    card->layer().setShadowColor(pf::Color::rgb(126, 126, 126));
    card->layer().setShadowOffset(pf::Size{0, 2});
    card->layer().setShadowOpacity(0.5);
    v->addSubview(card);
    v->addSubview(std::make_shared<pf::ImageView>(pf::Rect(0, 1, W, 70)));
    // The cast relies on back() being the image view added on the line before, so nothing may be
    // added between the two.
    static_cast<pf::ImageView&>(*v->subviews().back()).setImage(pf::Image::imageNamed("添加报告iosrr.png"));
    auto sex = std::make_shared<pf::ImageView>(pf::Rect(W - 52, 11, 50, 50));
    sex->setImage(pf::Image::imageNamed(s.sexPicture));
    v->addSubview(sex);
    auto badge = std::make_shared<pf::ImageView>(pf::Rect(W - 104, 11, 50, 50));
    badge->setImage(pf::Image::imageNamed("添加报告iosgg.png"));
    v->addSubview(badge);
    auto age = label(pf::Rect(W - 104, 11, 50, 40), std::to_string(s.age), pf::Color::whiteColor(),
                     pf::Font::fontWithName("Helvetica", 17));
    age->setTextAlignment(pf::TextAlignment::Center);
    v->addSubview(age);
    // Starts at 10 and ends at W - 116, which leaves 12 points before the age badge at W - 104.
    auto name = label(pf::Rect(10, 1, W - 126, 30), s.name, kNameBlue, pf::Font::fontWithName("Helvetica-Bold", 16));
    name->setShadowColor(kValueGrey);
    name->setShadowOffset(pf::Size{0.1, -0.3});
    v->addSubview(name);
    const pf::Font small = pf::Font::fontWithName("Helvetica", 13);
    const double L = VKNCommonUtil::widthWithString("体检机构:", small);
    // The sample text is longer than the ten characters a date can have, so the date label has
    // room to spare.
    const double D = VKNCommonUtil::widthWithString("19999-12-2929", small);
    v->addSubview(label(pf::Rect(10, 30, L, 20), "检查机构:", kNameBlue, small));
    // The badges fix the institution's width, ending short of the age circle: a long name is
    // drawn smaller to be read whole.
    const double institutionLeft = L + 15;
    // The width is what remains between the two sides: with W = 375 and L = 60 the label starts at
    // 75 and the badge at 271, giving 271 - 4 - 75 = 192 points.
    auto institution = label(pf::Rect(institutionLeft, 30, badge->frame().minX() - kInstitutionBadgeGap - institutionLeft, 20),
                             s.institution, kValueGrey, small);
    institution->setAdjustsFontSizeToFitWidth(true);
    // The 13 point font can shrink to about 9.1 points.
    institution->setMinimumScaleFactor(0.7);
    v->addSubview(institution);
    v->addSubview(label(pf::Rect(10, 50, L, 20), "检查时间:", kNameBlue, small));
    v->addSubview(label(pf::Rect(L + 15, 50, D, 20), s.date, kValueGrey, small));
    auto bar = VKNBarView::initWithFrame(pf::Rect(), s.bar, 1);
    pf::Rect f = bar->frame();
    // Only the bar's top is moved; its own height then decides where the header ends, through maxY
    // below.
    f.origin.y = 83;
    bar->setFrame(f);
    v->addSubview(bar);
    v->setFrame(pf::Rect(0, 0, W, f.maxY()));
    return v;
}
