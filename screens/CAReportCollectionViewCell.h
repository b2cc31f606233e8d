#pragma once
// The card of one archived report in the comparison picker: the cover picture of a hospital
// exam report as the card's background, the hospital name over it (cleared once the cover
// picture has arrived, since the picture carries it), and the report number, name, sex and
// exam date in small print. setHidden hides or shows only the selection mark, never the card.
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"

class CAReportCollectionViewCell : public pf::CollectionViewCell {
public:
    CAReportCollectionViewCell();
    explicit CAReportCollectionViewCell(pf::Rect frame);
    std::string className() const override { return "CAReportCollectionViewCell"; }

    // Builds the subviews (as made from its layout resource).
    void awakeFromNib();
    // Fills the card from a report row dictionary.
    void setModelDic(const pf::Dict& dict);
    // Hides (true) or shows (false) the selection mark; the card stays.
    void setHidden(bool hidden);

    const pf::IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(pf::IndexPath p) { indexPath_ = p; }
    pf::ImageView* barImageView() const { return barImageView_.get(); }
    pf::ImageView* bgImageView() const { return bgImageView_.get(); }
    pf::Label* BGBHLabel() const { return BGBHLabel_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* sexLabel() const { return sexLabel_.get(); }
    pf::Label* ZJSHLabel() const { return ZJSHLabel_.get(); }
    pf::Label* yymcLabel() const { return yymcLabel_.get(); }

    void layoutSubviews() override;

private:
    pf::IndexPath indexPath_;
    std::shared_ptr<pf::ImageView> barImageView_, bgImageView_;
    std::shared_ptr<pf::Label> BGBHLabel_, nameLabel_, sexLabel_, ZJSHLabel_, yymcLabel_;
};
