/*
 * Lays the header out once, in the constructor, from the screen's width, then turns each loaded
 * reading into label texts, a level picture and a gauge angle. loadDataWithModel sets the shown
 * reading and the angle together and asks for a redraw; drawRect strokes from that angle. The
 * switch and the question button read the selected segment, and the switch also needs the stored
 * reading, so it reports nothing until one with a row id is loaded.
 */
#include "monitoring/BloodSugarRoundView.h"

#include <cmath>

#include "records/BloodLevelRules.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Screen.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const char* const kBand = "bloodsugar_clor_circle";
const char* const kOverlay = "bloodsugar_half_white";

double screenWidth() { return pf::Screen::main().size().width; }

// The band and overlay rectangle: 10 in from the sides, 40 down, in the pictures' 87:49.
pf::Rect bandRect(double W) {
    // On a screen 375 wide the rectangle is 355 wide and about 199.9 high.
    const double B = W - 20;
    return pf::Rect(10, 40, B, B * 49 / 87);
}

}  // namespace

pf::Color BloodSugarRoundView::getColor(const std::string& hex) {
    // The check must come before std::stoul, which throws on text without digits and accepts a
    // sign or a "0x" prefix. Six hex digits also keep the value within 24 bits.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return pf::Color::black();
    }
    return theme::hex(unsigned(std::stoul(hex, nullptr, 16)));
}

BloodSugarRoundView::BloodSugarRoundView() {
    const double W = screenWidth();
    // The sizes depend on the screen's width: 320 takes the first set, 375 the second and 414 the
    // third. They must be set before buildViews, which reads fontSize_ and waterWidth_.
    if (W <= 321) {
        lineWidth_ = 15, radioWidth_ = 5, fontSize_ = 20, waterWidth_ = 15;
    } else if (W <= 375) {
        lineWidth_ = 16, radioWidth_ = 7, fontSize_ = 23, waterWidth_ = 18;
    } else {
        lineWidth_ = 19, radioWidth_ = 5, fontSize_ = 26, waterWidth_ = 24;
    }
    // The frame also has to come before buildViews, which lays out from the bounds' height: a
    // width of 375 gives 247.5.
    setFrame(pf::Rect(0, 0, W, W / 2 + 60));
    setBackgroundColor(getColor("F7F7F7"));
    buildViews();
}

void BloodSugarRoundView::buildViews() {
    const double W = screenWidth();
    const double H = bounds().height();
    const pf::Color grey = theme::kBodyText;

    const auto row = ReadingHeaderParts::addMemberRow(*this, W);
    timeLabel_ = row.time;
    personImageView_ = row.avatar;
    personLabel_ = row.name;

    // The picture keeps the proportion 7:9, because its height also works out as W/2 - 50 -
    // waterWidth_. At W 375 and waterWidth_ 18 the top is 83, the height 119.5 and the width about
    // 92.9.
    const double imageTop = waterWidth_ + 65, imageHeight = H - 45 - imageTop;
    const double imageWidth = (W / 2 - 50 - waterWidth_) * 7 / 9;
    stateImageView_ = std::make_shared<pf::ImageView>();
    stateImageView_->setFrame(pf::Rect((W - imageWidth) / 2, imageTop, imageWidth, imageHeight));
    addSubview(stateImageView_);

    numLabel_ = UILabel_KLable_expend::makeLabel(double(fontSize_), grey, pf::TextAlignment::Center);
    // Both labels are children of the picture, so their frames use its coordinates. The number is
    // centred across it, with its middle 5 above the picture's middle, and the level's name
    // follows directly below.
    numLabel_->setFrame(pf::Rect(imageWidth / 2 - 35, imageHeight / 2 - 5 - 15, 70, 30));
    stateImageView_->addSubview(numLabel_);
    stateLabel_ = UILabel_KLable_expend::makeLabel(15, grey, pf::TextAlignment::Center);
    stateLabel_->setFrame(pf::Rect(imageWidth / 2 - 35, numLabel_->frame().maxY(), 70, 30));
    stateImageView_->addSubview(stateLabel_);

    unitLabel_ = UILabel_KLable_expend::makeLabel(11, theme::kFaintText, pf::TextAlignment::Center);
    unitLabel_->setText("单位:mmol/L");
    unitLabel_->setFrame(pf::Rect(W / 2 - 60, H - 27.5 - 20, 120, 20));
    addSubview(unitLabel_);

    questionButton_ = ReadingHeaderParts::makeQuestionButton();
    questionButton_->setFrame(pf::Rect(W - 24 - 30, 17.5, 30, 30));
    questionButton_->addTarget(this, [this](pf::Control&) { question(); }, pf::ControlEvents::TouchUpInside);
    addSubview(questionButton_);

    const pf::Color blue = theme::kAccent;
    segControl_ = std::make_shared<pf::SegmentedControl>(std::vector<std::string>{"空腹", "餐后2小时"});
    segControl_->setSelectedSegmentIndex(0);
    segControl_->setTintColor(blue);
    segControl_->setBackgroundColor(pf::Color::whiteColor());
    segControl_->layer().setCornerRadius(7.5);
    segControl_->layer().setBorderColor(blue);
    segControl_->layer().setBorderWidth(0.85);
    segControl_->setClipsToBounds(true);
    segControl_->setFont(pf::Font::systemFont(10));
    segControl_->setFrame(pf::Rect(W / 2 - 90, H - 10 - 15, 180, 15));
    segControl_->addTarget(this, [this](pf::Control&) { segmentSelect(); }, pf::ControlEvents::ValueChanged);
    addSubview(segControl_);
}

