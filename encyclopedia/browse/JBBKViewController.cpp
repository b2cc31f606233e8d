/*
 * Supplies the two-tab browser with diseases that are held once, in diseases_; the category groups
 * and the index refer to them by position. One reply in supportData replaces the diseases, then
 * compositorFL files them under their categories and PinyinSections groups them by JP. The hooks
 * turn a section and row, or an index entry, back into a record through diseases_. Whoever changes
 * diseases_ has to rebuild dataFL_ and dataSY_ with it, or the positions point at other diseases.
 */
#include "encyclopedia/browse/JBBKViewController.h"

#include "encyclopedia/EncyFailure.h"
#include <string_view>
#include <unordered_map>

#include "encyclopedia/browse/BaiKeSearchViewController.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
// The two field readers given to PinyinSections: JP decides the grouping and JBMC is the text
// searched. Both return a reference into the record, so no string is copied per disease.
const std::optional<std::string>& diseaseJP(const JBBKItemModel& m) { return m.JP; }
const std::optional<std::string>& diseaseName(const JBBKItemModel& m) { return m.JBMC; }
}  // namespace

JBBKViewController::JBBKViewController()
    : BaiKeTwoTabBrowser(Look{.title = "疾病百科",
                              .firstTab = "疾病分类",
                              .secondTab = "疾病索引",
                              .background = theme::kScreenBackground,
                              .pageGap = 1,
                              .headerTopLine = false,
                              .resultsSpaced = true}) {}

JBBKViewController::Groups JBBKViewController::compositorFL(const std::vector<JBBKItemModel>& diseases,
                                                            const std::vector<JBBKFLItemModel>& categories) {
    // One pass over the diseases into the slot of their category number (the first category
    // of a number holds the slot; a repeated number shows the same diseases again), then the
    // categories in order, those without diseases left out.
    std::unordered_map<std::string_view, std::size_t> slotOf;
    // The keys are views into the strings of categories, so that vector must stay unchanged while
    // the map is in use.
    slotOf.reserve(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i].JBFLBH) slotOf.emplace(*categories[i].JBFLBH, i);
    std::vector<std::vector<PinyinSections::Index>> bySlot(categories.size());
    // Positions are stored in rising order, which keeps the list order inside a category. With
    // categories A, B and diseases numbered B, A, B, slot 0 gets {1} and slot 1 gets {0, 2}.
    for (PinyinSections::Index d = 0; d < diseases.size(); ++d) {
        if (!diseases[d].JBFLBH) continue;
        auto found = slotOf.find(*diseases[d].JBFLBH);
        if (found != slotOf.end()) bySlot[found->second].push_back(d);
    }
    Groups out;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (!categories[i].JBFLBH) continue;
        const std::size_t slot = slotOf.at(*categories[i].JBFLBH);
        if (bySlot[slot].empty()) continue;
        // Titles and groups grow in the same step, so one section number addresses the same
        // category in both.
        out.titles.push_back(categories[i]);
        out.groups.push_back(slot == i ? std::move(bySlot[slot]) : bySlot[slot]);
    }
    return out;
}

void JBBKViewController::supportData() {
    BaiKeCacheTool::getJBBKListSuccess(
        handles_.bind([this](ServiceResult<BaiKeCacheTool::DiseaseLists> result) {
            BaiKeCacheTool::DiseaseLists* lists = result.value();
            // On a failure the message is shown and the indicator goes, while the lists keep what
            // they held.
            if (!lists) {
                ency_failure::tell(*this, result);
                return hideIndicator();
            }
            hideIndicator();
            // Stored before anything is grouped or reloaded: the positions refer to this member,
            // and the rows that categoriesLoaded brings up read their names from it.
            diseases_ = std::move(lists->diseases);
            Groups groups = compositorFL(diseases_, lists->categories);
            titleFL_ = std::move(groups.titles);
            dataFL_ = std::move(groups.groups);
            categoriesLoaded();
            // Grouped from the same diseases_ as the categories, and set before entriesLoaded
            // announces the index.
            dataSY_ = PinyinSections::group(diseases_, diseaseJP);
            entriesLoaded();
        }));
}

std::string JBBKViewController::categoryName(int section) const {
    return section >= 0 && std::size_t(section) < titleFL_.size() ? titleFL_[std::size_t(section)].JBFLMC.value_or("")
                                                                   : "";
}

int JBBKViewController::categoryRowCount(int section) const {
    // A section beyond the groups counts as having no rows, which also covers the time before the
    // reply.
    return section >= 0 && std::size_t(section) < dataFL_.size() ? int(dataFL_[std::size_t(section)].size()) : 0;
}

std::string JBBKViewController::categoryRowName(int section, int row) const {
    // Two steps: dataFL_ gives the position and diseases_ the record. The section and row must lie
    // within categoryCount and categoryRowCount, since neither subscript is checked here;
    // openCategoryRow has the same precondition.
    return diseases_[dataFL_[std::size_t(section)][std::size_t(row)]].JBMC.value_or("");
}

void JBBKViewController::openCategoryRow(int section, int row) {
    openDisease(diseases_[dataFL_[std::size_t(section)][std::size_t(row)]]);
}

std::vector<PinyinSections::Index> JBBKViewController::searchEntries(const std::string& text) const {
    // The results are positions in diseases_, the form that entryName and openEntry take.
    return dataSY_.search(diseases_, text, diseaseName);
}

std::string JBBKViewController::entryName(PinyinSections::Index entry) const {
    return diseases_[entry].JBMC.value_or("");
}

void JBBKViewController::openEntry(PinyinSections::Index entry) { openDisease(diseases_[entry]); }

// Category rows and index entries both end here, so the page gets the same two values whichever
// way the disease was found.
void JBBKViewController::openDisease(const JBBKItemModel& disease) {
    auto* nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<JBBKDetailViewController>();
    page->setJBBH(disease.JBBH);
    page->setJBMC(disease.JBMC);
    nav->pushViewController(page, true);
}

void JBBKViewController::openServerSearch(const std::string& gjz) {
    auto* nav = navigationController();
    if (!nav) return;
    auto search = std::make_shared<JBBKSearchViewController>();
    search->setGjz(gjz);
    nav->pushViewController(search, true);
}
