#pragma once
// A row of the help list: a white card with rounded corners on the grey list ground, the
// topic's title at its left and the arrow at its right; neighbouring cards are parted by
// a grey gap.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class HelpTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";
    HelpTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "HelpTableViewCell"; }

    void loadData(const std::string& title);
    void layoutSubviews() override;
    const std::shared_ptr<pf::Label>& nameLabel() const { return name_; }

private:
    std::shared_ptr<pf::View> card_;
    std::shared_ptr<pf::Label> name_;
    std::shared_ptr<pf::ImageView> arrow_;
};