void BloodSugarRoundView::loadDataWithModel(std::shared_ptr<BloodSugarModel> model, const ReadingMember& info) {
    personLabel_->setText(info.name.value_or(""));
    ReadingHeaderParts::showAvatar(*personImageView_, info.personIconUrl);

    // A reading without a row id is treated like no reading at all.
    if (model && model->mainKey() && !model->mainKey()->empty()) {
        // The model is moved from here, so the lines below must read lastModel_.
        lastModel_ = std::move(model);
        timeLabel_->setText(ReadingHeaderParts::measuringTimeText(lastModel_->checkTime()));
        const std::int64_t kind = BloodLevelRules::wholeNumber(lastModel_->measureTime());
        // Any kind other than 0 selects the second segment, while segmentSelect reports that
        // segment as 2.
        segControl_->setSelectedSegmentIndex(kind != 0 ? 1 : 0);
        const double value = BloodLevelRules::measureValue(lastModel_->measure());
        // The gauge runs from 180 at the left end over 270 at the top to 360 at the right. A turn
        // of 90 gives 270, and a turn of 200 gives 380, which is held at 360. NaN is tested first
        // because std::clamp would let it through to the drawing.
        const double angle = 180 + BloodLevelRules::turnAngleWithMeasureTime(kind, value);
        // Held within the band: a value past the top shows the whole band, a negative one none.
        startAngle_ = std::isnan(angle) ? 360 : std::clamp(angle, 180.0, 360.0);
        setNeedsDisplay();

        const std::string level = BloodLevelRules::judgeBloodSugarStateWithMeasureTime(kind, value);
        // Every level other than 偏低 and 正常 falls to the high picture, and the label below follows
        // the same rule, so picture and word agree.
        const char* image = level == "偏低"   ? "bloodsugar_low_state"
                            : level == "正常" ? "bloodsugar_state_nomal"
                                              : "bloodsugar_state_high";
        stateImageView_->setImage(MonitoringArtwork::named(image));
        stateLabel_->setText(level == "偏低" || level == "正常" ? level : "偏高");
        numLabel_->setText(pf::format("%.01f", value));
        numLabel_->setTextColor(MonitoringArtwork::bloodSugarLevelColor(level));
        return;
    }
    // Dropping the old reading keeps the switch from reporting it while the header shows "未测量".
    lastModel_.reset();
    timeLabel_->setText(ReadingHeaderParts::currentTimeText());
    stateLabel_->setText("未测量");
    numLabel_->setText("--");
    // Nothing measured: no level picture and no level colour.
    stateImageView_->setImage(nullptr);
    numLabel_->setTextColor(theme::kFaintText);
    startAngle_ = 360;
    setNeedsDisplay();
}

void BloodSugarRoundView::drawRect(pf::Rect) {
    pf::GraphicsContext* g = pf::GraphicsContext::current();
    if (!g) return;
    const double W = screenWidth();
    const double B = W - 20;
    const pf::Rect rect = bandRect(W);
    if (auto band = MonitoringArtwork::named(kBand)) g->drawImage(*band, rect);

    // The layer keeps the XOR between the arc and the overlay. Without it the band already drawn
    // would take part in the blending too.
    g->beginTransparencyLayer();
    g->saveGState();
    g->setLineWidth(lineWidth_);
    g->setLineCap(pf::LineCap::Round);
    // Where the overlay is opaque the arc's colour does not show; XOR uses the arc's opacity there
    // to clear the overlay.
    g->setStrokeColor(pf::Color::red());
    g->beginPath();
    // The centre lies B/2 below the band's top, and the radius leaves room for the stroke inside
    // the band: W 375 gives B 355, centre (187.5, 217.5) and radius 177.5 - 16 - 7 = 154.5. An
    // angle of 270 strokes the quarter between the left end and the top.
    g->addArc(W / 2, B / 2 + 40, B / 2 - lineWidth_ - radioWidth_, double(float(startAngle_ * kPi / 180)),
              double(float(endAngle_ * kPi / 180)), true);
    g->strokePath();
    // The blend mode must change after the arc is stroked and before the overlay is drawn;
    // restoreGState then puts the old mode back.
    g->setBlendMode(pf::BlendMode::XOR);
    if (auto overlay = MonitoringArtwork::named(kOverlay)) g->drawImage(*overlay, rect);
    g->restoreGState();
    g->endTransparencyLayer();
}

void BloodSugarRoundView::segmentSelect() {
    if (!lastModel_ || !lastModel_->mainKey() || lastModel_->mainKey()->empty()) return;
    const std::int64_t kind = segControl_->selectedSegmentIndex() == 0 ? 0 : 2;
    if (delegate_) delegate_->bloodSugarChangeMeasureTime(kind, lastModel_);
}

void BloodSugarRoundView::question() {
    if (onQuestion) onQuestion(segControl_->selectedSegmentIndex() == 0 ? "空腹血糖" : "餐后血糖");
}
