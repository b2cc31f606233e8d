/*
 * Builds the state the entry tests start from and the gestures they share. EntryTest::SetUp signs
 * the account in, stores two members and queues templateReply(), so a screen opened afterwards
 * finds its categories and items. Tests then work on the window through row(), enter() and pick(),
 * which report a missing target by null or false, so callers should check the result. The members
 * and the account id are shared by the fixture and the tests, and changing them shifts expected
 * values in several suites.
 */
#pragma once
// The typed-in report entry's tests on the screen-test kit: a signed-in account with its
// holder and a second member, the report stores created, and the operator's entry template.
#include <memory>
#include <string>

#include "doors/FamilyDoors.h"
#include "platform/core/UserDefaults.h"
#include "doors/ArchiveDoors.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "screens/SingleExcelView.h"
#include "tests/support/ScreenTest.h"

namespace entrytest {

inline constexpr const char* kAccount = "HY10086";

// Number and name are placed in the XML as they are, so callers must pass text without markup
// characters.
inline std::string category(const char* number, const char* name) {
    return std::string("<TJ_TJBG_LR_XMFL><FLBH>") + number + "</FLBH><FLMC>" + name + "</FLMC></TJ_TJBG_LR_XMFL>";
}

// Empty strings give empty elements rather than missing ones. Choices are one string divided by |,
// such as "阴性|阳性".
inline std::string item(const char* category, const char* number, const char* name, const char* unit,
                        const char* low, const char* high, const char* kind, const char* choices = "") {
    return std::string("<TJ_TJBG_LR_XMBZ><FLBH>") + category + "</FLBH><XMBH>" + number + "</XMBH><XMMC>" + name +
           "</XMMC><JLDW>" + unit + "</JLDW><CKXX>" + low + "</CKXX><CKSX>" + high + "</CKSX><SJLX>" + kind +
           "</SJLX><SJSZX>" + choices + "</SJSZX></TJ_TJBG_LR_XMBZ>";
}

// Four categories; 一般检查 also holds an item whose name mentions 血脂, and one item
// belongs to no category.
inline std::string templateReply() {
    return pf::test::soapReply(
        "GetReportRecdTemplete",
        pf::test::statusBlock(0, "成功") + "<FLList>" + category("01", "一般检查") + category("02", "血常规") +
            category("03", "尿常规") + category("04", "血脂") + "</FLList><modelList>" +
            item("01", "101", "身高", "cm", "", "", "N") + item("01", "103", "收缩压", "mmHg", "90", "140", "N") +
            item("01", "106", "既往血脂异常史", "", "", "", "C") +
            item("02", "202", "红细胞计数", "10^12/L", "4.3", "5.8", "N") +
            item("02", "205", "血型", "", "", "", "D", "A型|B型|AB型|O型") +
            item("03", "301", "尿蛋白", "", "", "", "S", "阴性|阳性") +
            item("04", "501", "总胆固醇", "mmol/L", "2.86", "5.98", "N") +
            item("09", "901", "无类别项目", "", "", "", "N") + "</modelList>");
}

class EntryTest : public pf::test::ScreenTest {
protected:
    // The order matters: the base fixture comes first, and the account is signed in and the report
    // store created before members are added under that account.
    void SetUp() override {
        ScreenTest::SetUp();
        pf::UserDefaults::standard().setObject(pf::Value("8361,YHNL,IOS,V3.7"), "Rand");
        pf::test::signInAs(pf::Dict{{"HYBH", kAccount}, {"XM", "王芳"}});
        HReportSql3::createHReportSql3DatabaseIfNotExists();
        // The holder has the number 0, the local value that a first save may exchange for the
        // server's; the second member already has a number of her own.
        holder = member("王芳", "0", "0", 1, 40);
        daughter = member("李小雨", "2001", "2", 1, 12);
        // Members stored through member() are not in this list by themselves; the header's member
        // picker needs them here.
        AdminInfo::sharedManager().setPersonArray({holder, daughter});
        op.onSoap("GetReportRecdTemplete", templateReply());
    }

    std::shared_ptr<PersonInfo> member(const char* name, const char* number, const char* relation, int sex, int age) {
        auto p = std::make_shared<PersonInfo>();
        p->setName(std::string(name));
        p->setPersonId(std::string(number));
        p->setPersonGXBH(std::string(relation));
        p->setPersonHYBH(std::string(kAccount));
        p->setSex(sex);
        p->setAge(age);
        // Returns what the manager hands back, so tests should keep this pointer rather than build
        // a second object for the same person.
        return PersonManager::sharedManager().addPerson(p);
    }

    // The exam-item row showing the item name.
    SingleExcelView* row(const std::string& name) {
        window().layoutIfNeeded();  // the rows a person sees
        for (auto* v : pf::test::findAllByClass(window(), "SingleExcelView")) {
            // The cast is unchecked and relies on the search by class name just above.
            auto* r = static_cast<SingleExcelView*>(v);
            // Hidden rows are passed over and the title must match in full; the first match wins,
            // and null means that no visible row has the name.
            if (!r->isHidden() && r->titleLabel()->text() == name) return r;
        }
        return nullptr;
    }

    // Types a value into a row's field and ends the editing with the return key.
    bool enter(const std::string& name, const std::string& value) {
        SingleExcelView* r = row(name);
        if (!r) {
            ADD_FAILURE() << "no row " << name;
            return false;
        }
        pf::TextField& f = *r->inputTextField();
        if (!pf::test::tap(f)) {
            ADD_FAILURE() << "not reached: " << pf::test::describe(f);
            return false;
        }
        // Clears what the field held, so that typing replaces the old value. An empty value skips
        // the typing and therefore erases the entry.
        f.setText("");
        if (!value.empty() && !pf::test::type(f, value)) {
            ADD_FAILURE() << "not typed: " << pf::test::describe(f);
            return false;
        }
        // Return ends the editing; draining afterwards lets the work it sets off finish before the
        // caller looks at the result.
        pf::test::pressReturn(f);
        drain();
        return true;
    }

    // Picks a text from one of the header form's lists, opened by the row's button.
    bool pick(pf::View& form, int tag, const std::string& text) {
        // An unknown tag or a view that is not a button gives null here, and pick() answers false
        // instead of failing the test itself.
        auto* opener = dynamic_cast<pf::Button*>(pf::test::findByTag(form, tag));
        if (!opener || !pf::test::tap(*opener)) return false;
        drain();
        window().layoutIfNeeded();
        // The list is looked for in the keyboard view, not in the form, so it exists only after
        // the opener was tapped and the layout was done.
        auto* keyboard = window().keyboardView();
        auto* list = keyboard ? pf::test::findFirst<pf::TableView>(*keyboard) : nullptr;
        if (!list) return false;
        const auto texts = pf::test::visibleCellTexts(*list);
        // The position among the visible texts is used as the row number in section 0, so the list
        // has to be showing from its first row. A text that is not visible ends in false.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] == text) {
                const bool picked = pf::test::selectRow(*list, {0, int(i)});
                drain();
                return picked;
            }
        }
        return false;
    }

    std::shared_ptr<PersonInfo> holder, daughter;
};

}  // namespace entrytest
