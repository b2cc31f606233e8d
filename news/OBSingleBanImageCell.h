#pragma once
// The single-banner row of the cell family: 170 points high for any model, made afresh for
// every row. Handed a list of banners it keeps the first as its model (none for an empty
// list or anything that is not a list). It declares its banner picture and title but
// builds neither, so the row shows nothing of its own.
#include <any>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/OBTableViewCell.h"

class OBSingleBanImageCell : public OBTableViewCell {
public:
    static constexpr bool kReusable = false;
    static constexpr double kHeight = 170;
    using OBTableViewCell::OBTableViewCell;
    std::string className() const override { return "OBSingleBanImageCell"; }

    static double viewHeightModel(const std::any& model) {
        (void)model;
        return kHeight;
    }
    // The list comes as a std::vector<std::any> of models or as a pf::Value (or pf::Array)
    // of records.
    void setCellModel(const std::any& list) override;

    const std::shared_ptr<pf::ImageView>& bannerImageView() const { return bannerImageView_; }
    const std::shared_ptr<pf::Label>& bannerImageLabel() const { return bannerImageLabel_; }

private:
    std::shared_ptr<pf::ImageView> bannerImageView_;
    std::shared_ptr<pf::Label> bannerImageLabel_;
};
