#pragma once
// One row of the reading histories: the grade or level icon, the time of day, where the
// reading came from (手动录入 or 来自设备), the value in its level's colour with its unit,
// the heart rate (blood pressure) or the kind (blood sugar) after a small picture, and an
// edit button that the row hands to its owner. A void reading is drawn grey, with its void
// icon and without the edit button. The row is inset 10 points from both screen edges.
//
// A row is reused for other readings: each fill sets every text, colour and picture its
// branch needs. The model fields keep the last reading filled in.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"

class BloodRecordCell;

class BloodRecordCellChildViewDelegate {
public:
    virtual ~BloodRecordCellChildViewDelegate() = default;
    virtual void editViewClickOnBloodRecordCell(BloodRecordCell& cell, pf::Button& childView) {
        (void)cell, (void)childView;
    }
};

class BloodRecordCell : public pf::TableViewCell {
public:
    static constexpr double kInset = 10;

    BloodRecordCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "BloodRecordCell"; }

    void updateCellUIWithModel(std::shared_ptr<BloodpressureModel> model);
    void updateBloodSugarCellUIWithModel(std::shared_ptr<BloodSugarModel> model);
    void editClick(pf::Button& button);

    const std::shared_ptr<BloodpressureModel>& BPModel() const { return BPModel_; }
    const std::shared_ptr<BloodSugarModel>& BSModel() const { return BSModel_; }
    BloodRecordCellChildViewDelegate* recordDelegate() const { return recordDelegate_; }
    void setRecordDelegate(BloodRecordCellChildViewDelegate* d) { recordDelegate_ = d; }

    pf::ImageView& indicatorImgView() { return *indicatorImgView_; }
    pf::Label& timeLabel() { return *timeLabel_; }
    pf::Label& fromLabel() { return *fromLabel_; }
    pf::Label& resultLabel() { return *resultLabel_; }
    pf::Label& unitLabel() { return *unitLabel_; }
    pf::ImageView& heartImgView() { return *heartImgView_; }
    pf::Label& heartRateLabel() { return *heartRateLabel_; }
    pf::Button& editButton() { return *editButton_; }
    // The picture names now shown by the icon and the small picture ("" for none).
    const std::string& indicatorImageName() const { return indicatorImageName_; }
    const std::string& heartImageName() const { return heartImageName_; }

    static const std::vector<std::string>& iconImage();
    static const std::vector<std::string>& zuofeiIconImage();
    static const std::vector<std::string>& bloodSugarImages();

    void layoutSubviews() override;

private:
    void addChildView();
    void showTimeAndSource(const std::optional<std::string>& checkTime, const std::optional<std::string>& source);
    void setIndicator(const std::string& name);
    void setHeart(const std::string& name);

    std::shared_ptr<BloodpressureModel> BPModel_;
    std::shared_ptr<BloodSugarModel> BSModel_;
    BloodRecordCellChildViewDelegate* recordDelegate_ = nullptr;
    std::shared_ptr<pf::ImageView> indicatorImgView_, heartImgView_;
    std::shared_ptr<pf::Label> timeLabel_, fromLabel_, resultLabel_, unitLabel_, heartRateLabel_;
    std::shared_ptr<pf::Button> editButton_;
    std::string indicatorImageName_, heartImageName_;
};
