#pragma once
// What the member panel (LeftMemberView) tells its owner: a member chosen, "添加成员",
// "修改", or the panel to close.
#include <cstdint>

class changeMemberDelegate {
public:
    virtual ~changeMemberDelegate() = default;
    // A member row was chosen.
    virtual void selectMemberWithRow(std::int64_t row) { (void)row; }
    // "添加成员" was tapped.
    virtual void addPerson() {}
    // "修改" was tapped.
    virtual void editPerson() {}
    // The backdrop was tapped: the owner hides or removes the panel.
    virtual void hiddenSelf() {}
};
