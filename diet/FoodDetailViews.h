#pragma once
// The two views at the head of the food-material page:
//   - FoodDetailTopView: the material's picture (the picture "1" until it arrives) with a
//     120-point column at its right holding the name, the alias line "别名:%@" and the
//     collect button; a tap on the button tells the delegate whether the material is
//     collected now, and the page changes the button after the server's answer;
//   - SuitableAndTabooView: the folding panel "适宜与禁忌": a 40-point title row with its
//     arrow, then the group "适宜人群" under it and the group "禁忌人群" at its foot. A tap
//     on the title row turns the arrow and tells the delegate whether the panel was open;
//     the page hides the groups and sizes the panel.
#include <memory>
#include <optional>
#include <string>

#include "diet/DietRecords.h"
#include "diet/DietWidgets.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class collectFoodProtocol {
public:
    virtual ~collectFoodProtocol() = default;
    virtual void saveFoodToMyAccount(bool collected) { (void)collected; }
};

class changeSuitableViewDelegate {
public:
    virtual ~changeSuitableViewDelegate() = default;
    virtual void changeSuitableViewWithIsOpen(bool isOpen) { (void)isOpen; }
};

namespace diet {
// The diet blue of section titles, and the food-material header's green.
inline const pf::Color kDietBlue = pf::Color::rgb(105, 195, 225);
inline const pf::Color kHeaderGreen = pf::Color::rgb(110, 216, 159);
}  // namespace diet

class FoodDetailTopView : public pf::View {
public:
    static constexpr double kHeight = 150, kColumnWidth = 120;
    FoodDetailTopView() = default;
    std::string className() const override { return "FoodDetailTopView"; }
    void loadDataToViewWithDiction(const diet::Material& record);
    void collectFood();
    // The button's pictures for a collected or uncollected material.
    void showCollected(bool collected);

    collectFoodProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(collectFoodProtocol* d) { delegate_.set(d); }
    bool isCollectedOrNot() const { return isCollectedOrNot_; }
    void setIsCollectedOrNot(bool v) { isCollectedOrNot_ = v; }
    const std::shared_ptr<pf::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& suitableLabel() const { return suitableLabel_; }
    const std::shared_ptr<pf::Button>& collectionBtn() const { return collectionBtn_; }

private:
    bool isCollectedOrNot_ = false;
    std::shared_ptr<pf::ImageView> topImageView_;
    std::shared_ptr<pf::Label> titleLabel_, suitableLabel_;
    std::shared_ptr<pf::Button> collectionBtn_;
    pf::DelegateRef<collectFoodProtocol> delegate_;
};

class SuitableAndTabooView : public pf::View {
public:
    static constexpr double kTitleRowHeight = 40, kGroupExtra = 50;
    SuitableAndTabooView() = default;
    std::string className() const override { return "SuitableAndTabooView"; }
    void createViewWithSuitableString(const std::optional<std::string>& suitable,
                                      const std::optional<std::string>& taboo);
    void changeView();
    // A group's text height: the measure, at least 40.
    static double countTextHeight(const std::string& text);

    changeSuitableViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(changeSuitableViewDelegate* d) { delegate_.set(d); }
    bool isOpen() const { return isOpen_; }
    const std::shared_ptr<pf::Control>& titleRow() const { return titleRow_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ImageView>& lineImageView() const { return lineImageView_; }
    const std::shared_ptr<pf::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<SuitableDetailView>& suitableView() const { return suitableView_; }
    const std::shared_ptr<SuitableDetailView>& tabooView() const { return tabooView_; }

private:
    bool isOpen_ = false;
    std::shared_ptr<pf::Control> titleRow_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::ImageView> lineImageView_, arrowImageView_;
    std::shared_ptr<SuitableDetailView> suitableView_, tabooView_;
    pf::DelegateRef<changeSuitableViewDelegate> delegate_;
};
