#pragma once
// A row of the add-report popup: a round picture at the left, the title and under it a
// line saying what the way does.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QRBAddReportTableViewCell : public pf::TableViewCell {
public:
    QRBAddReportTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QRBAddReportTableViewCell"; }

    void img(const std::string& imageName, const std::string& title, const std::string& info);

    pf::ImageView* iconView() const { return icon_.get(); }
    pf::Label* titleView() const { return title_.get(); }
    pf::Label* infoView() const { return info_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> card_;
    std::shared_ptr<pf::ImageView> icon_;
    std::shared_ptr<pf::Label> title_, info_;
};
