#pragma once
// The strip at the top of the search results: three tabs, 全部, 食谱 and 食材 (W/3 each,
// 40 high, 17-point type in (101, 101, 101), the chosen one in (105, 195, 225)), a 6-point
// strip picture under them that marks the chosen tab, and a grid area (from 60 right of
// the left edge and 45 below the top, 100 high, scrolling vertically) where the chosen
// kind's categories unfold in three columns, rows 35 apart.
//
// Tapping 食谱 or 食材 unfolds that kind: its name at the left, one ConcreteLabel per
// category (tag 460 + index; black and tappable, or grey (179, 179, 179) and inert when
// its count is 0) and the strip grown to 90, 125 or 130 high, from a flowing estimate of
// the names' widths (countCategoryHeight). Tapping a category folds the strip to 40 again;
// tapping 全部 folds it too. Every choice goes to the delegate: the FLBH ("" for a whole
// kind), the kind (0 all, 1 recipes, 2 food materials), the count and the name.
//
// The strip sends nothing itself. The grid reaches below the strip's own bottom edge: the
// results screen lays its summary line and list over it, and follows the strip's height
// through heightChanged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class ConcreteLabel;

class searchRecipesWithKeyWordProtocol {
public:
    virtual ~searchRecipesWithKeyWordProtocol() = default;
    virtual void searchRecipesWithText(const std::string& FLBH, int FLDH, std::int64_t count,
                                       const std::string& name) = 0;
};

class SearchResultTopView : public pf::View {
public:
    static const pf::Color kSelected, kTabText, kInert;
    static constexpr double kFolded = 40, kGridTop = 45, kGridLeft = 60, kGridHeight = 100, kRowGap = 35;
    static constexpr int kAllTag = 451, kRecipesTag = 452, kFoodTag = 453, kFirstCategoryTag = 460;

    using Categories = std::vector<diet::FoodCategory>;

    SearchResultTopView() = default;
    std::string className() const override { return "SearchResultTopView"; }

    void createCategoryButton();
    void loadDataToViewWithArray(const Categories& records, const std::string& text);
    double countCategoryHeight(const Categories& records);

    void setRecipesArr(Categories v) { recipesArr_ = std::move(v); }
    void setFoodArr(Categories v) { foodArr_ = std::move(v); }
    void setRecipesNumber(std::int64_t v) { recipesNumber_ = v; }
    void setFoodNumber(std::int64_t v) { foodNumber_ = v; }
    const Categories& recipesArr() const { return recipesArr_; }
    const Categories& foodArr() const { return foodArr_; }
    std::int64_t recipesNumber() const { return recipesNumber_; }
    std::int64_t foodNumber() const { return foodNumber_; }
    int categoryNumber() const { return categoryNumber_; }

    searchRecipesWithKeyWordProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(searchRecipesWithKeyWordProtocol* d) { delegate_.set(d); }
    // Told after the strip changed its own height.
    void setHeightChanged(std::function<void()> f) { heightChanged_ = std::move(f); }

    pf::Label* tab(int tag) const;
    pf::ImageView* showArrowImageView() const { return showArrowImageView_.get(); }
    const std::string& stripImageName() const { return stripImageName_; }
    pf::ScrollView* categoryScrollView() const { return categoryScrollView_.get(); }
    pf::View* containerView() const { return containerView_.get(); }
    pf::Label* concreteCategoryLabel() const { return concreteCategoryLabel_.get(); }
    const std::vector<std::shared_ptr<pf::View>>& labelArr() const { return labelArr_; }

private:
    void changeCategory(int tag);
    void changeConcrete(ConcreteLabel& label);
    void unfold(int tag, const Categories& records, const char* name, const char* strip);
    void clearUnfolded();
    void setHeight(double h);
    void report(const std::string& FLBH, int FLDH, std::int64_t count, const std::string& name);

    Categories recipesArr_, foodArr_;
    std::int64_t recipesNumber_ = 0, foodNumber_ = 0;
    int categoryNumber_ = 0;
    std::string stripImageName_;
    std::shared_ptr<pf::Label> allLabel_, recipesLabel_, foodLabel_, concreteCategoryLabel_;
    std::shared_ptr<pf::ImageView> recipesArrowImageView_, foodArrowImageView_, showArrowImageView_;
    std::shared_ptr<pf::ScrollView> categoryScrollView_;
    std::shared_ptr<pf::View> containerView_;
    std::vector<std::shared_ptr<pf::View>> labelArr_, retired_;
    double layoutWidth_ = 0, layoutHeight_ = 0;
    pf::DelegateRef<searchRecipesWithKeyWordProtocol> delegate_;
    std::function<void()> heightChanged_;
};
