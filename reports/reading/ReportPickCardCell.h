#pragma once
// A report's card in the comparison picker: the report's cover picture as the card's
// background (hospital exam reports only; a placeholder until it arrives), the hospital's
// name in green over it (cleared once the loader has answered for a real address), and
// the report number, name, sex and exam date in small type. `setHidden` does not hide the
// card: it hides (true) or shows (false) the corner mark of a chosen card.
//
// It has the interface of the archive's report card (setModelDic, setHidden, indexPath),
// so the picker can take either. The row dictionary is the report store's (HandleHRSQL keys): BGBH, XM, XB, TJRQ, YYMC,
// YLZD4 (the kind; missing, empty or "(null)" for a hospital exam report) and FMIF.
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"

class ReportPickCardCell : public pf::CollectionViewCell {
public:
    ReportPickCardCell();
    std::string className() const override { return "ReportPickCardCell"; }

    void setModelDic(const pf::Dict& row);
    // True: not chosen (mark hidden); false: chosen (mark shown).
    void setHidden(bool notChosen);
    bool isChosen() const { return !barImageView_->isHidden(); }

    const pf::IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(pf::IndexPath p) { indexPath_ = p; }

    pf::ImageView* barImageView() const { return barImageView_.get(); }
    pf::ImageView* bgImageView() const { return bgImageView_.get(); }
    pf::Label* yymcLabel() const { return yymcLabel_.get(); }

    void layoutSubviews() override;

private:
    pf::IndexPath indexPath_{0, 0};
    std::shared_ptr<pf::ImageView> barImageView_, bgImageView_;
    std::shared_ptr<pf::Label> BGBHLabel_, nameLabel_, sexLabel_, ZJSHLabel_, yymcLabel_;
};
