/*
 * Builds, fills and lays out one history row that serves both blood pressure and blood sugar. The
 * constructor creates the subviews once; each of the two fill methods then stores its model,
 * writes the texts, picks pictures and colours by validity and level, and asks for a new layout.
 * That last step matters because layoutSubviews measures the result and heart-rate texts to place
 * what stands beside them. A tap on the edit button goes through editClick to the row's delegate.
 */
#include "monitoring/BloodRecordCell.h"

#include "foundation/NSDate_Utils.h"
#include "foundation/ui/QRBTools.h"
#include "records/BloodLevelRules.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"

namespace {

const pf::Color kPale = theme::hex(0xD9D9D9);
const pf::Color kDark = theme::hex(0x4D4D4D);
const pf::Color kVoid = theme::kFaintText;

std::shared_ptr<pf::Label> label(double size, pf::Color colour) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(colour);
    return l;
}

double textWidth(const std::string& text, double size) {
    return pf::TextMeasure::sizeWithFont(text, pf::Font::systemFont(size)).width;
}

}  // namespace

// Entry 0 is an empty name so that a grade from 1 to 6 can be used as the index directly: grade 3
// gives "icon03".
const std::vector<std::string>& BloodRecordCell::iconImage() {
    static const std::vector<std::string> names{"", "icon01", "icon02", "icon03", "icon04", "icon05", "icon06"};
    return names;
}

// Void counterparts of iconImage in the same order; both lists must keep the same indexes, because
// one grade number selects from either.
const std::vector<std::string>& BloodRecordCell::zuofeiIconImage() {
    static const std::vector<std::string> names{"",
                                                "0icon01_zuofei",
                                                "0icon02_zuofei",
                                                "0icon03_zuofei",
                                                "0icon04_zuofei",
                                                "0icon05_zuofei",
                                                "0icon06_zuofei"};
    return names;
}

// Counted from 0, unlike the two lists above: 正常, 偏高, any other level, and a void reading at index
// 3.
const std::vector<std::string>& BloodRecordCell::bloodSugarImages() {
    static const std::vector<std::string> names{"icon001", "icon002", "icon003", "icon004"};
    return names;
}

BloodRecordCell::BloodRecordCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    addChildView();
}

void BloodRecordCell::addChildView() {
    // The cell itself is clear and only the inset content view is white, so the strips left and
    // right of the row show what lies behind it.
    setBackgroundColor(pf::Color::clear());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    indicatorImgView_ = std::make_shared<pf::ImageView>();
    indicatorImgView_->setContentMode(pf::ContentMode::AspectFit);
    timeLabel_ = label(12, kPale);
    fromLabel_ = label(12, kPale);
    resultLabel_ = label(18, kDark);
    unitLabel_ = label(12, kDark);
    editButton_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    // The same picture is set for both states, so the button keeps its look while pressed.
    editButton_->setBackgroundImage(pf::Image::imageNamed("new_delete_data_blood"), pf::ControlState::Normal);
    editButton_->setBackgroundImage(pf::Image::imageNamed("new_delete_data_blood"), pf::ControlState::Highlighted);
    editButton_->addTarget(this, [this](pf::Control& c) { editClick(static_cast<pf::Button&>(c)); },
                           pf::ControlEvents::TouchUpInside);
    heartRateLabel_ = label(12, kDark);
    heartImgView_ = std::make_shared<pf::ImageView>();
    heartImgView_->setContentMode(pf::ContentMode::AspectFit);
    for (const std::shared_ptr<pf::View>& v :
         std::initializer_list<std::shared_ptr<pf::View>>{indicatorImgView_, timeLabel_, fromLabel_, resultLabel_,
                                                          unitLabel_, editButton_, heartRateLabel_, heartImgView_}) {
        contentView()->addSubview(v);
    }
}

// An empty name removes the picture, which a reused row needs when its new reading has no icon.
void BloodRecordCell::setIndicator(const std::string& name) {
    indicatorImageName_ = name;
    indicatorImgView_->setImage(name.empty() ? nullptr : pf::Image::imageNamed(name));
}

void BloodRecordCell::setHeart(const std::string& name) {
    heartImageName_ = name;
    heartImgView_->setImage(pf::Image::imageNamed(name));
}

// The source counts as typed in only when it is exactly "L"; a missing or different source reads
// as coming from a device. The time is padded to two digits, so five past nine shows as 09:05, and
// a check time that gives no date leaves the label empty.
void BloodRecordCell::showTimeAndSource(const std::optional<std::string>& checkTime,
                                        const std::optional<std::string>& source) {
    const auto date = QRBTools::changeChineseDateWithDate(checkTime);
    timeLabel_->setText(date ? pf::format("%.2d:%.2d", NSDate_Utils::hour(*date), NSDate_Utils::minute(*date)) : "");
    fromLabel_->setText(source && *source == "L" ? "手动录入" : "来自设备");
}

