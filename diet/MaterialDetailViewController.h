#pragma once
// "食材详情": one food material. Under the page's bar, on grey: the header (picture, name,
// alias, collect button), the folding panel "适宜与禁忌" when the material names who it suits
// or who should avoid it, and seven folding text sections (食材介绍, 营养分析, 食疗作用,
// 食用指导, 食材文化, 食材相克, 温馨提示), each 40 high while folded and its text's height
// + 90 while open; the record-a-meal sheet shows its meal row along the bottom.
// The page asks for the material once (GetSCXXDetail); a reply without the material
// record says "数据错误" and a failed request "网络不给力", and the page stays empty.
// Pulling the body down stretches the header; it rests again once the body is back. Collect, meals and sharing: FoodDetailPage.
#include <memory>
#include <vector>

#include "diet/DietRecords.h"
#include "diet/FoodDetailPage.h"
#include "diet/FoodDetailViews.h"
#include "diet/FoodSections.h"

class MaterialDetailViewController : public FoodDetailPage,
                                     public collectFoodProtocol,
                                     public changeSuitableViewDelegate,
                                     public TelescopicFoodEffectViewProtocol,
                                     public pf::ScrollViewDelegate {
public:
    static constexpr const char* kTitle = "食材详情";
    static constexpr int kSectionCount = 7, kSectionTagBase = 500;
    static constexpr double kHeaderTop = 44;

    MaterialDetailViewController() : FoodDetailPage(kTitle) {}
    std::string className() const override { return "MaterialDetailViewController"; }

    FoodDetailTopView* foodTopView() const { return foodTopView_.get(); }
    SuitableAndTabooView* suitAndTabooView() const { return suitAndTabooView_.get(); }
    FoodEffectView* section(int number) const { return sections_[static_cast<std::size_t>(number)].get(); }
    double totalHeight() const { return totalHeight_; }
    double suitableViewHeight() const { return suitableViewHeight_; }
    // The food material as the reply gave it.
    const diet::Material& dataDict() const { return dataDict_; }

    static double countTextHeight(const std::optional<std::string>& text);
    static std::optional<std::string> changeBrStringWithString(const std::optional<std::string>& text);

    void saveFoodToMyAccount(bool collected) override;
    void changeSuitableViewWithIsOpen(bool isOpen) override;
    void telescopicContentViewWithTag(int tag) override;
    void scrollViewDidScroll(pf::ScrollView& scrollView) override;

protected:
    std::string kind() const override { return "2"; }
    std::string shareType() const override { return "SCShare"; }
    std::shared_ptr<pf::Image> sharePicture() const override;
    void getDictionary() override;

private:
    void build(diet::Material record);
    void createFoodTopView(const diet::Material& record);
    void createSuitableAndTabooView(const diet::Material& record);
    void createContentView(const diet::Material& record);
    // Hangs each section below the one before it and ends the content 20 below the last.
    void stackSections();

    diet::Material dataDict_;
    std::shared_ptr<FoodDetailTopView> foodTopView_;
    std::shared_ptr<SuitableAndTabooView> suitAndTabooView_;
    std::vector<std::shared_ptr<FoodEffectView>> sections_;
    std::vector<float> telescopicArr_;
    std::vector<int> isOpenArr_;
    double totalHeight_ = 0, suitableViewHeight_ = 0, section0Top_ = 0;
};
