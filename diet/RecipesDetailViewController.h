#pragma once
// "食谱详情": one recipe. On grey, 10 points apart, in the scroll view under the page's bar:
// the header (picture, name, category, efficacy, collect button), "材料准备" with the
// recipe's food materials (a tap opens the food-material page), "制作方法" with the steps
// and the tip, "味道口感" and "营养分析" (0 high when the recipe has no such text). The
// record-a-meal sheet shows its meal row along the bottom.
// The page asks for the recipe once (GetSPXXDetail); a reply without the recipe record
// leaves it empty and says "数据错误", a failed request "网络不给力". Collect, meals and
// sharing: FoodDetailPage.
#include <memory>
#include <string>
#include <vector>

#include "diet/DietCalls.h"
#include "diet/FoodDetailPage.h"
#include "diet/RecipeSections.h"

class RecipesDetailViewController : public FoodDetailPage,
                                    public CollectRecipesProtocol,
                                    public TapMaterialViewProtocol {
public:
    static constexpr const char* kTitle = "食谱详情";
    static constexpr double kGap = 10, kSectionExtra = 60, kContentEnd = 75;

    RecipesDetailViewController() : FoodDetailPage(kTitle) {}
    std::string className() const override { return "RecipesDetailViewController"; }

    RecipesDetailTopView* topView() const { return topView_.get(); }
    RecipesMaterialView* materialView() const { return materialView_.get(); }
    RecipesMethodView* methodView() const { return methodView_.get(); }
    RecipesTasteView* tasteView() const { return tasteView_.get(); }
    RecipesTasteView* nutritionView() const { return nutritionView_.get(); }
    // The recipe and its food materials, as the reply gave them.
    const diet::RecipeDetail& detail() const { return detail_; }

    // The steps' height: each step's block, summed (0 without steps).
    static double countMethodViewHeightWithText(const std::optional<std::string>& CYZF);
    // A text's height: its measure, at least 40.
    static double countTasteViewHeightWithText(const std::string& text);

    void collectRecipes(bool collected) override;
    void tapMaterialViewWithNum(long index) override;

protected:
    std::string kind() const override { return "1"; }
    std::string shareType() const override { return "SPShare"; }
    std::shared_ptr<pf::Image> sharePicture() const override;
    void getDictionary() override;

private:
    void loadDataToView();

    diet::RecipeDetail detail_;
    std::shared_ptr<RecipesDetailTopView> topView_;
    std::shared_ptr<RecipesMaterialView> materialView_;
    std::shared_ptr<RecipesMethodView> methodView_;
    std::shared_ptr<RecipesTasteView> tasteView_, nutritionView_;
};
