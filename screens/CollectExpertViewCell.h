#pragma once
// A row of the consulted doctors (65 high): the photo, the name in blue, "department/title",
// education, years of practice, the hospital in grey, and a thumb over the praise count in
// red at the right. Until the photo arrives, and when it fails, a woman doctor (XB "女")
// shows "women.jpg", any other "touxiang_nan.jpg".
#include <memory>
#include <string>

#include "records/ConsultedDoctor.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CollectExpertViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "cell";
    static constexpr double kHeight = 65;

    CollectExpertViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CollectExpertViewCell"; }
    void layoutSubviews() override;

    // Shows a doctor; the photo view takes photoTag.
    void showDoctor(const ConsultedDoctor& doctor, int photoTag);

    pf::ImageView* faceImageView() const { return faceImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* educationLabel() const { return educationLabel_.get(); }
    pf::Label* workingLabel() const { return workingLabel_.get(); }
    pf::Label* jobNameLabel() const { return jobNameLabel_.get(); }
    pf::ImageView* goodImageView() const { return goodImageView_.get(); }
    pf::Label* goodLabel() const { return goodLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> faceImageView_, goodImageView_;
    std::shared_ptr<pf::Label> nameLabel_, titleLabel_, educationLabel_, workingLabel_, jobNameLabel_, goodLabel_;
};
