/*
 * Shows the picture of the device in eModel_ with a hint about its serial number, and leads on to
 * the scanner. buildViews() reads the model once, so setEModel() has to come before the views are
 * built; startScan() passes the same model on.
 */
#include "devices/BindingEquipmentVC.h"

#include "devices/ScanQRCodesVC.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

void BindingEquipmentVC::buildViews() {
    // u is one unit of a 320-wide layout: at W = 375 it is about 1.17, so margins of 15 become
    // about 17.6. The button height and font sizes stay fixed.
    const double W = contentView()->bounds().width(), u = W / 320;
    const double panelWidth = W - 30 * u;
    auto picture = pf::Image::imageNamed(eModel_.image);
    double pictureHeight = 0;
    // Keeps the picture's proportions and avoids dividing by zero. At W = 320 a 580 by 290 picture
    // gets 290 by 145; a missing one gets height 0, and the caption moves to the top of the panel.
    if (picture && picture->size().width > 0)
        pictureHeight = panelWidth * picture->size().height / picture->size().width;
    topbackView_ = std::make_shared<pf::View>(pf::Rect(15 * u, 15 * u, panelWidth, pictureHeight + 45 * u));
    topbackView_->setBackgroundColor(theme::hex(0xD0D0D0));
    machionImgView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, panelWidth, pictureHeight));
    machionImgView_->setImage(picture);
    topbackView_->addSubview(machionImgView_);
    machionLabel_ = std::make_shared<pf::Label>(pf::Rect(0, pictureHeight, panelWidth, 45 * u));
    machionLabel_->setFont(pf::Font::systemFont(18));
    machionLabel_->setTextColor(theme::hex(0xFF9231));
    machionLabel_->setTextAlignment(pf::TextAlignment::Center);
    machionLabel_->setBackgroundColor(pf::Color::clear());
    machionLabel_->setText(eModel_.maxConnect == 1 ? "设备底部即可看见设备SN号" : "开启后盖，即可看到SN号");
    topbackView_->addSubview(machionLabel_);
    contentView()->addSubview(topbackView_);

    scanButton_ = std::make_shared<pf::Button>(
        pf::Rect(15 * u, topbackView_->frame().maxY() + 17.5 * u, panelWidth, 35));
    scanButton_->setTitle("扫一扫", pf::ControlState::Normal);
    scanButton_->titleLabel()->setFont(pf::Font::boldSystemFont(14));
    scanButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    scanButton_->setImage(pf::Image::imageNamed("saoyisao"), pf::ControlState::Normal);
    scanButton_->setImage(pf::Image::imageNamed("saoyisao"), pf::ControlState::Highlighted);
    // Equal and opposite insets shift the icon 10 to the left without changing its size.
    scanButton_->setImageEdgeInsets(pf::EdgeInsets{0, -10, 0, 10});
    scanButton_->setBackgroundColor(theme::kAccent);
    scanButton_->layer().setCornerRadius(5);
    scanButton_->addTarget(this, [this](pf::Control&) { startScan(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(scanButton_);
}

void BindingEquipmentVC::startScan() {
    const auto status = pf::CameraAccess::status();
    // Only these two states stop the scan; any other status goes on to the scanner.
    if (status == pf::CameraAuthorization::Restricted || status == pf::CameraAuthorization::Denied)
        return toast(kCameraRefused);
    auto* nav = navigationController();
    if (!nav) return;
    auto scanner = std::make_shared<ScanQRCodesVC>();
    // The model is set before the push, so the scanner has it when it comes on screen.
    scanner->setEModel(EquipmentModel::creatNewEquipmentModel(eModel_));
    nav->pushViewController(scanner, true);
}
