#pragma once
// A row of the habit plan list, 60 points high: the plan's picture at the left, its title
// over its description line, and at the right its number of clocks in the theme blue.
#include <memory>
#include <string>

#include "plans/QRBHealthySelfTestModle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QRBHealthySelfTestCellTableViewCell : public pf::TableViewCell {
public:
    static constexpr double kHeight = 60;
    explicit QRBHealthySelfTestCellTableViewCell(pf::TableViewCellStyle style = pf::TableViewCellStyle::Default,
                                                 std::string reuseIdentifier = "");
    std::string className() const override { return "QRBHealthySelfTestCellTableViewCell"; }

    void loadDataToViewWithModel(const QRBHealthySelfTestModle& model);

    const std::shared_ptr<pf::ImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<pf::Label>& titleLbl() const { return titleLbl_; }
    const std::shared_ptr<pf::Label>& infoLbl() const { return infoLbl_; }
    const std::shared_ptr<pf::Label>& numLbl() const { return numLbl_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> titleLbl_, infoLbl_, numLbl_;
};
