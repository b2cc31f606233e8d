#pragma once
// "录报告": typing a physical-exam report or lab sheet in, item by item, from the entry
// template the server supplies. For a new report the opener sets person (the member chosen
// on the report home); for editing a typed-in report it sets oldReportInfo and
// oldDataSource (the report's saved items that have a result, by item number text, each
// with its JGZ and FLMC), which count as entered from the start, so that a save sends
// them again unless the member clears them.
//
// What the member sees: under the bar a white card with a search field ("搜索") and one chip
// per category in rows of three. A tap on a chip (or a search that finds a category by its
// name, else by one of its items' names) shows that category's items as exam-item rows,
// titled by the category, above "填写更多" (back to the chips) and "下一步" (on to the
// details screen with every entered value). A chip whose category got values while it was
// open turns red. Back from the items returns to the chips; back from the chips asks
// "要保存填写的内容吗" when values were entered ("继续退出" leaves, "保存" goes on as
// "下一步"). A tap on an item's name opens its interpretation.
//
// The template is fetched each time the screen loads (with the busy indicator); a network
// failure shows the network-failure text, a refusal of the sign-in the server's message.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doors/FamilyDoors.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "doors/ArchiveDoors.h"
#include "records/ReportTemplate.h"
#include "screens/SingleCaseJudgeKeyOpen.h"
#include "screens/SingleExcelView.h"
#include "screens/CategoryNameView.h"
#include "screens/QRBCustomNavigationViewController.h"

class ExpandTxtReportViewController : public QRBCustomNavigationViewController,
                                      public pf::TableViewDataSource,
                                      public pf::TableViewDelegate,
                                      public pf::TextFieldDelegate,
                                      public recordInputDataDelegate,
                                      public clickItemToBaikeDelegate {
public:
    static constexpr const char* kTitle = "录报告";
    static constexpr int kChipTag = 160;
    static constexpr double kTableLift = 246;

    ExpandTxtReportViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    ~ExpandTxtReportViewController() override;
    std::string className() const override { return "ExpandTxtReportViewController"; }

    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    void setPerson(std::shared_ptr<PersonInfo> v) { person_ = std::move(v); }
    const std::shared_ptr<PersonPhysicalReportInfo>& oldReportInfo() const { return oldReportInfo_; }
    void setOldReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { oldReportInfo_ = std::move(v); }
    const std::optional<EnteredItems>& oldDataSource() const { return oldDataSource_; }
    void setOldDataSource(std::optional<EnteredItems> v) { oldDataSource_ = std::move(v); }

    const EnteredItems& inputDataDict() const { return inputDataDict_; }
    long singleChanged() const { return singleChanged_; }
    std::size_t chooseNum() const { return chooseNum_; }
    const ReportTemplate& reportTemplate() const { return template_; }
    pf::View* chooseCategoryView() const { return chooseCategoryView_.get(); }
    pf::TextField* searchField() const { return searchField_.get(); }
    pf::TableView* tableView() const { return tableView_.get(); }
    CategoryNameView* chip(std::size_t i) const;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftBarButtonClick(pf::Button& button) override;

    // The rows' reports.
    void recordDataWithIdentify(const EntryItem& identify, const std::optional<std::string>& value) override;
    void clickItemGetItemText(const std::string& name) override;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return SingleExcelView::kRowHeight; }
    double heightForHeader(pf::TableView&, int) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    bool textFieldShouldReturn(pf::TextField& field) override;

private:
    void buildViews() override;
    void getDataSource();
    void createCategoryViewWithCategoryList();
    void showCategory(std::size_t index);
    void clickCategory(std::size_t index);
    void enteringMore();
    void enterNext();
    void searchKeyWord();
    void keyboardFlagChanged(bool open);
    void layoutTable();

    std::shared_ptr<PersonInfo> person_;
    std::shared_ptr<PersonPhysicalReportInfo> oldReportInfo_;
    std::optional<EnteredItems> oldDataSource_;
    ReportTemplate template_;
    EnteredItems inputDataDict_;
    std::size_t chooseNum_ = 0;
    long singleChanged_ = 0;
    CategoryNameView* oldCateogryView_ = nullptr;
    bool keyboardUp_ = false;
    bool keyboardManagerWas_ = true, keyboardToolbarWas_ = true;
    std::optional<SingleCaseJudgeKeyOpen::Token> flagToken_;
    std::shared_ptr<pf::View> chooseCategoryView_;
    std::vector<std::shared_ptr<CategoryNameView>> chips_;
    std::shared_ptr<pf::TextField> searchField_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::View> bottomView_;
    pf::WeakHandles handles_{this};
};
