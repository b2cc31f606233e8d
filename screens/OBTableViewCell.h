#pragma once
// The base table cell of the list screens: it carries a model, reports taps on its
// controls to a delegate, and answers its own height at class level.
//
// Class-level answers are static members that CellModel reads through OBCellClass:
//   viewHeight()              the fixed height (0 here);
//   viewHeightModel(model)    the height for a model; a cell class that declares only
//                             viewHeight gets that height for every model;
//   kReusable                 false for cells that are made afresh for every row (banners).
// A subclass fills itself from the row's data in setCellModel and makes controlEvent the
// action of its buttons.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "screens/OBView.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableViewCell.h"

// The delegate of the cells: one operation, a control of the cell was tapped.
class OBViewDelegates {
public:
    virtual ~OBViewDelegates() = default;
    virtual void OBView_Index_Model(pf::View& view, std::int64_t index, const std::any& model) {
        (void)view, (void)index, (void)model;
    }
};

class OBTableViewCell : public pf::TableViewCell {
public:
    static constexpr bool kReusable = true;
    explicit OBTableViewCell(pf::TableViewCellStyle style = pf::TableViewCellStyle::Default,
                             std::string reuseIdentifier = "");
    std::string className() const override { return "OBTableViewCell"; }

    static double viewHeight() { return 0; }
    static double viewHeightModel(const std::any& model) {
        (void)model;
        return viewHeight();
    }

    // Fills the cell from the row's data; does nothing here.
    virtual void setCellModel(const std::any& model) { (void)model; }
    // A control of the cell fired: View_Index_Model(this cell, its tag, the cell's model).
    void controlEvent(pf::Control& sender);
    // Tells the delegate, when one is set.
    virtual void View_Index_Model(pf::View& view, std::int64_t index, const std::any& model);

    OBViewDelegates* OBdelegate() const { return delegate_.get(); }
    void setOBdelegate(OBViewDelegates* d) { delegate_.set(d); }
    void setOBdelegate(std::weak_ptr<OBViewDelegates> d) { delegate_.set(std::move(d)); }
    const std::any& model() const { return model_; }
    void setModel(std::any model) { model_ = std::move(model); }

private:
    pf::DelegateRef<OBViewDelegates> delegate_;
    std::any model_;
};