void BloodRecordCell::updateCellUIWithModel(std::shared_ptr<BloodpressureModel> model) {
    BPModel_ = std::move(model);
    // A null model is still stored, but the row's texts and pictures stay as they were.
    if (!BPModel_) return;
    const BloodpressureModel& m = *BPModel_;
    showTimeAndSource(m.checkTime(), m.source());
    resultLabel_->setText(pf::format("%@/%@", m.systolic(), m.diastolic()));
    unitLabel_->setText("mmHg");
    heartRateLabel_->setText(pf::format("%@次/分钟", m.heartrate()));
    const std::int64_t state = BloodLevelRules::wholeNumber(m.state());
    // Guards the lookups below: the icon lists have seven entries, and only 1 to 6 name a picture.
    const bool graded = state >= 1 && state <= 6;
    if (m.iseffective() && *m.iseffective() == "N") {
        setIndicator(graded ? zuofeiIconImage()[std::size_t(state)] : "");
        resultLabel_->setTextColor(kVoid);
        unitLabel_->setTextColor(kVoid);
        heartRateLabel_->setTextColor(kVoid);
        setHeart("heart_none");
        // A void reading cannot be edited again, so its button is hidden; the other branch has to
        // show it again because rows are reused.
        editButton_->setHidden(true);
    } else {
        unitLabel_->setTextColor(kDark);
        heartRateLabel_->setTextColor(kDark);
        setHeart("heart");
        editButton_->setHidden(false);
        if (graded) {
            const std::int64_t grade = BloodLevelRules::judgeBloodPressureStateWithSystolic(
                BloodLevelRules::wholeNumber(m.systolic()), BloodLevelRules::wholeNumber(m.diastolic()));
            // The grade judged from the two pressures is a different number from the stored state,
            // so it needs its own range check before it indexes the list.
            setIndicator(grade >= 1 && grade <= 6 ? iconImage()[std::size_t(grade)] : "");
            resultLabel_->setTextColor(theme::gradeColor(state));
        }
    }
    setNeedsLayout();
}

void BloodRecordCell::updateBloodSugarCellUIWithModel(std::shared_ptr<BloodSugarModel> model) {
    BSModel_ = std::move(model);
    if (!BSModel_) return;
    const BloodSugarModel& m = *BSModel_;
    showTimeAndSource(m.checkTime(), m.source());
    // Shown with one decimal, so a value of 7 appears as 7.0.
    resultLabel_->setText(pf::format("%.01f", BloodLevelRules::measureValue(m.measure())));
    unitLabel_->setText("mmol/L");
    const std::int64_t kind = BloodLevelRules::wholeNumber(m.measureTime());
    static const char* const kKinds[] = {"空腹", "餐后1小时", "餐后2小时", "餐后3小时"};
    // The kind comes from stored text, so it is checked before it indexes the four names.
    if (kind >= 0 && kind <= 3) heartRateLabel_->setText(kKinds[kind]);
    if (m.iseffective() && *m.iseffective() == "N") {
        setIndicator(bloodSugarImages()[3]);
        resultLabel_->setTextColor(kVoid);
        unitLabel_->setTextColor(kVoid);
        heartRateLabel_->setTextColor(kVoid);
        // The picture only tells kind 0 (空腹) from the rest: kinds 1, 2 and 3 share the gap_apple
        // pictures.
        setHeart(kind != 0 ? "gap_apple-void" : "apple-void");
        editButton_->setHidden(true);
    } else {
        unitLabel_->setTextColor(kDark);
        heartRateLabel_->setTextColor(kDark);
        setHeart(kind != 0 ? "gap_apple" : "apple");
        editButton_->setHidden(false);
        const std::string level =
            BloodLevelRules::judgeBloodSugarStateWithMeasureTime(kind, BloodLevelRules::measureValue(m.measure()));
        // The level is matched by its text, so these words must stay equal to what
        // judgeBloodSugarStateWithMeasureTime returns; a level that is neither of the two takes
        // the third icon.
        setIndicator(level == "正常" ? bloodSugarImages()[0] : level == "偏高" ? bloodSugarImages()[1] : bloodSugarImages()[2]);
        resultLabel_->setTextColor(MonitoringArtwork::bloodSugarLevelColor(level));
    }
    setNeedsLayout();
}

// The delegate is held as a plain pointer, so the owner must outlive the row or set it back to
// null.
void BloodRecordCell::editClick(pf::Button& button) {
    if (recordDelegate_) recordDelegate_->editViewClickOnBloodRecordCell(*this, button);
}

// Places the views from left to right, each from the frame of the one before, so the order of the
// steps matters. The icon ends at 50, the time and the value start at 60, and the value's top is
// 10 + 14 + 5 = 29.
void BloodRecordCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double W = pf::Screen::main().size().width;
    // The row stands 10 points in from both screen edges.
    contentView()->setFrame(pf::Rect(kInset, 0, W - 2 * kInset, bounds().height()));
    const double w = contentView()->bounds().width();
    indicatorImgView_->setFrame(pf::Rect(10, 10, 40, 40));
    const pf::Rect time(indicatorImgView_->frame().maxX() + 10, 10, 50, 14);
    timeLabel_->setFrame(time);
    fromLabel_->setFrame(pf::Rect(time.maxX(), time.y(), 100, time.height()));
    // The size given here must match resultLabel_'s font size of 18, or the unit would no longer
    // stand right behind the number.
    const pf::Rect value(time.x(), time.maxY() + 5, textWidth(resultLabel_->text(), 18), 20);
    resultLabel_->setFrame(value);
    const pf::Rect unit(value.maxX() + 2 * W / 320, value.y(), 50, 20);
    unitLabel_->setFrame(unit);
    editButton_->setFrame(pf::Rect(w - 10 - 23, time.y(), 23, 23));
    const double R = textWidth(heartRateLabel_->text(), 12);
    // 33 is the edit button's width plus its margin and 28 the picture's width. On a 320-point
    // screen w is 300, so a text 80 wide puts the picture at 300 - 141 = 159 and the text from 187
    // to 267, just where the button begins. Texts up to 65 wide use 126, which is 65 + 61, so
    // their pictures share one left edge.
    const double heartX = w - (R > 65 ? R + 33 + 28 : 126) * W / 320;
    heartImgView_->setFrame(pf::Rect(heartX, value.y(), 28, 23));
    heartRateLabel_->setFrame(pf::Rect(heartImgView_->frame().maxX(), unit.y() + 2, R, unit.height()));
}
