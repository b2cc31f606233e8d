#pragma once
// Replaces a text field's keyboard with a white panel: an optional view of the owner's,
// a list of texts from a data source and a cancel row, under a dimmed screen. A tapped
// row closes the panel and is reported; cancel or a tap on the dimmed area only close it.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

class VKNListSelectUitl;

class VKNListSelectUitlDataSource {
public:
    virtual ~VKNListSelectUitlDataSource() = default;
    virtual long numberOfRowInListUitl(VKNListSelectUitl& chooser) = 0;
    virtual std::string listUitl_textForRow(VKNListSelectUitl& chooser, long row) = 0;
};

class VKNListSelectUitlDelegate {
public:
    virtual ~VKNListSelectUitlDelegate() = default;
    virtual void listUitl_SelectDidForRow(VKNListSelectUitl&, long) {}
};

class VKNListSelectUitl : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr double kRowHeight = 45;
    VKNListSelectUitl();
    ~VKNListSelectUitl() override;

    // Attaches to the field and lays the panel out for the current rows (again after the
    // list changed).
    void showInTextView(std::shared_ptr<pf::TextField> field);
    void layoutView();
    void cancelbuttonClik();
    void closeTheKeyBoard();

    std::shared_ptr<pf::TextField> textField() const { return textField_; }
    VKNListSelectUitlDataSource* dataSource() const { return dataSource_; }
    void setDataSource(VKNListSelectUitlDataSource* d) { dataSource_ = d; }
    VKNListSelectUitlDelegate* delegate() const { return delegate_; }
    void setDelegate(VKNListSelectUitlDelegate* d) { delegate_ = d; }
    std::shared_ptr<pf::View> topView() const { return topView_; }
    void setTopView(std::shared_ptr<pf::View> v) { topView_ = std::move(v); }
    std::shared_ptr<pf::View> customView() const { return customView_; }
    std::shared_ptr<pf::View> lineView() const { return lineView_; }
    std::shared_ptr<pf::Button> cancelBtn() const { return cancelBtn_; }
    std::shared_ptr<pf::TableView> tableView() const { return tableView_; }
    std::shared_ptr<pf::View> halfView() const { return halfView_; }

    // The list as the table sees it.
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

private:
    std::shared_ptr<pf::TextField> textField_;
    VKNListSelectUitlDataSource* dataSource_ = nullptr;
    VKNListSelectUitlDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::View> topView_, customView_, lineView_, halfView_;
    std::shared_ptr<pf::Button> cancelBtn_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
