#pragma once
// The header card of a report being read: the member's sex icon on the left, the name in
// bold beside it, under it a caption line (the institution, or "体检医生:" and the
// examining doctor for a lab sheet), and a last line with the age ("年龄:46岁") and the
// date ("日期:2015-03-02"). Owners give it its frame (the lab-sheet screen: 64 points
// below the top, 5-point side insets, 90 high).
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ExpandReadTopView : public pf::View {
public:
    struct Head {
        std::string sex;  // "男" is a man, any other text a woman
        std::string name, caption, age, date;
    };

    ExpandReadTopView();
    std::string className() const override { return "ExpandReadTopView"; }

    void reportLoadDataWithHead(const Head& head);

    // "report_sex_man" or "report_sex_woman".
    static std::string sexImageName(const std::string& sex);
    // "年龄:46岁" for a number, "年龄:" and the text as given otherwise, "" for none.
    static std::string ageCaption(const std::string& age);

    pf::ImageView* sexImageView() const { return sexImage_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> sexImage_;
    std::shared_ptr<pf::Label> name_, caption_, age_, date_;
};
