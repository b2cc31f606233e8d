#pragma once
// A foldable text row of the doctor page: an icon and a title (擅长 in section 2, 简介 in
// any other) over the text, and in the top right corner a fold control with an arrow. The
// row shows as much of the text as the height its owner gives it; a tap on the control (or
// its arrow) inverts the row's open state, turns the arrow and tells the block. A row reused
// for the other section is given that section's state (showOpenState), so its arrow and the
// next tap follow the height its owner gives it.
#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class ExpertHospitalTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "hospitalCell";
    ExpertHospitalTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ExpertHospitalTableViewCell"; }
    void layoutSubviews() override;

    void loadDetailText(const std::string& text, const pf::IndexPath& indexPath);
    void foldOrOpenCellWithBlock(std::function<void(bool)> block) { block_ = std::move(block); }
    void btnClick();
    bool isOpen() const { return isOpen_; }
    void setIsOpen(bool open) { isOpen_ = open; }
    // The open state with its control and arrow, for an owner that keeps the state per section.
    void showOpenState(bool open);

    pf::ImageView* leftImageView() const { return leftImageView_.get(); }
    pf::Label* topLabel() const { return topLabel_.get(); }
    pf::Label* detailLabel() const { return detailLabel_.get(); }
    pf::Button* foldOrOpenButton() const { return foldOrOpenButton_.get(); }
    pf::ImageView* rightImageView() const { return rightImageView_.get(); }

private:
    std::shared_ptr<pf::View> card_;
    std::shared_ptr<pf::ImageView> leftImageView_, rightImageView_;
    std::shared_ptr<pf::Label> topLabel_, detailLabel_;
    std::shared_ptr<pf::Button> foldOrOpenButton_;
    std::function<void(bool)> block_;
    bool isOpen_ = false;
};
