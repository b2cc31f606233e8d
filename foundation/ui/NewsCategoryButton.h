#pragma once
// One button class in four looks: the news category tab, the encyclopedia category tab,
// the tab-bar item (icon, small title, red dot) and the food search-history row. The
// owner builds one look, adds its own tap action and, after changing the selected flag,
// calls changeColor (category tabs) or changeImage (tab-bar items).
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class NewsCategoryButton : public pf::Button {
public:
    using pf::Button::Button;
    std::string className() const override { return "NewsCategoryButton"; }

    void createButtonWithTitle(const std::string& title);
    void createBaikeButtonWithTitle(const std::string& title);
    void createTabbarButtonWithTitle(const std::string& title, const std::string& imageName);
    void createFoodSearchButtonWithTitle(const std::string& title);
    void changeColor();
    void changeImage(const std::string& imageName);
    // Yes hides the red dot, no shows it.
    void showCirclePointWithNotiCount(bool hidden);

    // The category the button stands for, kept for the owner of a category bar.
    const std::string& categoryID() const { return categoryID_; }
    void setCategoryID(std::string id) { categoryID_ = std::move(id); }

    std::shared_ptr<pf::Label> label() const { return label_; }
    std::shared_ptr<pf::View> view() const { return view_; }
    std::shared_ptr<pf::ImageView> imgView() const { return imgView_; }
    std::shared_ptr<pf::View> pointView() const { return pointView_; }

    void layoutSubviews() override;

private:
    void makeLabel(const std::string& title, double size, pf::Color color);
    void makeUnderline(pf::Color color, double height);

    std::string categoryID_;
    std::shared_ptr<pf::Label> label_;
    std::shared_ptr<pf::View> view_;
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::View> pointView_;
};
