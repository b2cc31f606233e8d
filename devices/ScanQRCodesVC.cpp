/*
 * Takes the scanner page through one device at a time: the reader delivers a text, the server
 * checks it, and the page moves on to the binding confirmation or goes back to scanning. checking_
 * decides whether a read code counts, and the reader's two flags decide what a restart does.
 * Stopping and leaving the page put those flags in the state from which reStartScanIsPush(true)
 * makes a full start. Delayed steps and the check's answer come back through handles_.
 */
#include "devices/ScanQRCodesVC.h"

#include "devices/ConfirmConnectViewController.h"
#include "devices/ScanInputVC.h"
#include "devices/SerialNumberCheck.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
constexpr double kRestartSeconds = 2.0, kFadeSeconds = 1.5, kOpenSeconds = 1.0;
}  // namespace

void ScanQRCodesVC::buildViews() {
    isFirst_ = true;
    InitScan();
    // Must follow InitScan, because the button takes its position from the reader's frame.
    missScan();
}

void ScanQRCodesVC::InitScan() {
    // A second call replaces the reader instead of stacking another one over it.
    if (readview_) readview_->removeFromSuperview();
    const pf::Rect area = contentView()->bounds();
    // Made with a provisional height, then as high as its frame needs.
    readview_ = std::make_shared<QRCodeReaderView>(pf::Rect(0, 0, area.width(), area.height() - 400));
    // With an area 600 high the provisional height is 200; a reader needing 300 is then given 325,
    // its own height plus 25.
    if (readview_->frame().height() < readview_->totalHeight())
        readview_->placeIn(pf::Rect(0, 0, area.width(), readview_->totalHeight() + 25));
    readview_->setIs_AnmotionFinished(true);
    readview_->setBackgroundColor(pf::Color::whiteColor());
    readview_->setDelegate(this);
    contentView()->addSubview(readview_);
}

