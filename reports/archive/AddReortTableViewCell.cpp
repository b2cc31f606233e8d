/*
 * Fills and lays out a timeline cell for one blood-sugar or blood-pressure reading. The
 * constructor builds the views once; loading a reading picks the matching fill by the variant's
 * type, and the fill judges the level through BloodLevelRules and takes its words and colour from
 * the tables here. Whether the row is the last one is only remembered when loading and takes
 * effect in the next layout pass.
 */
#include "reports/archive/AddReortTableViewCell.h"

#include <utility>

#include "foundation/NSDate_Utils.h"
#include "foundation/ui/QRBTools.h"
#include "doors/MonitoringDoors.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"
#include "reports/archive/TimelineParts.h"

namespace {

struct Level {
    const char* words;
    pf::Color color;
};

const Level kSugarLow{"偏低", pf::Color::rgb(217, 215, 96)};
const Level kSugarNormal{"正常", pf::Color::rgb(132, 203, 62)};
const Level kSugarHigh{"偏高", pf::Color::rgb(255, 105, 113)};

// Grades 1 to 6.
const Level kPressureGrades[] = {
    {"低血压", pf::Color::rgb(121, 166, 207)},    {"正常", pf::Color::rgb(167, 202, 110)},
    {"正常高值", pf::Color::rgb(127, 169, 41)},    {"轻度高血压", pf::Color::rgb(233, 133, 135)},
    {"中度高血压", pf::Color::rgb(228, 97, 102)}, {"重度高血压", pf::Color::rgb(231, 68, 73)},
};

// "MM-dd HH:mm" of a reading time (read as written), or of now in China.
std::string timeText(const std::optional<std::string>& checkTime) {
    // An absent time means now, while an empty or unreadable one gives an empty text. Callers with
    // a real reading must therefore never pass an absent time.
    std::optional<pf::Date> date;
    if (checkTime) {
        date = QRBTools::changeChineseDateWithDate(checkTime);
    } else {
        // The current instant is written as text and read back by the function that reads stored
        // times, so both branches yield a date whose fields are taken out in the same way.
        const std::string nowInChina = QRBTools::setDateFormatter()->stringFromDate(pf::Date::now());
        date = QRBTools::changeChineseDateWithDate(nowInChina);
    }
    if (!date) return "";
    return pf::format("%02d-%02d %02d:%02d", NSDate_Utils::month(*date), NSDate_Utils::day(*date),
                      NSDate_Utils::hour(*date), NSDate_Utils::minute(*date));
}

bool hasReading(const std::optional<std::string>& mainKey) { return mainKey && !mainKey->empty(); }

}  // namespace

AddReortTableViewCell::AddReortTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    // Has to come first: rightView_ is null until this call and receives the labels and the badge
    // below.
    timeline_parts::build(*this, lineView_, rightView_);
    measureImageView_ = std::make_shared<pf::ImageView>();
    contentView()->addSubview(measureImageView_);
    using timeline_parts::label;
    titleLabel_ = label(17, theme::kBodyText, pf::TextAlignment::Left);
    valueLabel_ = label(13, theme::kBodyText, pf::TextAlignment::Left);
    // A long grade name ("中度高血压") on a narrow screen shrinks a little instead of being cut.
    valueLabel_->setAdjustsFontSizeToFitWidth(true);
    valueLabel_->setMinimumScaleFactor(0.75);
    timeLabel_ = label(11, theme::kFaintText, pf::TextAlignment::Right);
    badgeImageView_ = std::make_shared<pf::ImageView>();
    // Half of the 20-point side given in layoutSubviews, so the clipped badge is a circle; change
    // both together.
    badgeImageView_->layer().setCornerRadius(10);
    badgeImageView_->setClipsToBounds(true);
    for (const std::shared_ptr<pf::View>& v :
         {std::shared_ptr<pf::View>(titleLabel_), std::shared_ptr<pf::View>(valueLabel_),
          std::shared_ptr<pf::View>(timeLabel_), std::shared_ptr<pf::View>(badgeImageView_)})
        rightView_->addSubview(v);
}

void AddReortTableViewCell::loadDataWithModel(const Reading& model, bool isLastItem) {
    lastItem_ = isLastItem;
    // lastItem_ is read only during layout, so without this request a refilled cell could keep the
    // line of its former position.
    setNeedsLayout();
    if (const auto* sugar = std::get_if<BloodSugarModel>(&model)) showSugar(*sugar);
    if (const auto* pressure = std::get_if<BloodpressureModel>(&model)) showPressure(*pressure);
}

