#pragma once
// Tables of exam-item rows. ExpandItemView is the plain table: in lab mode one read-only
// section of a hospital lab sheet's items, in category mode typed-in items grouped by
// category (every category as a section, or only the category at `num`), readable or
// editable, keeping the entered values by item number. ExpandReportItemView puts a
// coloured title bar over it: the lab sheet's name, or in the department-category version
// a category chooser.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "records/SendDataToController.h"
#include "screens/SingleExcelView.h"

// Told the category name of each section header built.
class ChangeCategoryDelegate {
public:
    virtual ~ChangeCategoryDelegate() = default;
    virtual void changeCategoryView(const std::string& name) { (void)name; }
};

class ExpandItemView : public pf::View,
                       public pf::TableViewDataSource,
                       public pf::TableViewDelegate,
                       public recordInputDataDelegate,
                       public clickItemToBaikeDelegate {
public:
    static constexpr const char* kLabHeader = "化验项目";
    static pf::Color oddRowColor() { return pf::Color::rgb(238, 239, 243); }

    explicit ExpandItemView(pf::Rect frame = pf::Rect());
    std::string className() const override { return "ExpandItemView"; }

    // Lab mode: one section of the lab items, read only.
    void createItemViewFromHospitalWithDict(std::vector<LabSheetItem> items);
    // Category mode: the categories with their items; readOrEdit true reads, false edits;
    // isEditing true shows only the category at `num`. The stored values of oldDataSource
    // are taken into inputDataDict first.
    void createTotalViewWithArray(std::vector<EntryCategory> categories, bool readOrEdit, bool isEditing);
    // Copies every stored item of oldDataSource into inputDataDict under its XMBH.
    void saveOldData();
    void closeKeyboard();

    const std::vector<EntryCategory>& tableViewData() const { return tableViewData_; }
    bool fromTestOrTxt() const { return fromTestOrTxt_; }
    bool readOrEdit() const { return readOrEdit_; }
    bool isEditing() const { return isEditing_; }
    int num() const { return num_; }
    void setNum(int n) { num_ = n; }
    const EnteredItems& oldDataSource() const { return oldDataSource_; }
    void setOldDataSource(EnteredItems d) { oldDataSource_ = std::move(d); }
    const EnteredItems& inputDataDict() const { return inputDataDict_; }
    bool isChanged() const { return isChanged_; }
    SendDataToController* delegate() const { return delegate_; }
    void setDelegate(SendDataToController* d) { delegate_ = d; }
    ChangeCategoryDelegate* changeDelegate() const { return changeDelegate_; }
    void setChangeDelegate(ChangeCategoryDelegate* d) { changeDelegate_ = d; }
    pf::TableView* tableView() const { return tableView_.get(); }

    void recordDataWithIdentify(const EntryItem& identify, const std::optional<std::string>& value) override;
    void clickItemGetItemText(const std::string& name) override;

    int numberOfSections(pf::TableView&) override;
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return SingleExcelView::kRowHeight; }
    double heightForHeader(pf::TableView&, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;

private:
    void buildTable();
    // The category shown as `section`, or none.
    const EntryCategory* categoryAt(int section) const;
    const std::vector<EntryItem>* itemsOf(int section) const;

    std::vector<EntryCategory> tableViewData_;
    std::vector<LabSheetItem> labItems_;
    bool fromTestOrTxt_ = false, readOrEdit_ = false, isEditing_ = false, isChanged_ = false;
    int num_ = 0;
    EnteredItems oldDataSource_, inputDataDict_;
    SendDataToController* delegate_ = nullptr;
    ChangeCategoryDelegate* changeDelegate_ = nullptr;
    std::shared_ptr<pf::TableView> tableView_;
};

class ExpandReportItemView : public pf::View, public ChangeCategoryDelegate {
public:
    static constexpr double kLabBarHeight = 40, kCategoryBarHeight = 35;
    static constexpr double kChooserTop = 40, kChooserRow = 40, kChipWidth = 82, kChipHeight = 28;
    static constexpr int kChipTag = 100;
    static constexpr double kButtonDelay = 0.2;

    explicit ExpandReportItemView(pf::Rect frame = pf::Rect());
    std::string className() const override { return "ExpandReportItemView"; }

    // The lab sheet: the name (set first) in the title bar over the lab items.
    const std::string& chemicalName() const { return chemicalName_; }
    void setChemicalName(std::string name) { chemicalName_ = std::move(name); }
    void createViewForChemicalReportFromHospital(std::vector<LabSheetItem> items);

    // The department-category version: categories in a chooser over the items of itemArray
    // grouped by category. Set itemArray, readOrEdit, isEditing and oldDataSource first.
    void createViewWithCategoryArray(std::vector<EntryCategory> categories);
    // For each category in order a copy holding the items of its FLBH (none for a category
    // without one), in item order.
    static std::vector<EntryCategory> sortData(const std::vector<EntryCategory>& categories,
                                               const std::vector<EntryItem>& items);
    void chooseCategory();
    void clickCategory(int tag);
    void changeButton(int tag);
    void changeCategoryView(const std::string& name) override;
    void closeKeyBoard();

    const std::vector<EntryCategory>& categoryArray() const { return categoryArray_; }
    const std::vector<EntryItem>& itemArray() const { return itemArray_; }
    void setItemArray(std::vector<EntryItem> a) { itemArray_ = std::move(a); }
    const std::vector<EntryCategory>& allDataArray() const { return allDataArray_; }
    bool readOrEdit() const { return readOrEdit_; }
    void setReadOrEdit(bool b) { readOrEdit_ = b; }
    bool isEditing() const { return isEditing_; }
    void setIsEditing(bool b) { isEditing_ = b; }
    const EnteredItems& oldDataSource() const { return oldDataSource_; }
    void setOldDataSource(EnteredItems d) { oldDataSource_ = std::move(d); }

    pf::View* topView() const { return topView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    ExpandItemView* itemView() const { return itemView_.get(); }
    pf::Button* categoryButton() const { return categoryButton_.get(); }
    pf::View* chooseCategoryView() const { return chooseCategoryView_.get(); }

private:
    std::shared_ptr<pf::View> makeBar(double height);

    std::string chemicalName_;
    std::vector<EntryCategory> categoryArray_, allDataArray_;
    std::vector<EntryItem> itemArray_;
    bool readOrEdit_ = true, isEditing_ = false;
    EnteredItems oldDataSource_;
    std::shared_ptr<pf::View> topView_, chooseCategoryView_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<ExpandItemView> itemView_;
    std::shared_ptr<pf::Button> categoryButton_;
    pf::WeakHandles delays_{this};
};
