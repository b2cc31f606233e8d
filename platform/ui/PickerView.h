#pragma once
// Wheels of rows in one or more components, filled by a data source and reported to a
// delegate. selectRow from code does not call the delegate; a person spinning a wheel
// (spinToRow) does. A row shows the delegate's view for it when it gives one, else its
// title. Components take the delegate's widths (centred side by side, 5 points apart)
// or share the width evenly; rows take the delegate's height or 32 points.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

class PickerView;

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
    // The view showing a row now (rows within two of the selected one), or null.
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
    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<int> selected_;
    bool showsSelectionIndicator_ = false;
    // (component, row) -> the view the delegate gave for it.
    std::map<std::pair<int, int>, std::shared_ptr<View>> rowViews_;
    bool refreshing_ = false;
};

}  // namespace pf
