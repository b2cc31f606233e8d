#pragma once
// A member panel a screen lays over itself to switch between the family members of the
// account: a dimmed backdrop over the whole view and, on its left half, the members with
// their report counts (the selected one marked), with "添加成员" and "修改" at the foot. The
// panel does nothing itself: every choice goes to its owner through changeMemberDelegate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/ChangeMemberDelegate.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class LeftMemberView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    // Names in the owner's order (row 0 the account holder) and the report counts aligned
    // with them; a name without a count shows an empty badge. The panel fills `frame`.
    LeftMemberView(pf::Rect frame, std::vector<std::string> dataSource, std::vector<std::string> countArr);
    static std::shared_ptr<LeftMemberView> initWithData(pf::Rect frame, std::vector<std::string> names,
                                                        std::vector<std::string> counts) {
        return std::make_shared<LeftMemberView>(frame, std::move(names), std::move(counts));
    }
    std::string className() const override { return "LeftMemberView"; }

    // Replaces both lists and reloads; the selected row stays.
    void reloadData(std::vector<std::string> dataSource, std::vector<std::string> countArr);
    void addPerson();
    void editPerson();
    void selfHidden();

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    void setDataSource(std::vector<std::string> v) { dataSource_ = std::move(v); }
    const std::vector<std::string>& countArr() const { return countArr_; }
    void setCountArr(std::vector<std::string> v) { countArr_ = std::move(v); }
    std::int64_t oldIndexPathRow() const { return oldIndexPathRow_; }
    void setOldIndexPathRow(std::int64_t row) { oldIndexPathRow_ = row; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<pf::Button>& modifyButton() const { return modifyButton_; }
    changeMemberDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(changeMemberDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<changeMemberDelegate> d) { delegate_.set(std::move(d)); }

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
    std::int64_t oldIndexPathRow_ = 0;
    pf::DelegateRef<changeMemberDelegate> delegate_;
    std::shared_ptr<pf::View> backdrop_;
    std::shared_ptr<pf::View> sidePanel_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Button> addButton_;
    std::shared_ptr<pf::Button> modifyButton_;
};
