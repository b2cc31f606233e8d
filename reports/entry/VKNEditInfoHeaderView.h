#pragma once
// An editable report header: member, exam date and institution in a white box between two
// section bars (the top one of type 2, the middle one of type 1). Unlike the report header
// form its values are shown in the text fields themselves. Member and institution come from
// the account's lists and the date from a date wheel, each in place of the keyboard (made
// 0.1 seconds after the header); the institution may also be typed. The member list offers
// "新建联系人", whose saved member is selected at once.
#include <memory>
#include <optional>
#include <string>

#include "doors/FamilyDoors.h"
#include "foundation/ui/VKNDateSelectUitl.h"
#include "foundation/ui/VKNListSelectUitl.h"
#include "platform/core/Date.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class VKNEditInfoHeaderView : public pf::View,
                              public pf::TextFieldDelegate,
                              public VKNDateSelectUitlDelegate,
                              public VKNListSelectUitlDataSource,
                              public VKNListSelectUitlDelegate,
                              public VKNAddPersonViewDelegate {
public:
    static constexpr double kHeight = 202;
    static constexpr double kPickerDelay = 0.1;

    // The header at the frame's origin, as wide as the screen and kHeight high.
    static std::shared_ptr<VKNEditInfoHeaderView> initWithFrame(pf::Rect frame, const std::string& topBarTitle,
                                                                const std::string& midBarTitle);
    VKNEditInfoHeaderView() = default;
    std::string className() const override { return "VKNEditInfoHeaderView"; }

    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    // Nothing takes the member selected on the report home, if the account has it.
    void setPerson(std::shared_ptr<PersonInfo> person);
    const std::optional<pf::Date>& physicalDate() const { return physicalDate_; }
    // Nothing takes the present moment.
    void setPhysicalDate(std::optional<pf::Date> date);
    const std::optional<std::string>& insitution() const { return insitution_; }
    void setInsitution(std::optional<std::string> name);

    pf::TextField* personField() const { return personField_.get(); }
    pf::TextField* dateField() const { return dateField_.get(); }
    pf::TextField* instutationField() const { return instutationField_.get(); }

    void editButtonClik(int tag);

    long numberOfRowInListUitl(VKNListSelectUitl& chooser) override;
    std::string listUitl_textForRow(VKNListSelectUitl& chooser, long row) override;
    void listUitl_SelectDidForRow(VKNListSelectUitl& chooser, long row) override;
    void dateUitl_selectDate(VKNDateSelectUitl& chooser, pf::Date date) override;
    void addPersonViewSucess(const std::shared_ptr<PersonInfo>& person) override;
    bool textFieldShouldReturn(pf::TextField& field) override;
    void textFieldDidEndEditing(pf::TextField& field) override;

private:
    void build(const std::string& topBarTitle, const std::string& midBarTitle);
    void attachPickers();

    std::shared_ptr<PersonInfo> person_;
    std::optional<pf::Date> physicalDate_;
    std::optional<std::string> insitution_;
    std::shared_ptr<pf::TextField> personField_, dateField_, instutationField_;
    std::shared_ptr<VKNListSelectUitl> personUtil_, instutiationUtil_;
    std::shared_ptr<VKNDateSelectUitl> dateUtil_;
    pf::WeakHandles handles_{this};
};
