/*
 * Builds the dial once in the constructor from the main screen's width; each load then changes
 * only texts, colour and the arrow's angle. The arrow picture sits at the left edge of a square
 * view that shows nothing else, so turning the square about its centre swings the arrow round the
 * dial. A reading's systolic and diastolic values give one grade, and that grade drives the state
 * text, the angle and the number colour together.
 */
#include "monitoring/RoundCircleView.h"

#include "records/BloodLevelRules.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/core/Text.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Screen.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const pf::Color kNumberBlue = theme::kAccent;

// The grade must be 1 to 6, because it indexes the table unchecked; the caller tests it first.
// Grade 3 reads angles[2], 98 degrees.
double arrowDegrees(long long grade) {
    static const double angles[] = {17, 60, 98, 130, 150, 170};
    return angles[grade - 1];
}

std::shared_ptr<pf::Label> label(double size, pf::Color color) {
    return UILabel_KLable_expend::makeLabel(size, color, pf::TextAlignment::Center);
}

}  // namespace

RoundCircleView::RoundCircleView() {
    const double W = pf::Screen::main().size().width;
    // The dial starts 50 down and is W / 2 - 10 high, so it ends at W / 2 + 40 and leaves 20
    // points below it.
    setFrame(pf::Rect(0, 0, W, W / 2 + 60));
    buildViews();
}

void RoundCircleView::buildViews() {
    const double W = pf::Screen::main().size().width;
    const double dialWidth = W - 20, dialHeight = (W - 20) / 2;

    const auto row = ReadingHeaderParts::addMemberRow(*this, W);
    timeLabel_ = row.time;
    personImageView_ = row.avatar;
    personLabel_ = row.name;

    circleImageView_ = std::make_shared<pf::ImageView>(MonitoringArtwork::named("circleRound_bloodPressure"));
    circleImageView_->setContentMode(pf::ContentMode::AspectFit);
    circleImageView_->setFrame(pf::Rect(10, 50, dialWidth, dialHeight));
    addSubview(circleImageView_);

    stateLabel_ = label(16, theme::kBodyText);
    // The three labels are children of the dial picture, so their frames count from its corner,
    // not from the header's.
    stateLabel_->setFrame(pf::Rect(dialWidth / 2 - 60, 60, 120, 30));
    circleImageView_->addSubview(stateLabel_);
    heartRateLabel_ = label(13, theme::kFaintText);
    heartRateLabel_->setFrame(pf::Rect(dialWidth / 2 - 60, dialHeight - 30, 120, 30));
    circleImageView_->addSubview(heartRateLabel_);
    numLabel_ = label(30, kNumberBlue);
    // Fills the gap between the other two labels, whose frames must therefore be set first. At W
    // 320 the dial is 300 x 150, the state ends at 90 and the heart rate starts at 120, which
    // leaves 30 points.
    numLabel_->setFrame(pf::Rect(40, stateLabel_->frame().maxY(), dialWidth - 80,
                                 heartRateLabel_->frame().minY() - stateLabel_->frame().maxY()));
    circleImageView_->addSubview(numLabel_);

    // A square about the pivot (W / 2, W / 2 + 35): turning it turns the arrow.
    arrowView_ = std::make_shared<pf::View>(pf::Rect(15, 50, W - 30, W - 30));
    // The square covers the dial and its corners swing further out as it turns; with interaction
    // off it takes no touches from what lies under it.
    arrowView_->setUserInteractionEnabled(false);
    arrowImageView_ = std::make_shared<pf::ImageView>(MonitoringArtwork::named("arrow_bloodPressure"));
    // Centred on the square's height, so at angle 0 the arrow lies level with the pivot, to its
    // left. At W 320 the square is 290 high and the arrow runs from 125 to 165, about 145.
    arrowImageView_->setFrame(pf::Rect(20, (W - 30) / 2 - 20, 40, 40));
    arrowView_->addSubview(arrowImageView_);
    addSubview(arrowView_);

    questionButton_ = ReadingHeaderParts::makeQuestionButton();
    questionButton_->setFrame(pf::Rect(W - 24 - 30, 17.5, 30, 30));
    questionButton_->addTarget(this, [this](pf::Control&) { question(); }, pf::ControlEvents::TouchUpInside);
    addSubview(questionButton_);
}

void RoundCircleView::rotateArrow(double radians) {
    oldTransform_ = radians;
    // Replaces the earlier rotation instead of adding to it: 17 degrees followed by 60 stands at
    // 60.
    arrowView_->setTransform(pf::AffineTransform::rotation(radians));
}

// Only the unit gets its own colour and font here; the digits take theirs from the label, which is
// why the callers set the label's colour for the grade.
void RoundCircleView::showPressures(const std::string& text) {
    pf::AttributedString attributed(text);
    const pf::Font unitFont = pf::Font::systemFont(16);
    const pf::Color unitGrey = theme::kFaintText;
    std::size_t from = 0;
    const std::size_t length = pf::Text::utf16Length(text);
    while (from < length) {
        // The search runs on the rest of the text, so its result counts from `from` and has to be
        // added to it. In "120/80 mmHg" the unit is found at 7 and styled over 4 units; `from`
        // becomes 11, the text's length, and the loop ends.
        auto at = pf::Text::utf16IndexOf(pf::Text::utf16SubstringFrom(text, from), "mmHg");
        if (!at) break;
        attributed.addForegroundColor(unitGrey, pf::TextRange{from + *at, 4});
        attributed.addFont(unitFont, pf::TextRange{from + *at, 4});
        from += *at + 4;
    }
    numLabel_->setAttributedText(attributed);
}

void RoundCircleView::loadDataWithModel(const std::shared_ptr<BloodpressureModel>& model, const ReadingMember& info) {
    personLabel_->setText(info.name.value_or(""));
    ReadingHeaderParts::showAvatar(*personImageView_, info.personIconUrl);
    rotateArrow(0);

    // The null test comes first, so a missing model goes straight to the unmeasured texts below.
    if (model && model->mainKey() && !model->mainKey()->empty()) {
        timeLabel_->setText(ReadingHeaderParts::measuringTimeText(model->checkTime()));
        heartRateLabel_->setText(pf::format("心率: %@ 次/分钟", model->heartrate()));
        // The pressures are held as text, so they are turned into whole numbers before they are
        // graded.
        const long long grade = BloodLevelRules::judgeBloodPressureStateWithSystolic(
            BloodLevelRules::wholeNumber(model->systolic()), BloodLevelRules::wholeNumber(model->diastolic()));
        // Keeps the index into the table of angles within its six entries.
        if (grade >= 1 && grade <= 6) {
            stateLabel_->setText(BloodLevelRules::bloodPressureGradeText(grade));
            // The table holds degrees and the transform takes radians: grade 2 gives 60 * pi /
            // 180, about 1.047.
            rotateArrow(arrowDegrees(grade) * kPi / 180);
            numLabel_->setTextColor(theme::gradeColor(grade));
        }
        showPressures(pf::format("%@/%@ mmHg", model->systolic(), model->diastolic()));
        return;
    }
    timeLabel_->setText(ReadingHeaderParts::currentTimeText());
    stateLabel_->setText("未测量");
    heartRateLabel_->setText("心率: - 次/分钟");
    numLabel_->setTextColor(kNumberBlue);  // no grade: back to the dial's own blue
    showPressures("- / - mmHg");
}

void RoundCircleView::question() {
    // Calling an empty std::function throws, so a tap does nothing until the owner has set the
    // handler.
    if (onQuestion) onQuestion("血压");
}
