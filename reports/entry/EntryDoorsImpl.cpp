/*
 * Implements the entry doors by building the matching screen, giving it its data and pushing it
 * with animation on the caller's navigation controller. Typing a new report and editing a stored
 * one use the same screen class, and what is set on it before the push tells the two apart.
 * installDoors registers the one shared object, and nothing here keeps hold of a pushed screen.
 */
#include "reports/entry/EntryDoorsImpl.h"

#include "platform/ui/NavigationController.h"
#include "reports/entry/ExpandTxtReportViewController.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "reports/entry/VKNTxtReportViewController.h"

namespace entry_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openTypedEntry(pf::NavigationController& nav, std::shared_ptr<PersonInfo> member) override {
        auto entry = std::make_shared<ExpandTxtReportViewController>();
        // With no member given the setter is not called at all, so the screen keeps whatever
        // person it starts with.
        if (member) entry->setPerson(std::move(member));
        nav.pushViewController(entry, true);
    }

    void openReportEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, EnteredItems savedItems) override {
        auto editor = std::make_shared<ExpandTxtReportViewController>();
        editor->setOldReportInfo(std::move(report));
        editor->setOldDataSource(std::move(savedItems));
        nav.pushViewController(editor, true);
    }

    void openFixedItemReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const std::string& kind) override {
        auto page = VKNTxtReportViewController::initWithReport(std::move(report));
        page->setType(kind);
        nav.pushViewController(page, true);
    }

    void openPhotoEditor(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> blank) override {
        // The editor is created without a report, and the blank one is handed over through
        // setOldReportInfo before the push.
        auto editor = VKNImgEditReportViewController::initWithReport(nullptr);
        editor->setOldReportInfo(std::move(blank));
        nav.pushViewController(editor, true);
    }

    void openPhotoReport(pf::NavigationController& nav, std::shared_ptr<PersonPhysicalReportInfo> report, const std::string& kind) override {
        auto page = VKNImgReportViewController::initWithReport(std::move(report));
        page->setType(kind);
        nav.pushViewController(page, true);
    }
};

}  // namespace

Doors& implementation() {
    // A function-local static is built on first use and keeps its address until the program ends,
    // so the reference given to install stays valid.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace entry_doors