void ScanQRCodesVC::missScan() {
    const double W = contentView()->bounds().width();
    missButton_ = std::make_shared<pf::Button>(pf::Rect(20, readview_->frame().maxY() + 20, W - 40, 35));
    missButton_->setTitle("扫描不到？手动输入SN", pf::ControlState::Normal);
    missButton_->titleLabel()->setFont(pf::Font::boldSystemFont(16));
    missButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    missButton_->setBackgroundColor(theme::kAccent);
    missButton_->layer().setCornerRadius(5);
    missButton_->addTarget(this, [this](pf::Control&) { inputSn(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(missButton_);
}

void ScanQRCodesVC::inputSn() {
    auto* nav = navigationController();
    if (!nav) return;
    auto input = std::make_shared<ScanInputVC>();
    // The entry page gets its own record made from eModel_, so the scanner's record is untouched
    // by what is typed there.
    input->setEModel(EquipmentModel::creatNewEquipmentModel(eModel_));
    input->IsPushViewBlock(handles_.bind([this](bool push) {
        if (push) reStartScanIsPush(true);
    }));
    nav->pushViewController(input, true);
}

void ScanQRCodesVC::readerScanResult(const std::string& text) {
    // Only the first code counts until its check has answered.
    if (checking_) return;
    // Capture stops before the check starts, and checking_, set in dealWithScanResult, turns away
    // a code that still arrives.
    stopScanning();
    dealWithScanResult(text);
}

// Leaves is_Anmotion true and is_AnmotionFinished false. From there reStartScanIsPush(true) starts
// capture and line again, while false merely stops the reader once more.
void ScanQRCodesVC::stopScanning() {
    readview_->setIs_Anmotion(true);
    readview_->setIs_AnmotionFinished(false);
    readview_->stop();
}

void ScanQRCodesVC::dealWithScanResult(const std::string& text) {
    checking_ = true;
    missButton_->setEnabled(false);
    showBusy(BusyText::None, contentView().get());
    serial_number_check::check(eModel_, text, handles_.bind([this, text](serial_number_check::Outcome outcome) {
        hideBusy(contentView().get());
        if (outcome.confirmed) {
            // On success checking_ stays true and the manual entry stays disabled, so nothing
            // competes with the confirmation about to open; viewWillAppear resets both on return.
            eModel_ = std::move(*outcome.confirmed);
            return showSNCodeRefresh(text);
        }
        toast(outcome.message);
        missButton_->setEnabled(true);
        stopScanning();
        // checking_ is still true during the wait, so codes are ignored until the timer fires.
        resumeLater();
    }));
}

void ScanQRCodesVC::resumeLater() {
    pf::dispatchAfter(kRestartSeconds, handles_.bind([this] {
        if (!readview_) return;
        // Cleared before the restart, so that the first code read afterwards is accepted.
        checking_ = false;
        reStartScanIsPush(true);
    }));
}

void ScanQRCodesVC::showSNCodeRefresh(const std::string& sn) {
    if (successLabel_) successLabel_->removeFromSuperview();
    const double W = contentView()->bounds().width();
    successLabel_ = std::make_shared<pf::Label>(
        pf::Rect(W / 2 - 100, readview_->frame().height() / 2 - 27.5, 200, 55));
    successLabel_->setNumberOfLines(2);
    successLabel_->setFont(pf::Font::systemFont(14));
    successLabel_->setTextColor(pf::Color::whiteColor());
    successLabel_->setBackgroundColor(pf::Color::darkGray());
    successLabel_->layer().setCornerRadius(5);
    successLabel_->setClipsToBounds(true);
    successLabel_->setTextAlignment(pf::TextAlignment::Center);
    successLabel_->setText("识别成功\nSN:" + sn);
    successLabel_->setAlpha(0);
    readview_->addSubview(successLabel_);
    // The page opens about 2.5 s after the fade begins: 1.5 s of fading, then 1 s for reading the
    // label.
    pf::View::animate(
        kFadeSeconds, [label = successLabel_] { label->setAlpha(1); },
        handles_.bind([this, sn](bool) {
            stopScanning();
            pf::dispatchAfter(kOpenSeconds, handles_.bind([this, sn] {
                auto* nav = navigationController();
                if (!nav) return;
                eModel_.SNCode = sn;
                auto confirm = std::make_shared<ConfirmConnectViewController>();
                confirm->setModel(eModel_);
                nav->pushViewController(confirm, true);
            }));
        }));
}

void ScanQRCodesVC::reStartScanIsPush(bool isPush) {
    if (!readview_) return;
    QRCodeReaderView& r = *readview_;
    // A stopped reader needs the capture and both flags set again. Otherwise a finished line
    // animation only has its line redrawn, and an unfinished one has the capture started.
    if (r.is_Anmotion()) {
        if (isPush) {
            r.start();
            r.setIs_Anmotion(false);
            r.setIs_AnmotionFinished(true);
            r.loopDrawLine();
        } else {
            r.stop();
        }
    } else if (r.is_AnmotionFinished()) {
        r.loopDrawLine();
    } else {
        r.start();
    }
}

void ScanQRCodesVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    if (!readview_) return;
    if (isFirst_) return reStartScanIsPush(false);
    // Back from the typed entry (its back button restarted the scan) or from the binding
    // confirmation, where the scanner starts afresh for the next device.
    if (!checking_ && !readview_->is_Anmotion()) return;
    if (successLabel_) {
        successLabel_->removeFromSuperview();
        successLabel_.reset();
    }
    checking_ = false;
    missButton_->setEnabled(true);
    reStartScanIsPush(true);
}

void ScanQRCodesVC::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // Cleared only after the first appearance, since viewWillAppear uses the flag to tell that one
    // from a return.
    isFirst_ = false;
}

void ScanQRCodesVC::viewDidDisappear(bool animated) {
    QRBCustomNavigationViewController::viewDidDisappear(animated);
    if (!readview_) return;
    readview_->stop();
    // Marks the reader as stopped, which is what the next viewWillAppear looks for.
    readview_->setIs_Anmotion(true);
}
