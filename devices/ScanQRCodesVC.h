#pragma once
// The scanner ("扫码"): the code reader across the top of the page and "扫描不到？手动输入SN"
// under it. The first code read stops the capture and is checked on the server as the
// device's serial number (GetBDAJBySN, from a clean copy of the product record); codes
// arriving meanwhile are ignored. Confirmed: "识别成功\nSN:…" fades in over 1.5 s and a
// second later the binding confirmation opens. Refused (the server's message) or failed
// (the network-failure text): the manual entry is offered again and scanning resumes 2 s later. Coming
// back to the scanner drops the success label and starts capture and scan line again.
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "devices/QRCodeReaderView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/QRBCustomNavigationViewController.h"

class ScanQRCodesVC : public QRBCustomNavigationViewController, public QRCodeReaderViewDelegate {
public:
    ScanQRCodesVC()
        : QRBCustomNavigationViewController(ScreenBar{.title = "扫码", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "ScanQRCodesVC"; }

    const EquipmentModel& eModel() const { return eModel_; }
    void setEModel(EquipmentModel m) { eModel_ = std::move(m); }

    void readerScanResult(const std::string& text) override;
    // Starts (flag YES) or stops the capture and scan line by the reader's flags.
    void reStartScanIsPush(bool isPush);

    QRCodeReaderView* readview() const { return readview_.get(); }
    pf::Button* missButton() const { return missButton_.get(); }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildViews() override;
    void InitScan();
    void missScan();
    void inputSn();
    void dealWithScanResult(const std::string& text);
    void showSNCodeRefresh(const std::string& sn);
    void stopScanning();
    void resumeLater();

    EquipmentModel eModel_;
    std::shared_ptr<QRCodeReaderView> readview_;
    std::shared_ptr<pf::Button> missButton_;
    std::shared_ptr<pf::Label> successLabel_;
    bool isFirst_ = true;
    bool checking_ = false;  // a code is being checked or was confirmed
    pf::WeakHandles handles_{this};
};
