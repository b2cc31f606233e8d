#pragma once
// The sections of the recipe page:
//   - RecipesDetailTopView: the 250-point header: the dish's picture under a light grey
//     veil with its name and category on it, the favourite mark on the picture's lower
//     edge, the collect button, and the efficacy text below the picture. A tap on the
//     collect button tells the delegate whether the recipe is collected now; the page
//     changes the button and the flag after the server's answer;
//   - RecipesMaterialView: "材料准备" with the main and mixed ingredients and one row per food
//     material of the recipe (tags 300 + i); a tap on a row tells the delegate its index;
//   - RecipesMethodView: "制作方法", one block per step (each opening with a hairline), and
//     the tip "制作提示:" in the band the page leaves below the steps;
//   - RecipesTasteView: a titled text (the taste "味道口感", the nutrition "营养分析").
#include <memory>
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CollectRecipesProtocol {
public:
    virtual ~CollectRecipesProtocol() = default;
    virtual void collectRecipes(bool collected) { (void)collected; }
};

class TapMaterialViewProtocol {
public:
    virtual ~TapMaterialViewProtocol() = default;
    virtual void tapMaterialViewWithNum(long index) { (void)index; }
};

class RecipesDetailTopView : public pf::View {
public:
    static constexpr double kHeight = 250, kPictureHeight = 190;
    RecipesDetailTopView() = default;
    std::string className() const override { return "RecipesDetailTopView"; }
    void loadDataToView(const diet::Recipe& record);
    void btnClick();
    // The button's pictures for a collected or uncollected recipe.
    void showCollected(bool collected);

    CollectRecipesProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(CollectRecipesProtocol* d) { delegate_.set(d); }
    bool isCollectedOrNot() const { return isCollectedOrNot_; }
    void setIsCollectedOrNot(bool v) { isCollectedOrNot_ = v; }
    const std::shared_ptr<pf::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& categoryLabel() const { return categoryLabel_; }
    const std::shared_ptr<pf::Label>& effectLabel() const { return effectLabel_; }
    const std::shared_ptr<pf::ImageView>& favoriteImageView() const { return favoriteImageView_; }
    const std::shared_ptr<pf::Button>& collectionBtn() const { return collectionBtn_; }

private:
    bool isCollectedOrNot_ = false;
    std::shared_ptr<pf::ImageView> topImageView_, favoriteImageView_;
    std::shared_ptr<pf::Label> nameLabel_, categoryLabel_, effectLabel_;
    std::shared_ptr<pf::Button> collectionBtn_;
    pf::DelegateRef<CollectRecipesProtocol> delegate_;
};

class RecipesMaterialView : public pf::View {
public:
    static constexpr int kRowTagBase = 300;
    static constexpr double kRowPitch = 60, kExtra = 110;
    RecipesMaterialView() = default;
    std::string className() const override { return "RecipesMaterialView"; }
    // The recipe's main and mixed materials (YL, FL) and its food materials, a row each.
    void loadDataToViewWithDictionary(const diet::Recipe& recipe, const std::vector<diet::Food>& materials);
    void tapMaterialView(pf::View& row);

    TapMaterialViewProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(TapMaterialViewProtocol* d) { delegate_.set(d); }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& mainMaterialLabel() const { return mainMaterialLabel_; }
    const std::shared_ptr<pf::Label>& mixMaterialLabel() const { return mixMaterialLabel_; }

private:
    std::shared_ptr<pf::Label> titleLabel_, mainMaterialLabel_, mixMaterialLabel_;
    pf::DelegateRef<TapMaterialViewProtocol> delegate_;
};

class RecipesMethodView : public pf::View {
public:
    RecipesMethodView() = default;
    std::string className() const override { return "RecipesMethodView"; }
    void loadDataToViewWithArray(const std::vector<std::string>& steps);
    void createPropmtViewWithText(const std::string& tip);
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    long height() const { return height_; }
    const std::vector<std::shared_ptr<pf::Label>>& stepLabels() const { return stepLabels_; }

private:
    std::shared_ptr<pf::Label> titleLabel_;
    std::vector<std::shared_ptr<pf::Label>> stepLabels_;
    long height_ = 0;
};

class RecipesTasteView : public pf::View {
public:
    RecipesTasteView() = default;
    std::string className() const override { return "RecipesTasteView"; }
    void loadDataToViewWithString(const std::string& text, const std::string& title);
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_;
};
