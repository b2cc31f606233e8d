/*
 * Fills the two tabs of BaiKeTwoTabBrowser from two separate loads and answers the base class's
 * questions about rows, names and taps. supportData() starts both loads; the categories land in
 * dataFl_, the medicines in medicines_ with their letter groups in dataSections_. Entries are
 * passed around as positions in medicines_, so the groups must be rebuilt whenever that vector is
 * replaced. Taps in both tabs end in openList().
 */
#include "encyclopedia/browse/YPBKViewController.h"

#include "encyclopedia/browse/BaiKeSearchViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "platform/ui/NavigationController.h"

namespace {
// Passed as functions to PinyinSections: JP is what the entries are grouped by, YPXXMC the text
// that a search looks through.
const std::optional<std::string>& medicineJP(const YPBKItemModel& m) { return m.JP; }
const std::optional<std::string>& medicineName(const YPBKItemModel& m) { return m.YPXXMC; }
}  // namespace

YPBKViewController::YPBKViewController()
    : BaiKeTwoTabBrowser(Look{.title = "药品百科",
                              .firstTab = "分类找药",
                              .secondTab = "索引找药",
                              .background = pf::Color::rgb(233, 237, 240),
                              .pageGap = 0,
                              .headerTopLine = true,
                              .resultsSpaced = false}) {}

void YPBKViewController::supportData() {
    BaiKeCacheTool::getYPXXFLListSuccess(
        handles_.bind([this](ServiceResult<std::vector<YPBKFLModel>> result) {
            // Done before the result is looked at, so that a failed load takes the indicator away
            // as well.
            hideIndicator();
            std::vector<YPBKFLModel>* categories = result.value();
            if (!categories) return loadFailures_.tell(*this, result);
            // dataFl_ is filled before categoriesLoaded(), since the category overrides below
            // answer from it.
            dataFl_ = std::move(*categories);
            categoriesLoaded();
        }));
    BaiKeCacheTool::getYPBKListSuccess(handles_.bind([this](ServiceResult<std::vector<YPBKItemModel>> result) {
        std::vector<YPBKItemModel>* medicines = result.value();
        // Both loads report through the same loadFailures_; a failure here leaves the categories
        // untouched.
        if (!medicines) return loadFailures_.tell(*this, result);
        medicines_ = std::move(*medicines);
        dataSections_ = PinyinSections::group(medicines_, medicineJP);
        entriesLoaded();
    }));
}

std::string YPBKViewController::categoryName(int section) const {
    return section >= 0 && std::size_t(section) < dataFl_.size() ? dataFl_[std::size_t(section)].YPFLMC.value_or("")
                                                                 : "";
}

int YPBKViewController::categoryRowCount(int section) const {
    return section >= 0 && std::size_t(section) < dataFl_.size() ? int(dataFl_[std::size_t(section)].itemArray.size())
                                                                 : 0;
}

// No range check here, unlike the two methods above: section must be below categoryCount() and row
// below categoryRowCount(section). With three sub-categories, rows 0 to 2 are valid.
std::string YPBKViewController::categoryRowName(int section, int row) const {
    return dataFl_[std::size_t(section)].itemArray[std::size_t(row)].YPXXFLMC.value_or("");
}

void YPBKViewController::openCategoryRow(int section, int row) {
    const YPBKFLItemModel& sub = dataFl_[std::size_t(section)].itemArray[std::size_t(row)];
    openList(sub.YPXXFLBH, sub.YPXXFLMC);
}

std::vector<PinyinSections::Index> YPBKViewController::searchEntries(const std::string& text) const {
    return dataSections_.search(medicines_, text, medicineName);
}

std::string YPBKViewController::entryName(PinyinSections::Index entry) const {
    return medicines_[entry].YPXXMC.value_or("");
}

// The number is left unset, not empty, because YPBKFLViewController asks by name only when it
// holds no number.
void YPBKViewController::openEntry(PinyinSections::Index entry) { openList(std::nullopt, medicines_[entry].YPXXMC); }

void YPBKViewController::openList(const std::optional<std::string>& YPXXFLBH,
                                  const std::optional<std::string>& YPXXFLMC) {
    auto* nav = navigationController();
    if (!nav) return;
    // Number and name are set before the push, so they are in place when the new screen builds its
    // title and asks for its first page.
    auto list = std::make_shared<YPBKFLViewController>();
    list->setYPXXFLBH(YPXXFLBH);
    list->setYPXXFLMC(YPXXFLMC);
    nav->pushViewController(list, true);
}

void YPBKViewController::openServerSearch(const std::string& gjz) {
    auto* nav = navigationController();
    if (!nav) return;
    auto search = std::make_shared<YPBKSearchViewController>();
    search->setGjz(gjz);
    nav->pushViewController(search, true);
}
