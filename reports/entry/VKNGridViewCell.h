#pragma once
// A picture of the photo report grids: the picture filling the cell, a delete button at its
// top-right corner (the editor's; the report screen hides it) and a status strip along its
// bottom ("待上传", "待识别", "上传失败"), empty and shown when the cell is made.
#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VKNGridViewCell : public pf::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "VKNGridViewCell";
    static constexpr double kHeight = 110;
    static constexpr double kStripHeight = 20;
    // The cell's size on a screen width: three to a row.
    static pf::Size itemSize(double screenWidth) { return pf::Size{(screenWidth - 55) / 3, kHeight}; }
    // Lays a photo grid out three to a row on a screen width and registers this cell with it.
    static void setUpGrid(pf::CollectionView& grid, double screenWidth);

    VKNGridViewCell();
    std::string className() const override { return "VKNGridViewCell"; }

    pf::ImageView* imageView() const { return imageView_.get(); }
    pf::Button* deleteBtn() const { return deleteBtn_.get(); }
    pf::Label* d_error_label() const { return errorLabel_.get(); }
    void setDeleteCellBlock(std::function<void(VKNGridViewCell&)> block) { deleteCellBlock_ = std::move(block); }
    // The strip as an upload result paints it: black at half alpha, white centred text.
    void showResult(const std::string& text);
    // The strip as the list state paints it: faint white, white 13-point centred text; a text
    // of at most one character hides it.
    void showState(const std::optional<std::string>& text);

    void layoutSubviews() override;

private:
    void d_error_label_show();
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::Button> deleteBtn_;
    std::shared_ptr<pf::Label> errorLabel_;
    std::function<void(VKNGridViewCell&)> deleteCellBlock_;
};