void AddReortTableViewCell::showSugar(const BloodSugarModel& sugar) {
    // A pressure fill hides the badge, so a cell reused for sugar has to show it again.
    badgeImageView_->setHidden(false);
    titleLabel_->setText("血糖");
    measureImageName_ = "report_type_for_xuetang";
    measureImageView_->setImage(pf::Image::imageNamed(measureImageName_));
    if (!hasReading(sugar.mainKey())) {
        badgeImageName_ = "bloodSugar_status_for_full";
        timeLabel_->setText(timeText(std::nullopt));
        valueLabel_->setText("5.6 mmol/L (理想血糖)");
        valueLabel_->setTextColor(kSugarNormal.color);
    } else {
        const std::int64_t kind = BloodLevelRules::wholeNumber(sugar.measureTime());
        const double value = BloodLevelRules::measureValue(sugar.measure());
        badgeImageName_ = kind == 0 ? "bloodSugar_status_for_full" : "bloodSugar_status_for_half";
        // An absent time is passed on as empty text, which leaves the label blank; passed on as
        // absent, it would show the current time as if it were the reading's.
        timeLabel_->setText(timeText(sugar.checkTime().value_or("")));
        const std::string state = BloodLevelRules::judgeBloodSugarStateWithMeasureTime(kind, value);
        // A state other than the low and high words is shown as normal. The level is judged from
        // the value before it is cut to one decimal for display: 7.84 is judged as 7.84 and shown
        // as 7.8.
        const Level& level = state == "偏低" ? kSugarLow : state == "偏高" ? kSugarHigh : kSugarNormal;
        valueLabel_->setText(pf::format("%.01f mmol/L (%s)", value, level.words));
        valueLabel_->setTextColor(level.color);
    }
    badgeImageView_->setImage(pf::Image::imageNamed(badgeImageName_));
}

void AddReortTableViewCell::showPressure(const BloodpressureModel& pressure) {
    badgeImageView_->setHidden(true);
    // Keeps badgeImageName() from still naming the badge of an earlier sugar fill.
    badgeImageName_.clear();
    titleLabel_->setText("血压");
    measureImageName_ = "report_type_for_bloodpressure";
    measureImageView_->setImage(pf::Image::imageNamed(measureImageName_));
    if (!hasReading(pressure.mainKey())) {
        timeLabel_->setText(timeText(std::nullopt));
        valueLabel_->setText("120/80 mmHg (理想血压)");
        valueLabel_->setTextColor(kPressureGrades[1].color);
        return;
    }
    timeLabel_->setText(timeText(pressure.checkTime().value_or("")));
    std::int64_t grade = BloodLevelRules::judgeBloodPressureStateWithSystolic(
        BloodLevelRules::wholeNumber(pressure.systolic()), BloodLevelRules::wholeNumber(pressure.diastolic()));
    // Keeps the table index within 0 to 5. Grade 6 reads entry 5, while a grade of 0 or 7 becomes
    // 2 and reads entry 1, the normal one.
    if (grade < 1 || grade > 6) grade = 2;
    const Level& level = kPressureGrades[grade - 1];
    // Shows the stored texts; the whole numbers read from them serve only to judge the grade.
    valueLabel_->setText(pf::format("%s/%s  mmHg (%s)", pressure.systolic().value_or(""),
                                    pressure.diastolic().value_or(""), level.words));
    valueLabel_->setTextColor(level.color);
}

void AddReortTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Size card = timeline_parts::place(*this, *lineView_, *rightView_, lastItem_);
    // The widths leave 5 points between neighbours. On a card 240 wide the title ends at 210 and
    // the badge spans 215 to 235; the value ends at 150 and the time spans 155 to 235.
    const double cardWidth = card.width, cardHeight = card.height;
    measureImageView_->setFrame(pf::Rect(10, 18, 40, 40));
    titleLabel_->setFrame(pf::Rect(5, 5, cardWidth - 35, 30));
    badgeImageView_->setFrame(pf::Rect(cardWidth - 25, 5, 20, 20));
    valueLabel_->setFrame(pf::Rect(5, 40, cardWidth - 95, 25));
    timeLabel_->setFrame(pf::Rect(cardWidth - 85, 40, 80, cardHeight - 40));
}
