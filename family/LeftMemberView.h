#pragma once
// A member panel a screen lays over itself to switch between the family members of the
// account: a dimmed backdrop over the whole view and, on its left half, the members with
// their report counts (the selected one marked), with "添加成员" and "修改" at the foot. The
// panel does nothing itself: every choice goes to its owner through changeMemberDelegate.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class changeMemberDelegate {
public:
    virtual ~changeMemberDelegate() = default;
    // A member row was chosen.
    virtual void selectMemberWithRow(long row) { (void)row; }
    // "添加成员" was tapped.
    virtual void addPerson() {}
    // "修改" was tapped.
    virtual void editPerson() {}
    // The backdrop was tapped: the owner hides or removes the panel.
    virtual void hiddenSelf() {}
};

class LeftMemberView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    // Names in the owner's order (row 0 the account holder) and the report counts aligned
    // with them; a name without a count shows an empty badge.
    LeftMemberView(std::vector<std::string> dataSource, std::vector<std::string> countArr);
    std::string className() const override { return "LeftMemberView"; }

    // Replaces both lists and reloads; the selected row stays.
    void reloadData(std::vector<std::string> dataSource, std::vector<std::string> countArr);
    void addPerson();
    void editPerson();
    void selfHidden();

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    const std::vector<std::string>& countArr() const { return countArr_; }
    long oldIndexPathRow() const { return oldIndexPathRow_; }
    void setOldIndexPathRow(long row) { oldIndexPathRow_ = row; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<pf::Button>& modifyButton() const { return modifyButton_; }
    changeMemberDelegate* delegate() const { return delegate_; }
    void setDelegate(changeMemberDelegate* delegate) { delegate_ = delegate; }

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 55; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Button> footButton(const std::string& imageName, const std::string& title);
    void applyLook(pf::TableViewCell& cell, bool selected);
    std::vector<std::string> dataSource_;
    std::vector<std::string> countArr_;
    long oldIndexPathRow_ = 0;
    changeMemberDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::View> backdrop_;
    std::shared_ptr<pf::View> sidePanel_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Button> addButton_;
    std::shared_ptr<pf::Button> modifyButton_;
};
