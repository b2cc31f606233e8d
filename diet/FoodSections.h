#pragma once
// The measured heights of the diet detail pages' texts, and two small views of food
// materials:
//   - FoodEffectView: one folding text section of the food-material page: a 40-point title
//     row (section icon, title, arrow) over the section's text, which the page shows and
//     hides. A section without text has a light-grey title and a row that ignores taps.
//   - MaterialInfomationView: one food material of a recipe's ingredients: its picture
//     (the picture "1" until it arrives), its name and its efficacy text on one paragraph.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace diet {

// How the detail pages size their texts: the height of a text in the 12-point system font
// wrapped to the screen's width less 40 (at most 1000 high); 200 on a system below 7.
struct DietMeasure {
    static double measure(const std::string& text);
    // A text's height on the pages: the measure, at least 40.
    static double atLeast40(double measure);
    // A recipe step's block: 40 up to a measure of 40, else the measure + 20 cut to whole points.
    static double stepBlock(double measure);
    // A recipe's steps: its CYZF split at every "12463457sdfgerwy"; none without CYZF.
    static std::vector<std::string> steps(const std::optional<std::string>& CYZF);
    // The food-material page's texts: every "<br> " and then every "<br>" left becomes a
    // line break. An absent text stays absent.
    static std::optional<std::string> brToLineBreak(const std::optional<std::string>& text);
};

}  // namespace diet

class TelescopicFoodEffectViewProtocol {
public:
    virtual ~TelescopicFoodEffectViewProtocol() = default;
    virtual void telescopicContentViewWithTag(int tag) { (void)tag; }
};

class FoodEffectView : public pf::View {
public:
    static constexpr double kRowHeight = 40;
    static constexpr int kRowTagBase = 400;
    // The icon of a section number; "" outside 0 to 6.
    static std::string iconName(int number);

    FoodEffectView() = default;
    std::string className() const override { return "FoodEffectView"; }
    void loadDataToViewWithContent(const std::optional<std::string>& content, const std::string& explain, int number);
    void telescopicView(pf::Control& row);

    TelescopicFoodEffectViewProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(TelescopicFoodEffectViewProtocol* d) { delegate_.set(d); }
    const std::shared_ptr<pf::Control>& topControl() const { return topControl_; }
    const std::shared_ptr<pf::ImageView>& explainImageView() const { return explainImageView_; }
    const std::shared_ptr<pf::Label>& explainLabel() const { return explainLabel_; }
    const std::shared_ptr<pf::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<pf::View>& downLineView() const { return downLineView_; }
    // Null when the section has no text.
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<pf::Control> topControl_;
    std::shared_ptr<pf::ImageView> explainImageView_, arrowImageView_;
    std::shared_ptr<pf::Label> explainLabel_, contentLabel_;
    std::shared_ptr<pf::View> downLineView_;
    pf::DelegateRef<TelescopicFoodEffectViewProtocol> delegate_;
};

class MaterialInfomationView : public pf::View {
public:
    MaterialInfomationView() = default;
    std::string className() const override { return "MaterialInfomationView"; }
    void loadDataToViewWithDictionary(const diet::Food& record);
    static std::optional<std::string> changeBrStringWithString(const std::optional<std::string>& text);
    const std::shared_ptr<pf::ImageView>& materialImageView() const { return materialImageView_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& effectLabel() const { return effectLabel_; }

private:
    std::shared_ptr<pf::ImageView> materialImageView_;
    std::shared_ptr<pf::Label> nameLabel_, effectLabel_;
};
