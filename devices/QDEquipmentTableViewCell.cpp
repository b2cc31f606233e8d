/*
 * Shows one catalogue product and reports taps on its button. The constructor builds the subviews
 * once on the inherited panel, loadDataWithModel refills them whenever the cell is given a row,
 * and layoutSubviews places them from the panel's size. The button reads equipModel_ and
 * connectBlock_ at the moment of the tap, so a reused cell reports the product it shows now.
 */
#include "devices/QDEquipmentTableViewCell.h"

#include "platform/gfx/Image.h"
#include "screens/Theme.h"

QDEquipmentTableViewCell::QDEquipmentTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : DevicePanelCell(style, std::move(reuseIdentifier)) {
    mainLabel_ = std::make_shared<pf::Label>();
    mainLabel_->setFont(pf::Font::systemFont(15));
    mainLabel_->setTextColor(theme::kBodyText);
    detailLabel_ = std::make_shared<pf::Label>();
    detailLabel_->setFont(pf::Font::systemFont(11));
    detailLabel_->setTextColor(theme::kFaintText);
    selectButton_ = std::make_shared<pf::Button>();
    selectButton_->setBackgroundColor(theme::kAccent);
    selectButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    selectButton_->titleLabel()->setFont(pf::Font::systemFont(12));
    selectButton_->layer().setCornerRadius(5);
    selectButton_->setClipsToBounds(true);
    selectButton_->addTarget(
        this, [this](pf::Control&) { if (connectBlock_) connectBlock_(equipModel_); },
        pf::ControlEvents::TouchUpInside);
    for (const auto& v : {std::shared_ptr<pf::View>(mainLabel_), std::shared_ptr<pf::View>(detailLabel_),
                          std::shared_ptr<pf::View>(selectButton_)})
        panel_->addSubview(v);
}

void QDEquipmentTableViewCell::loadDataWithModel(const EquipmentModel& model,
                                                 std::function<void(const EquipmentModel&)> block) {
    // The cell keeps its own copy of the record, so a later tap does not depend on the caller's
    // list still holding it.
    equipModel_ = model;
    connectBlock_ = std::move(block);
    headImageView_->setImage(pf::Image::imageNamed(model.detailImage));
    mainLabel_->setText(model.name);
    detailLabel_->setText(model.equipmentDescription);
    // connect is a text flag: "1" selects the first title and any other text, even an empty one,
    // the second.
    selectButton_->setTitle(model.connect == "1" ? "添加" : "绑定", pf::ControlState::Normal);
}

void QDEquipmentTableViewCell::layoutSubviews() {
    DevicePanelCell::layoutSubviews();
    // For w = 300 and h = 65 the picture spans x 5 to 85, the name runs from 90 to 240 and the
    // button from 250 to 290. The button's top is 17.5, which puts its centre 5 above the panel's
    // middle.
    const double w = panel_->bounds().width(), h = panel_->bounds().height();
    headImageView_->setFrame(pf::Rect(5, (h - 50) / 2, 80, 50));
    const double textX = headImageView_->frame().maxX() + 5;
    mainLabel_->setFrame(pf::Rect(textX, 0, w - 60 - textX, 30));
    detailLabel_->setFrame(pf::Rect(textX, h - 30, w - textX, 30));
    selectButton_->setFrame(pf::Rect(w - 10 - 40, h / 2 - 5 - 10, 40, 20));
}
