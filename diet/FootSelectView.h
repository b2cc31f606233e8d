#pragma once
// The food catalogue "吃啥好", the diet home's second page. From the top: a banner picture
// of a recipe category (0.4 of the page's width high, "zslike" on its bottom edge), the
// two tabs "食谱" and "食材", and a two-page area, one page per kind, each with a narrow
// list of the kind's categories (60 wide) and beside it the foods of the chosen category.
//
// At creation it asks for both kinds' categories (GetFLDetailList "1" and "2"); a kind's
// first category is put on show and its first page of foods asked for ({"FLDH","FLBH"});
// the recipes' first category gives the banner its picture. Picking a category shows its
// picture in the banner and loads its first page; pulling a food list up asks for its
// next page of ten ({"FLDH","FLBH","PageSize":"10","PageIndex":"n"}, from page 2 on). The
// page number advances only when a page brings records: an empty or failed page is asked
// for again by the next pull-up. A reply is applied only while the category and load it
// was sent for are still the kind's current ones.
//
// Failures, counted for the life of the process, and every one told (LoadFailureNotice.h:
// in the middle of the screen, whichever page of the home is in view): each kind's first
// two failed category loads re-run the whole category load, later ones do no more; the
// first two failed first pages (both kinds together) are re-sent, the next shows the alert
// "提示" / "网络异常" / "确定" once ever; a failed further page shows that alert once ever
// (a mark of its own) and stops the footers. A failure without its alert toasts "网络异常".
// A reply that does not read is no list without records: it toasts "网络异常" and the lists
// keep what they showed. A result is the list whatever status it carries: without records
// the categories and a first page change nothing, a further page says "没有啦..." in its
// footer.
//
// A picked food goes to the delegate with its SWBH, MC and the kind "1" or "2".
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "diet/FootSelectViewDelegate.h"
#include "diet/LoadFailureNotice.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/components/RefreshFooter.h"
#include "services/ServiceResult.h"

class FootSelectView;

// One kind's page: its two lists, their records and the category on show.
class FootKindPage : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    FootKindPage(FootSelectView& owner, int kind);
    int kind() const { return kind_; }
    std::string kindText() const { return std::to_string(kind_); }

    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

    std::shared_ptr<pf::TableView> left, right;
    std::shared_ptr<pf::RefreshFooter> footer;
    std::vector<diet::FoodCategory> categories;
    std::vector<diet::Food> foods;
    // The category on show; absent until the categories arrive.
    std::optional<std::string> FLBH;
    // Bumped by every first-page load: replies of older loads are dropped.
    std::uint64_t generation = 0;

private:
    FootSelectView& owner_;
    int kind_;
};

class FootSelectView : public pf::View, public pf::ScrollViewDelegate {
public:
    static const pf::Color kTabSelectedText, kTabSelectedBackground, kOddRow;
    static constexpr const char* kAlertMessage = diet::kLoadFailure;
    static constexpr const char* kNoMore = "没有啦...";
    static constexpr const char* kRefreshing = "正在刷新...";

    FootSelectView();
    ~FootSelectView() override;
    std::string className() const override { return "FootSelectView"; }

    FootSelectViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(FootSelectViewDelegate* d) { delegate_.set(d); }

    pf::ImageView* imageView() const { return imageView_.get(); }
    pf::Label* leftLabel() const { return leftLabel_.get(); }
    pf::Label* rightLabel() const { return rightLabel_.get(); }
    pf::ScrollView* mainScrollView() const { return mainScrollView_.get(); }
    FootKindPage& page(int kind) { return kind == 1 ? recipes_ : materials_; }
    void layoutSubviews() override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

    // The process-wide counts (page numbers, failures, once-only alerts).
    static void resetForTesting();

private:
    friend class FootKindPage;
    void initSubView();
    void addMainScrollView();
    void supportingData();
    void loadCategories(int kind);
    void getSWXXListWithFLDH(int kind, const std::string& FLBH);
    void getSWXXListWithTableView(FootKindPage& page);
    void furtherPageFailed();
    // A reply that does not read: told.
    template <class T>
    void unreadable(const ServiceResult<T>& result) {
        diet::toastOnScreen(*this, result.failureText(kAlertMessage));
    }
    void showCategories(FootKindPage& page, std::vector<diet::FoodCategory> records);
    void pickCategory(FootKindPage& page, const diet::FoodCategory& record);
    void pickFood(FootKindPage& page, const diet::Food& record);
    void labelClick(pf::Label& tapped);
    void showBanner(const diet::FoodCategory& record, bool withPlaceholder);

    pf::DelegateRef<FootSelectViewDelegate> delegate_;
    std::shared_ptr<pf::ImageView> imageView_, decoration_;
    std::shared_ptr<pf::Label> leftLabel_, rightLabel_;
    std::shared_ptr<pf::View> lineView_, content_;
    std::shared_ptr<pf::ScrollView> mainScrollView_;
    FootKindPage recipes_{*this, 1}, materials_{*this, 2};
    pf::WeakHandles handles_{this};
};
