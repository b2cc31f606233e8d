#pragma once
// The repeat-day chooser laid over the clock editor's whole screen: on a dimmed veil, the
// blue title "重复周期设置", the seven weekdays from 星期一 to 星期日 with a check mark at
// each marked day, and the buttons "全选" and "确定". A tap on a day flips its mark; "全选"
// marks all seven; "确定" tells the owner (clickCancelButton), who reads the names and the
// marks and hides the chooser. A tap on the veil hides it and tells nobody; the marks stay
// for the next showing either way.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"

namespace pf {
class Button;
class Label;
}  // namespace pf

// The owner of a repeat-day chooser: told when the member confirms the marked days.
class ChooseDayCancelDelegate {
public:
    virtual ~ChooseDayCancelDelegate() = default;
    virtual void clickCancelButton() {}
};

class MyHealthPlanChooseDaysView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr const char* kCellId = "ChooseDayID";
    static constexpr double kRowHeight = 40;

    MyHealthPlanChooseDaysView();
    std::string className() const override { return "MyHealthPlanChooseDaysView"; }

    // The day names, Monday first.
    static const std::vector<std::string>& weekNames();

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    void setDataSource(std::vector<std::string> d) { dataSource_ = std::move(d); }
    const std::vector<bool>& isSelectArr() const { return isSelectArr_; }
    void setIsSelectArr(std::vector<bool> s) { isSelectArr_ = std::move(s); }
    const std::shared_ptr<pf::TableView>& weekTableView() const { return weekTableView_; }
    ChooseDayCancelDelegate* delegate() const { return delegate_; }
    void setDelegate(ChooseDayCancelDelegate* d) { delegate_ = d; }

    // Marks the days a repeat text names (pieces between "、", compared exactly); every
    // other day unmarked. "每天" names no day: the owner spells the seven days out first.
    void loadOldDataWithOldStr(const std::string& text);
    void allSelect();
    void confirm();
    void hideSelf();

    // ---- the list ----
    int numberOfRows(pf::TableView&, int) override { return int(dataSource_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;

protected:
    void layoutSubviews() override;

private:
    std::vector<std::string> dataSource_;
    std::vector<bool> isSelectArr_;
    std::shared_ptr<pf::View> veil_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::TableView> weekTableView_;
    std::shared_ptr<pf::Button> allSelectButton_, confirmButton_;
    ChooseDayCancelDelegate* delegate_ = nullptr;
};
