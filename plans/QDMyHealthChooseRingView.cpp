/*
 * Lets the member pick a ring from a wheel and hear it while choosing. A turn of the wheel records
 * the name in selectRing_ and plays its sound; confirming lets the sound go and passes the name to
 * the delegate. The id of the held sound is one variable for all choosers, so a preview in one
 * replaces that of another. The view does not hide itself: that is left to the delegate.
 */
#include "plans/QDMyHealthChooseRingView.h"

#include "platform/core/TestResets.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kWheelHeight = 160, kBarHeight = 35, kMyHealthChooseRingLineHeight = 0.5, kMyHealthChooseRingRowFont = 20;
const pf::Color kVeil = pf::Color::rgb(101, 101, 101, 0.5);
const pf::Color kMyHealthChooseRingLine = pf::Color::rgb(220, 220, 220);

// The sound of the last preview, shared by every chooser: 0 while none is held.
pf::SystemSoundId gPreview = 0;

[[maybe_unused]] const bool kQDMyHealthChooseRingViewReset = pf::TestResets::add([] { gPreview = 0; });

// Can be called at any time: with no sound held it does nothing, and clearing the id keeps the
// same sound from being disposed twice.
void releasePreview() {
    if (gPreview != 0) pf::SystemSound::dispose(gPreview);
    gPreview = 0;
}

}  // namespace

const std::vector<std::string>& QDMyHealthChooseRingView::ringNames() {
    static const std::vector<std::string> names = {"clockRing", "Folder",  "Global", "Joy13", "Joy31",
                                                   "Msg",       "Music12", "Ring",   "System"};
    return names;
}

unsigned QDMyHealthChooseRingView::previewSoundId() { return gPreview; }

// selectRing_ starts empty, so the owner should call loadOldRingStr before showing the chooser to
// have a ring ready for confirming.
QDMyHealthChooseRingView::QDMyHealthChooseRingView() : dataSource_(ringNames()) {
    setBackgroundColor(kVeil);
    pickView_ = std::make_shared<pf::PickerView>();
    pickView_->setBackgroundColor(pf::Color::whiteColor());
    pickView_->setDataSource(this);
    pickView_->setDelegate(this);
    addSubview(pickView_);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kMyHealthChooseRingLine);
    addSubview(line_);
    confirmButton_ = std::make_shared<pf::Button>(pf::ButtonType::System);
    confirmButton_->setTitle("确定", pf::ControlState::Normal);
    confirmButton_->setBackgroundColor(pf::Color::whiteColor());
    confirmButton_->addTarget(this, [this](pf::Control&) { confirmHideView(); }, pf::ControlEvents::TouchUpInside);
    addSubview(confirmButton_);
    // A tap on the veil above the wheel confirms as "确定" does.
    addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { confirmHideView(); }));
}

QDMyHealthChooseRingView::~QDMyHealthChooseRingView() = default;

void QDMyHealthChooseRingView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    // Everything is measured from the foot of the view. At a height of 568 the bar starts at 533,
    // the wheel fills 373 to 533 and the line covers the wheel's last half point; the veil above
    // 373 stays free.
    const double wheelBottom = b.height() - kBarHeight;
    pickView_->setFrame(pf::Rect(0, wheelBottom - kWheelHeight, b.width(), kWheelHeight));
    line_->setFrame(pf::Rect(0, wheelBottom - kMyHealthChooseRingLineHeight, b.width(), kMyHealthChooseRingLineHeight));
    confirmButton_->setFrame(pf::Rect(0, wheelBottom, b.width(), kBarHeight));
}

std::shared_ptr<pf::View> QDMyHealthChooseRingView::viewForRow(pf::PickerView& picker, int row, int component,
                                                               std::shared_ptr<pf::View>) {
    const double w = widthForComponent(picker, component), h = rowHeightForComponent(picker, component);
    auto cell = std::make_shared<pf::View>(pf::Rect(0, 0, w, h));
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, kComponentWidth, kRowHeight));
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setTextColor(pf::Color::black());
    label->setFont(pf::Font::systemFont(kMyHealthChooseRingRowFont));
    // A row outside the list gets an empty label instead of reading past the end of the names.
    if (row >= 0 && row < int(dataSource_.size())) label->setText(dataSource_[row]);
    cell->addSubview(label);
    return cell;
}

void QDMyHealthChooseRingView::didSelectRow(pf::PickerView&, int row, int) {
    if (row < 0 || row >= int(dataSource_.size())) return;
    // Recorded before the file is looked up, so the choice does not depend on the sound.
    selectRing_ = dataSource_[row];
    // A ring without its sound file is chosen all the same; it only plays nothing.
    const auto file = pf::SystemSound::resourcePath(selectRing_ + ".wav");
    if (!file) return;
    // The old sound goes before the new one is created, so at most one is held; should creation
    // fail, the id stays 0.
    releasePreview();
    if (const auto sound = pf::SystemSound::create(*file)) {
        gPreview = *sound;
        pf::SystemSound::play(gPreview);
    }
}

// Searches by exact name: "Global" gives row 2. An unknown name leaves row at 0, and selectRing_
// then becomes "clockRing", not the name passed in, so the wheel and the recorded choice agree.
void QDMyHealthChooseRingView::loadOldRingStr(const std::string& ring) {
    int row = 0;
    for (std::size_t i = 0; i < dataSource_.size(); ++i) {
        if (dataSource_[i] == ring) {
            row = int(i);
            break;
        }
    }
    selectRing_ = dataSource_[row];
    pickView_->selectRow(row, 0, true);
}

void QDMyHealthChooseRingView::confirmHideView() {
    releasePreview();
    // The delegate is a plain pointer that this view does not own; it must outlive the view or be
    // set to null, in which case confirming only ends the preview.
    if (delegate_) delegate_->chooseRing(selectRing_);
}
