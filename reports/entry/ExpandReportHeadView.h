#pragma once
// The header form of a typed-in or photographed report: four 40-point rows for the member
// (姓名), the report kind (类型), the exam date (检查时间) and the institution (检查机构).
// Member, kind and institution are picked from lists and the date from a date wheel, each
// in place of the keyboard (attached 0.3 seconds after the form is made); the institution
// may also be typed. The member list offers "新建联系人", which opens the new-member form.
//
// The form only holds and shows values: its owner fills it through the setters, ends
// editing before it reads the values back, and checks them itself. `isChanged` becomes
// true once the member picks from a list or confirms a date, never through the setters.
// The mode text fixes the kinds offered: "录入" the two of a typed-in report, "拍照" the
// six of a photographed one, any other text none.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doors/FamilyDoors.h"
#include "foundation/ui/VKNDateSelectUitl.h"
#include "foundation/ui/VKNListSelectUitl.h"
#include "platform/core/Date.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class ExpandAddInfoView;

class ExpandReportHeadView : public pf::View,
                             public pf::TextFieldDelegate,
                             public VKNDateSelectUitlDelegate,
                             public VKNListSelectUitlDataSource,
                             public VKNListSelectUitlDelegate,
                             public VKNAddPersonViewDelegate {
public:
    static constexpr double kHeight = 160;
    static constexpr const char* kPlaceholder = "点击输入";
    enum Tag { kPersonTag = 200, kDateTag = 201, kInstitutionTag = 202, kTypeTag = 203, kNewMemberTag = 210 };
    // How long after building the pickers are attached.
    static constexpr double kPickerDelay = 0.3;

    // The form for one mode ("录入", "拍照").
    static std::shared_ptr<ExpandReportHeadView> initWithName(const std::string& mode);
    ExpandReportHeadView() = default;
    std::string className() const override { return "ExpandReportHeadView"; }

    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    void setPerson(std::shared_ptr<PersonInfo> person);
    const std::optional<pf::Date>& physicalDate() const { return physicalDate_; }
    void setPhysicalDate(std::optional<pf::Date> date);
    const std::optional<std::string>& insitution() const { return insitution_; }
    // Nothing or the empty text leaves the institution as it is.
    void setInsitution(const std::optional<std::string>& name);
    const std::optional<std::string>& type() const { return type_; }
    void setType(std::optional<std::string> kind);
    bool isChanged() const { return isChanged_; }
    const std::vector<std::string>& typeArr() const { return typeArr_; }

    pf::TextField* personField() const;
    pf::TextField* typeField() const;
    pf::TextField* dateField() const;
    pf::TextField* instutationField() const;
    std::string personText() const;
    std::string typeText() const;
    std::string dateText() const;
    std::string instutationText() const;

    void editButtonClik(int tag);

    long numberOfRowInListUitl(VKNListSelectUitl& chooser) override;
    std::string listUitl_textForRow(VKNListSelectUitl& chooser, long row) override;
    void listUitl_SelectDidForRow(VKNListSelectUitl& chooser, long row) override;
    void dateUitl_selectDate(VKNDateSelectUitl& chooser, pf::Date date) override;
    void addPersonViewSucess(const std::shared_ptr<PersonInfo>& person) override;
    bool textFieldShouldReturn(pf::TextField& field) override;
    void textFieldDidBeginEditing(pf::TextField& field) override;
    void textFieldDidEndEditing(pf::TextField& field) override;

    void layoutSubviews() override;

    // The pieces of the header forms' pickers, shared with VKNEditInfoHeaderView.
    // A list answered by `owner`, with a grey title bar unless the title is empty.
    template <class Owner>
    static std::shared_ptr<VKNListSelectUitl> makeList(Owner* owner, const std::string& title) {
        return makeList(static_cast<VKNListSelectUitlDelegate*>(owner),
                        static_cast<VKNListSelectUitlDataSource*>(owner), title);
    }
    static std::shared_ptr<VKNListSelectUitl> makeList(VKNListSelectUitlDelegate* delegate,
                                                       VKNListSelectUitlDataSource* source,
                                                       const std::string& title);
    // The member list's "新建联系人" bar; its button carries kNewMemberTag.
    static std::shared_ptr<pf::View> newMemberBar(std::function<void(int tag)> tapped);
    // The shared members (members true) or institutions: their count, the row's name.
    static long sharedCount(bool members);
    static std::string sharedText(bool members, long row);
    // Opens the new-member form over the screen showing `from`.
    static void openNewMember(pf::View& from, std::weak_ptr<VKNAddPersonViewDelegate> added);

private:
    void build(const std::string& mode);
    void attachPickers();

    std::shared_ptr<PersonInfo> person_;
    std::optional<pf::Date> physicalDate_;
    std::optional<std::string> insitution_;
    std::optional<std::string> type_;
    bool isChanged_ = false;
    std::vector<std::string> typeArr_;
    std::shared_ptr<ExpandAddInfoView> personRow_, typeRow_, dateRow_, instutationRow_;
    std::shared_ptr<VKNListSelectUitl> personUtil_, typeUtil_, instutiationUtil_;
    std::shared_ptr<VKNDateSelectUitl> dateUtil_;
    pf::WeakHandles handles_{this};
};
