#pragma once
// Wheels of rows in one or more components, filled by a data source and reported to a
// delegate. selectRow from code does not call the delegate; a person spinning a wheel
// (spinToRow) does.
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
    void setDelegate(PickerViewDelegate* d) { delegate_ = d; setNeedsDisplay(); }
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

    Size sizeThatFits(Size size) const override { return Size{size.width > 0 ? size.width : 320, 216}; }

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<int> selected_;
    bool showsSelectionIndicator_ = false;
};

}  // namespace pf
