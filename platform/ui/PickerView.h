#pragma once
// Wheels of rows in one or more components, filled by a data source and reported to a
// delegate. selectRow from code does not call the delegate; a person turning a wheel
// does: a finger drags the wheel under it row by row, and on lifting the wheel runs on
// with the finger's speed and comes to rest on the nearest row, which is then selected
// (spinToRow does the same at once). Each wheel shows its selected row in the middle
// band and the rows around it above and below. A row shows the delegate's view for it
// when it gives one, else its title. Components take the delegate's widths (centred side
// by side, 5 points apart) or share the width evenly; rows take the delegate's height
// or 32 points.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

class PickerView;
class PanGestureRecognizer;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView&) { return 1; }
    virtual int numberOfRowsInComponent(PickerView&, int component) { (void)component; return 0; }
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView&, int row, int component) {
        (void)row, (void)component;
        return std::nullopt;
    }
    virtual void didSelectRow(PickerView&, int row, int component) { (void)row, (void)component; }
    virtual double widthForComponent(PickerView&, int component) { (void)component; return 0; }
    virtual double rowHeightForComponent(PickerView&, int component) { (void)component; return 0; }
    // A view for the row, sized to the component's width and the row height; reusing is
    // the view given earlier for a row that has scrolled away (or null).
    virtual std::shared_ptr<View> viewForRow(PickerView&, int row, int component, std::shared_ptr<View> reusing) {
        (void)row, (void)component, (void)reusing;
        return nullptr;
    }
};

class PickerView : public View {
public:
    PickerView();
    explicit PickerView(Rect frame);
    std::string className() const override { return "PickerView"; }
    std::vector<std::string> displayedTexts() const override;

    PickerViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(PickerViewDataSource* d) { dataSource_ = d; reloadAllComponents(); }
    PickerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PickerViewDelegate* d) { delegate_ = d; refreshRowViews(); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsSelectionIndicator_ = s; }

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    // Re-reads the counts; selections beyond the new row counts move to the last row.
    void reloadAllComponents();
    void reloadComponent(int component);
    // Out-of-range rows or components are ignored.
    void selectRow(int row, int component, bool animated = false);
    // -1 when the component has no rows.
    int selectedRowInComponent(int component) const;
    // A person turns a wheel to a row: selects it and tells the delegate.
    void spinToRow(int row, int component);
    std::optional<std::string> titleForRow(int row, int component) const;
    // What a row shows: its title, else the texts of the delegate's view for it.
    std::string textForRow(int row, int component) const;
    // The row showing exactly this text, or -1.
    int rowWithText(const std::string& text, int component) const;
    // The component under a point of the picker, or -1.
    int componentAtPoint(Point p) const;
    // The row in the middle of a wheel now, with a fraction while a finger drags it.
    double wheelPosition(int component) const;
    // The view showing a row now (a row any of which lies inside the picker's height), or null.
    std::shared_ptr<View> viewForRow(int row, int component) const;
    // Where the delegate's widths and heights put a component and its selected row.
    double rowHeightForComponent(int component) const;
    Rect rectForComponent(int component) const;

    Size sizeThatFits(Size size) const override { return Size{size.width > 0 ? size.width : 320, 216}; }

protected:
    void drawContent(GraphicsContext& ctx) override;
    void layoutSubviews() override;

private:
    // Asks the delegate for the views of the rows in sight and places them as subviews.
    void refreshRowViews();
    // How many rows from the middle one a row may be and still be in sight.
    double rowsInSight(int component) const;
    // Calls visit(component, row, the row's distance from its wheel's middle, the component's
    // rect, its row height) for each row in sight of each wheel with a selection.
    template <class Visit>
    void forEachRowInSight(Visit visit) const;
    void panned(PanGestureRecognizer& pan);
    // The wheel comes to rest on a row; the delegate hears of a new one.
    void settle(int component, int row);
    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<int> selected_;
    // The row in the middle of each wheel (fractional while dragged).
    std::vector<double> position_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    int dragged_ = -1;
    double dragStart_ = 0;
    bool showsSelectionIndicator_ = false;
    // (component, row) -> the view the delegate gave for it.
    std::map<std::pair<int, int>, std::shared_ptr<View>> rowViews_;
    bool refreshing_ = false;
};

}  // namespace pf
