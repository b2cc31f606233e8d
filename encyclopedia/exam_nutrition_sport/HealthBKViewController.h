#pragma once
// The exam-item (type 1, "体检项目解读") and exam-abnormality (type 2, "体检异常解读")
// encyclopedia. The opener sets the type before it pushes the screen.
//
// Two tabs under the bar: "检查分类" lists the server's categories as folding sections in a
// fixed arrangement under five group headers (实验室检查, 体检评估, 科室检查, 专科检查,
// 医技检查); a section's entries are asked for the first time it opens. The categories last
// received ("BK1.plist" / "BK2.plist" in the home folder) show before the server answers.
// "检查索引" is the A-Z index of every entry (HealthBKData): the list kept on the phone
// brought up to date, or the full list fetched in the background. An entry opens its
// interpretation: the exam item's page, or the abnormality page (JiBingViewController). A
// failed request covers the screen with the network-failure panel; a reply of the
// categories without their list does so too (a refusal's words toasted besides) and leaves
// the categories kept as they were. A category's entries or the index that cannot be had are
// toasted (the refusal's words, else "网络不给力哦"), the category closing again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/browse/PinyinIndexBar.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKData.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/MyHTTPRequest.h"

class NewsCategoryButton;
class QRBPointOutView;

class HealthBKViewController : public QRBCustomNavigationViewController,
                               public pf::TableViewDataSource,
                               public pf::TableViewDelegate,
                               public MyHTTPRequestDelegate {
public:
    static constexpr double kTabHeight = 40, kHeaderHeight = 44, kRowHeight = 44, kLetterHeaderHeight = 25;
    static constexpr int kCategoryTab = 100, kIndexTab = 101, kFirstHeaderTag = 1000;

    HealthBKViewController();
    std::string className() const override { return "HealthBKViewController"; }

    std::int64_t baiKeType() const { return baiKeType_; }
    void setBaiKeType(std::int64_t v) { baiKeType_ = v; }

    // The category position shown by a section of a type's arrangement (nothing outside it).
    static std::optional<int> categoryPosition(std::int64_t type, int section);
    static bool isGroupName(const std::string& title);
    // The category file of a type in the home folder.
    static std::string categoryFile(std::int64_t type);

    NewsCategoryButton* tab(int i) const { return (i == 0 ? btn1_ : btn2_).get(); }
    pf::TableView* categoryTable() const { return flTable_.get(); }
    pf::TableView* indexTable() const { return syTable_.get(); }
    pf::ScrollView* pagingView() const { return scrollView_.get(); }
    QRBPointOutView* failurePanel() const { return pointView_.get(); }
    PinyinIndexBar* indexBar() const { return indexBar_.get(); }
    const std::vector<ListCategoryMode>& categories() const { return sectionDataArray_; }
    const HealthBKIndex& index() const { return index_; }
    int currentPage() const { return currentPage_; }
    bool isSectionOpen(int section) const;
    // The name a section's header shows ("" when it has no category).
    std::string sectionTitle(int section) const;

    // The lists' answers.
    int numberOfSections(pf::TableView& tv) override;
    int numberOfRows(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& tv, int section) override;
    double heightForHeader(pf::TableView& tv, int section) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    std::vector<std::string> sectionIndexTitles(pf::TableView& tv) override;
    int sectionForSectionIndexTitle(pf::TableView& tv, const std::string& title, int index) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

    // The replies of MyHTTPRequest.
    void parseDataWithJsonDictionary(const std::optional<pf::Value>& reply, std::int64_t tag) override;
    void baikeRequestFailed() override;

private:
    // What a failed list or index is told with where the server gave no words of its own.
    static constexpr const char* kFailureText = "网络不给力哦";

    void buildViews() override;
    void btnClick(int tag);
    void tap(int section);
    void reloadDataFormNetworkForSectionWithBKType(std::int64_t type);
    void categoriesArrived(std::vector<ListCategoryMode> categories);
    void loadDataInsection(int section, const std::string& categoryID);
    void reloadDataformNetworkforListWithBKType(std::int64_t type);
    void installIndex(HealthBKIndex index);
    void open(const TTJJBKInfo& entry);
    void hideProgress();
    void pointView();
    std::optional<std::string> categoryIdOf(int section) const;

    std::int64_t baiKeType_ = 0;
    int currentPage_ = 0;
    std::vector<ListCategoryMode> sectionDataArray_;
    std::vector<std::string> showArray_;
    std::vector<std::vector<TTJJBKInfo>> dataArray_;
    // The entry requests out, by section, with the category reply they were sent under: a
    // reply for a section whose categories have been replaced since is not shown.
    std::map<int, std::uint64_t> pendingSections_;
    std::uint64_t categoryGeneration_ = 0;
    HealthBKIndex index_;
    std::shared_ptr<NewsCategoryButton> btn1_, btn2_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::TableView> flTable_, syTable_;
    std::shared_ptr<PinyinIndexBar> indexBar_;
    std::shared_ptr<QRBPointOutView> pointView_;
    pf::WeakHandles handles_{this};
};
