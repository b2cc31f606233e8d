#pragma once
// The side member panel a screen lays over itself to switch between the account's family
// members: a dimmed backdrop, and on the left half the members with their report counts
// and the actions "添加成员" and "修改". It reports every choice to its owner through
// changeMemberDelegate; the owner switches the member, opens the member form or hides
// the panel.
//
// Stand-in until its subsystem is built: it keeps the lists and the selected row it was
// handed and shows a line saying the feature is not built yet; a tap on the backdrop asks
// the owner to hide it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/View.h"

class changeMemberDelegate {
public:
    virtual ~changeMemberDelegate() = default;
    // A member row was chosen (row 0 is the account holder).
    virtual void selectMemberWithRow(std::int64_t row) { (void)row; }
    // "添加成员" was tapped.
    virtual void addPerson() {}
    // "修改" was tapped.
    virtual void editPerson() {}
    // The backdrop was tapped: the owner hides or removes the panel.
    virtual void hiddenSelf() {}
};

class LeftMemberView : public pf::View {
public:
    // Builds the panel over `frame` with the member names and their report counts.
    LeftMemberView(pf::Rect frame, std::vector<std::string> names, std::vector<std::string> counts);
    static std::shared_ptr<LeftMemberView> initWithData(pf::Rect frame, std::vector<std::string> names,
                                                        std::vector<std::string> counts) {
        return std::make_shared<LeftMemberView>(frame, std::move(names), std::move(counts));
    }
    std::string className() const override { return "LeftMemberView"; }

    // Replaces both lists; the selected row stays.
    void reloadData(std::vector<std::string> names, std::vector<std::string> counts);
    // The actions of the add button, the edit button and the backdrop.
    void addPerson();
    void editPerson();
    void selfHidden();

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    void setDataSource(std::vector<std::string> v) { dataSource_ = std::move(v); }
    const std::vector<std::string>& countArr() const { return countArr_; }
    void setCountArr(std::vector<std::string> v) { countArr_ = std::move(v); }
    std::int64_t oldIndexPathRow() const { return oldIndexPathRow_; }
    void setOldIndexPathRow(std::int64_t v) { oldIndexPathRow_ = v; }
    changeMemberDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(changeMemberDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<changeMemberDelegate> d) { delegate_.set(std::move(d)); }

private:
    std::vector<std::string> dataSource_;
    std::vector<std::string> countArr_;
    std::int64_t oldIndexPathRow_ = 0;
    pf::DelegateRef<changeMemberDelegate> delegate_;
};
