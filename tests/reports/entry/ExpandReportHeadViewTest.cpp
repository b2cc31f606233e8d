/*
 * Exercises the header form of the report entry on its own, placed on a bare screen instead of the
 * real one. show() builds the form for a mode and waits out the picker delay; tests then set
 * values from code, type into the institution field or pick from the lists, and compare the stored
 * value, the displayed text and the changed mark. These three can differ, since values set from
 * code and typed text leave the mark alone while a pick or a confirmed date sets it.
 */
#include "reports/entry/ExpandReportHeadView.h"

#include "drivers/LayoutCheck.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;
using namespace entrytest;

namespace {

class ExpandReportHeadViewTest : public EntryTest {
protected:
    // The form is added after the screen is shown and needs an explicit frame, because nothing
    // else lays it out here. The delay has to pass before its pickers are used.
    std::shared_ptr<ExpandReportHeadView> show(const std::string& mode) {
        auto screen = std::make_shared<pf::ViewController>();
        auto form = ExpandReportHeadView::initWithName(mode);
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        form->setFrame(pf::Rect(0, 64, 320, ExpandReportHeadView::kHeight));
        screen->view()->addSubview(form);
        advance(ExpandReportHeadView::kPickerDelay);
        drain();
        return form;
    }
};

TEST_F(ExpandReportHeadViewTest, TheModeFixesTheKindsOffered) {
    struct Case {
        const char* mode;
        std::vector<std::string> kinds;
    } cases[] = {{"录入", {"体检报告", "化验单"}},
                 {"拍照", {"体检报告", "门诊处方", "电子病历", "基因报告", "化验单", "其他"}},
                 {"其他", {}}};
    // The kinds are settled at creation, so no screen is needed. 其他 as a mode offers none,
    // although it is also a kind in the 拍照 list.
    for (const auto& c : cases) EXPECT_EQ(ExpandReportHeadView::initWithName(c.mode)->typeArr(), c.kinds) << c.mode;
}

TEST_F(ExpandReportHeadViewTest, OnlyAChoiceOrAConfirmedDateMarksTheFormChanged) {
    auto form = show("录入");
    form->setPerson(holder);
    form->setPhysicalDate(pf::Date::now());
    form->setInsitution(std::string("杭州市第一人民医院"));
    form->setType(std::string("化验单"));
    // Neither an empty text nor nullopt from code erases the institution, so a source without one
    // cannot wipe the value already there.
    form->setInsitution(std::string(""));
    form->setInsitution(std::nullopt);
    EXPECT_EQ(form->insitution(), "杭州市第一人民医院");
    EXPECT_EQ(form->instutationText(), "杭州市第一人民医院");
    // Typing an institution changes nothing of the mark.
    ASSERT_TRUE(tap(*form->instutationField()));
    deleteBackward(*form->instutationField(), 0, true);
    ASSERT_TRUE(type(*form->instutationField(), "社区医院"));
    pressReturn(*form->instutationField());
    EXPECT_EQ(form->insitution(), "社区医院");
    // Checked before the date is touched, so it covers the setters and the typing together.
    EXPECT_FALSE(form->isChanged());
    // The date wheel's Done marks it.
    ASSERT_TRUE(tap(*dynamic_cast<pf::Button*>(findByTag(*form, ExpandReportHeadView::kDateTag))));
    // The wheel is confirmed without being moved, so it is the confirmation and not a different
    // date that sets the mark.
    drain();
    ASSERT_TRUE(tapText("完成"));
    EXPECT_TRUE(form->isChanged());
}

TEST_F(ExpandReportHeadViewTest, ALongInstitutionIsReadWholeBesideItsArrow) {
    // The value is centred on its row; a long one must neither run under the row's arrow
    // nor be cut.
    auto form = show("录入");
    // Two lengths are tried on the same form, so the layout must also adapt when a longer name
    // replaces a shorter one.
    for (const char* name : {"杭州市西湖区社区卫生服务中心", "浙江大学医学院附属第二医院滨江院区体检中心"}) {
        form->setInsitution(std::string(name));
        window().layoutIfNeeded();
        EXPECT_EQ(form->instutationText(), name);
        // Each finding is reported as a failure of its own, so one run names the whole set of
        // layout problems.
        for (const auto& finding : pf::driver::checkLayout(window()))
            ADD_FAILURE() << pf::driver::describeFinding(finding);
    }
}

TEST_F(ExpandReportHeadViewTest, ErasingTheTypedInstitutionClearsIt) {
    auto form = show("录入");
    form->setInsitution(std::string("杭州市第一人民医院"));
    ASSERT_TRUE(tap(*form->instutationField()));
    EXPECT_EQ(form->instutationField()->text(), "杭州市第一人民医院");
    // Erasing in the field does clear the value, unlike passing an empty text to setInsitution().
    // The stored value becomes nullopt rather than "", and the row falls back to its prompt.
    deleteBackward(*form->instutationField(), 0, true);
    pressReturn(*form->instutationField());
    EXPECT_EQ(form->insitution(), std::nullopt);
    EXPECT_EQ(form->instutationText(), "点击输入");
}

TEST_F(ExpandReportHeadViewTest, TheInstitutionListOffersTheAccountsNamesAndANewMemberIsListedOnce) {
    // The names are put in place before the form is created and its list opened.
    AdminInfo::sharedManager().setInsitutionArray({"杭州市第一人民医院", "浙江省人民医院"});
    auto form = show("录入");
    ASSERT_TRUE(pick(*form, ExpandReportHeadView::kInstitutionTag, "浙江省人民医院"));
    EXPECT_EQ(form->insitution(), "浙江省人民医院");
    EXPECT_TRUE(form->isChanged());

    // The member service put the saved member first already; the form selects it only.
    auto added = member("王小宝", "2002", "2", 0, 3);
    // A reference to the live array, so members the form appends later show up in it.
    auto& people = AdminInfo::sharedManager().personArray();
    people.insert(people.begin(), added);
    form->addPersonViewSucess(added);
    EXPECT_EQ(form->personText(), "王小宝");
    // Compares pointers, not names: the same object must not be listed a second time.
    EXPECT_EQ(std::count(people.begin(), people.end(), added), 1);
    // A member the service did not list is appended.
    auto other = member("王老先生", "2003", "3", 0, 70);
    // This member is stored but was not put in the array, so the form itself has to add it, at the
    // end.
    form->addPersonViewSucess(other);
    EXPECT_EQ(people.back(), other);
}

}  // namespace
