#pragma once
// The base of the device rows (catalogue and device list): a white panel over the row that
// leaves a 5-point strip of the page colour at its foot, with the device's picture (scaled
// to fit) on it; rows take no selection highlight.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

class DevicePanelCell : public pf::TableViewCell {
public:
    DevicePanelCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    void layoutSubviews() override;

protected:
    std::shared_ptr<pf::View> panel_;
    std::shared_ptr<pf::ImageView> headImageView_;
};
