#include "diet/RecipesDetailViewController.h"

#include "diet/DietReply.h"
#include "diet/FoodSections.h"
#include "diet/MaterialDetailViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/NavigationController.h"
#include "services/NetworkService.h"

using diet::DietMeasure;
using diet::DietReply;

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
    NetworkService::shareNetworkService().getSPXXDetailParams(
        params,
        handles_.bind([this](ServiceResult<pf::Value> reply) {
            if (reply.transportError()) return toast(kNetworkFailure);
            const pf::Value* result = reply.value();
            if (!result) return toast(kDataError);
            dataSouceDict_ = *result;
            pf::Dict& dict = *mutableDict_.dict();
            const pf::Value* list = result->get("SCXXList");
            const pf::Value* records = list ? list->get("YYCF_SWXX") : nullptr;
            if (records && records->array())
                dict.set("YYCF_SCXXSimplify", *records);
            else if (records && records->isDict())
                dict.set("YYCF_SCXXSimplify", pf::Value(pf::Array{*records}));
            const pf::Value* recipe = result->get("SPXXModel");
            if (!recipe) return toast(kDataError);
            dict.set("SPXX", *recipe);
            createRecordDietView();
            loadDataToView();
        }));
}

void RecipesDetailViewController::loadDataToView() {
    const double w = view()->bounds().width();
    const pf::Value& recipe = *mutableDict_.get("SPXX");
    double y = 0;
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

    const pf::Value* materials = mutableDict_.get("YYCF_SCXXSimplify");
    const std::size_t n = materials && materials->array() ? materials->array()->size() : 0;
    materialView_ = std::make_shared<RecipesMaterialView>();
    materialView_->setDelegate(this);
    place(materialView_, RecipesMaterialView::kRowPitch * static_cast<double>(n) + RecipesMaterialView::kExtra);
    materialView_->loadDataToViewWithDictionary(mutableDict_);

    const auto CYZF = recipe.text("CYZF");
    const auto ZZTS = recipe.text("ZZTS");
    const double tip = ZZTS ? countTasteViewHeightWithText(*ZZTS) : 0;
    methodView_ = std::make_shared<RecipesMethodView>();
    place(methodView_, countMethodViewHeightWithText(CYZF) + kSectionExtra + tip);
    methodView_->loadDataToViewWithArray(DietMeasure::steps(CYZF));
    if (ZZTS) methodView_->createPropmtViewWithText(*ZZTS);

    auto textSection = [&](const char* key, const char* title) {
        auto section = std::make_shared<RecipesTasteView>();
        const auto text = recipe.text(key);
        place(section, text ? countTasteViewHeightWithText(*text) + kSectionExtra : 0);
        if (text) section->loadDataToViewWithString(*text, title);
        return section;
    };
    tasteView_ = textSection("KW", "味道口感");
    nutritionView_ = textSection("YYJX", "营养分析");
    backgroundScrollView_->setContentSize(pf::Size{w, y - kGap + kContentEnd});
}

void RecipesDetailViewController::collectRecipes(bool collected) {
    sendCollect(collected, false, [this, collected] {
        if (!topView_) return;
        topView_->showCollected(!collected);
        topView_->setIsCollectedOrNot(!collected);
    });
}

void RecipesDetailViewController::tapMaterialViewWithNum(long index) {
    const pf::Value* materials = mutableDict_.get("YYCF_SCXXSimplify");
    const pf::Array* list = materials ? materials->array() : nullptr;
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return;
    const pf::Value& record = (*list)[static_cast<std::size_t>(index)];
    auto page = std::make_shared<MaterialDetailViewController>();
    page->setIdentifier(DietReply::text(record, "SWBH"));
    page->setNameStr(DietReply::text(record, "MC"));
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
