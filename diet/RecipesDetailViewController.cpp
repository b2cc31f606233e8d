/*
 * Fetches one recipe and stacks its sections down a scroll view. getDictionary asks for the record
 * and keeps the reply in detail_, and loadDataToView then builds the sections from it, each placed
 * under the one before. Section heights are worked out from the text before a section is filled,
 * so the static height methods must agree with what the section views draw. Taps come back through
 * the two protocols and read detail_ again.
 */
#include "diet/RecipesDetailViewController.h"

#include "diet/FoodSections.h"
#include "diet/MaterialDetailViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/NavigationController.h"

using diet::DietMeasure;

double RecipesDetailViewController::countMethodViewHeightWithText(const std::optional<std::string>& CYZF) {
    double height = 0;
    for (const std::string& step : DietMeasure::steps(CYZF)) height += DietMeasure::stepBlock(DietMeasure::measure(step));
    return height;
}

double RecipesDetailViewController::countTasteViewHeightWithText(const std::string& text) {
    return DietMeasure::atLeast40(DietMeasure::measure(text));
}

std::shared_ptr<pf::Image> RecipesDetailViewController::sharePicture() const {
    return topView_ ? topView_->topImageView()->image() : nullptr;
}

void RecipesDetailViewController::getDictionary() {
    const std::string params = pf::Json::write(pf::Value(
        pf::Dict{{"SPBH", pf::Value(identifier())}, {"HYBH", pf::Value(memberNumberText())}}));
    diet::calls::recipe(
        params,
        handles_.bind([this](ServiceResult<diet::RecipeDetail> reply) {
            if (reply.transportError()) return toast(kNetworkFailure);
            if (!reply) return toast(kDataError);
            // The reply is stored before the record is checked, so detail() may hold a reply
            // without a recipe. loadDataToView dereferences SPXXModel unchecked and relies on the
            // return below.
            detail_ = std::move(*reply.value());
            if (!detail_.SPXXModel) return toast(kDataError);
            createRecordDietView();
            loadDataToView();
        }));
}

void RecipesDetailViewController::loadDataToView() {
    const double w = view()->bounds().width();
    const diet::Recipe& recipe = *detail_.SPXXModel;
    const std::vector<diet::Food>& materials = detail_.SCXXList.rows;
    double y = 0;
    // Puts a section at the running y and moves y past it and the gap. A section 100 high placed
    // at 0 puts the next at 110; one 0 high still moves y by 10.
    auto place = [&](const std::shared_ptr<pf::View>& section, double height) {
        section->setBackgroundColor(pf::Color::whiteColor());
        section->setFrame(pf::Rect(0, y, w, height));
        backgroundScrollView_->addSubview(section);
        y += height + kGap;
    };

    topView_ = std::make_shared<RecipesDetailTopView>();
    topView_->setDelegate(this);
    place(topView_, RecipesDetailTopView::kHeight);
    topView_->loadDataToView(recipe);

    const std::size_t n = materials.size();
    materialView_ = std::make_shared<RecipesMaterialView>();
    materialView_->setDelegate(this);
    place(materialView_, RecipesMaterialView::kRowPitch * static_cast<double>(n) + RecipesMaterialView::kExtra);
    materialView_->loadDataToViewWithDictionary(recipe, materials);

    const auto& CYZF = recipe.CYZF;
    const auto& ZZTS = recipe.ZZTS;
    const double tip = ZZTS ? countTasteViewHeightWithText(*ZZTS) : 0;
    methodView_ = std::make_shared<RecipesMethodView>();
    // The tip's height is added here because createPropmtViewWithText puts the tip inside this
    // same section.
    place(methodView_, countMethodViewHeightWithText(CYZF) + kSectionExtra + tip);
    methodView_->loadDataToViewWithArray(DietMeasure::steps(CYZF));
    if (ZZTS) methodView_->createPropmtViewWithText(*ZZTS);

    auto textSection = [&](const std::optional<std::string>& text, const char* title) {
        auto section = std::make_shared<RecipesTasteView>();
        place(section, text ? countTasteViewHeightWithText(*text) + kSectionExtra : 0);
        if (text) section->loadDataToViewWithString(*text, title);
        return section;
    };
    tasteView_ = textSection(recipe.KW, "味道口感");
    nutritionView_ = textSection(recipe.YYJX, "营养分析");
    // The last place call left a gap after the final section; it is taken off before the 75 points
    // of end space are added.
    backgroundScrollView_->setContentSize(pf::Size{w, y - kGap + kContentEnd});
}

void RecipesDetailViewController::collectRecipes(bool collected) {
    // collected is the state before the tap, so the header is switched to its opposite: true turns
    // the mark off.
    sendCollect(collected, [this, collected] {
        if (!topView_) return;
        topView_->showCollected(!collected);
        topView_->setIsCollectedOrNot(!collected);
    });
}

void RecipesDetailViewController::tapMaterialViewWithNum(long index) {
    const std::vector<diet::Food>& materials = detail_.SCXXList.rows;
    // The index is a place in the list that loadDataToView laid out. With 3 materials, 0 to 2 open
    // a page, while -1 and 3 do nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) return;
    const diet::Food& record = materials[static_cast<std::size_t>(index)];
    auto page = std::make_shared<MaterialDetailViewController>();
    page->setIdentifier(record.SWBH);
    page->setNameStr(record.MC);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
