#pragma once
// A member row of the side member panel: a round head picture on the left, the name, and
// a round report-count badge on the right.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MemberListTableViewCell : public pf::TableViewCell {
public:
    MemberListTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MemberListTableViewCell"; }

    // Shows the name and the count; the picture is loaded from the address, with
    // "memListDefault" until it arrives, and for an empty or failing address.
    void loadDataToViewWithName(const std::string& name, const std::string& count, const std::string& image);

    pf::ImageView* headImageView() const { return headImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* countLabel() const { return countLabel_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> headImageView_;
    std::shared_ptr<pf::Label> nameLabel_;
    std::shared_ptr<pf::Label> countLabel_;
};
