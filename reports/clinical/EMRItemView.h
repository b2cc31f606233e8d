#pragma once
// One card of the medical-record timeline: "病历类型：<type>" in blue over
// "主       诉：<complaint>" in black on white, and, once a link text is set, a faint
// separator under them, the card then 67 points high (44 without).
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class EMRItemView : public pf::View {
public:
    static constexpr double kHeight = 44, kHeightWithLink = 67;

    EMRItemView();
    std::string className() const override { return "EMRItemView"; }

    void setMedicalRecordType(const std::string& type);
    void setMainSuit(const std::string& mainSuit);
    // Keeps the text; a text that is not empty shows the separator and makes the card 67 high.
    void setRecipeStrURL(const std::string& url);
    const std::string& recipeStrURL() const { return recipeStrURL_; }
    double preferredHeight() const { return recipeStrURL_.empty() ? kHeight : kHeightWithLink; }

    // What the record detail is opened with.
    std::string HYBH, JZBH, CXMM, BGBH, name, gender, age;
    // A tap on the card.
    std::function<void(EMRItemView&)> onTap;

    const std::shared_ptr<pf::Label>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<pf::Label>& mainSuitLabel() const { return mainSuitLabel_; }
    const std::shared_ptr<pf::View>& separator() const { return separator_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> typeLabel_, mainSuitLabel_;
    std::shared_ptr<pf::View> separator_;
    std::string recipeStrURL_;
};
