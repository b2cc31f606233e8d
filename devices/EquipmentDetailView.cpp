/*
 * Builds a panel of titled rows whose titles also decide what kind of value each row shows. The
 * constructor fixes the titles from the measured item, createItemViewWithTitle makes the views and
 * keeps the labels that change, layoutSubviews places them and loadDataWithModel fills in the
 * texts. `titles_` and `rows_` run in parallel by index, so they must grow together. Loading
 * another model never adds or removes a row.
 */
#include "devices/EquipmentDetailView.h"

#include "devices/DeviceBindings.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "screens/Theme.h"

EquipmentDetailView::EquipmentDetailView(const std::string& measureItem) {
    // A glucose meter gets four rows, 200 points in all; any other item gets three, 150 points.
    if (measureItem == "血糖") titles_.push_back("描述");
    for (const char* t : {"通信方式", "单位", "最后使用时间"}) titles_.push_back(t);
    for (std::size_t i = 0; i < titles_.size(); ++i) createItemViewWithTitle(titles_[i], i);
}

void EquipmentDetailView::createItemViewWithTitle(const std::string& title, std::size_t index) {
    Row row;
    row.title = std::make_shared<pf::Label>();
    row.title->setText(title);
    row.title->setFont(pf::Font::systemFont(17));
    row.title->setTextColor(theme::kBodyText);
    if (title == "通信方式") {
        auto picture = std::make_shared<pf::ImageView>();
        picture->setImage(pf::Image::imageNamed("connect_with_gprs"));
        row.value = picture;
    } else {
        auto label = std::make_shared<pf::Label>();
        label->setTextAlignment(pf::TextAlignment::Right);
        label->setFont(pf::Font::systemFont(15));
        label->setTextColor(theme::kFaintText);
        row.value = label;
        // These members share the label with the row's value. A label whose title is not in the
        // panel stays null, which is why loadDataWithModel tests each one.
        if (title == "描述") descriptionLabel_ = label;
        if (title == "单位") unitLabel_ = label;
        if (title == "最后使用时间") timeLabel_ = label;
    }
    row.line = std::make_shared<pf::View>();
    row.line->setBackgroundColor(theme::kScreenBackground);
    // The braced list needs a single element type, so the title label is converted to a View
    // pointer explicitly.
    for (const auto& v : {std::shared_ptr<pf::View>(row.title), row.value, row.line}) addSubview(v);
    (void)index;
    rows_.push_back(std::move(row));
}

void EquipmentDetailView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const double top = kRowHeight * double(i);
        rows_[i].title->setFrame(pf::Rect(15, top, w / 2 - 15, kRowHeight));
        // The picture is 27 points square, ends 15 points from the right edge and is centred in
        // its row: in the first row its top is (50 - 27) / 2 = 11.5.
        if (titles_[i] == "通信方式")
            rows_[i].value->setFrame(pf::Rect(w - 15 - 27, top + (kRowHeight - 27) / 2, 27, 27));
        else
            rows_[i].value->setFrame(pf::Rect(w / 2, top, w / 2 - 15, kRowHeight));
        // The line lies inside the row's last half point, from 49.5 to 50 in the first row.
        rows_[i].line->setFrame(pf::Rect(0, top + kRowHeight - 0.5, w, 0.5));
    }
}

void EquipmentDetailView::loadDataWithModel(const EquipmentModel& model) {
    // Without a member name the text stays empty instead of showing the bare suffix.
    if (descriptionLabel_)
        descriptionLabel_->setText(model.firstPersonName.empty() ? std::string() : model.firstPersonName + "的血糖仪");
    if (unitLabel_) unitLabel_->setText(model.unit);
    if (timeLabel_) timeLabel_->setText(device_bindings::dayOf(model.time));
}
