#pragma once
// One medicine product in a list, 80 points high: its picture at the left ("ypbk_placeholder"
// until the picture at TPLJ has come, and for good without one), the name over the maker,
// and under them the kind badges, 15-point circles from the left: "chu" (OTC), "ji" (SFJY),
// then "xi" or "zhong" (XY set or not), then "bao" (YB); each set flag takes the next slot.
// A row given another product forgets the earlier one's badges and picture: a picture still
// on its way for the earlier product never shows on it. Taken off its table (scrolled out of
// view, waiting to be used again), a row lets its picture go: the fetch is cancelled and the
// placeholder shown, so rows out of view hold no product pictures.
#include <array>
#include <memory>
#include <string>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

class YPBKFLTableViewCell : public pf::TableViewCell {
public:
    static constexpr double kRowHeight = 80;
    static constexpr int kSlots = 5;

    explicit YPBKFLTableViewCell(std::string reuseIdentifier);
    std::string className() const override { return "YPBKFLTableViewCell"; }

    void setModel(const YPBKProductModel& model);

    pf::ImageView* pictureView() const { return picture_.get(); }
    pf::Label* nameLabel() const { return name_.get(); }
    pf::Label* makerLabel() const { return maker_.get(); }
    // The badge pictures shown, from the first slot on.
    std::vector<std::string> badgeNames() const;
    pf::ImageView* slot(int i) const { return typeViewArr_[std::size_t(i)].get(); }
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    std::shared_ptr<pf::ImageView> picture_;
    std::shared_ptr<pf::Label> name_, maker_;
    std::array<std::shared_ptr<pf::ImageView>, kSlots> typeViewArr_;
    std::array<std::string, kSlots> slotNames_;
};
