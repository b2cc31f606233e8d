#pragma once
// The tiles of the day meal record:
//   - FootView: one recorded food, a 45-point picture 5 in from the tile's top left and
//     its name (10 points, centred, 15 high) under it; it keeps the food's MC, SWBH and
//     FLDH for the tap that opens it. Clear background.
//   - MealView: a meal's badge (56 x 70 in the record): a 20-point icon 18 from the left
//     and 20 from the top, the meal's name (12 points, centred, 20 high) under it, and
//     light-grey lines 0.3 thick along its bottom and right edges. White background.
//   - FootScrollView: a meal's strip of food tiles, 55 wide each from 10 points in, on
//     (238, 239, 243) with a grey line along its bottom; its content is at least the
//     screen width less 50 wide, wider when the tiles need it (then it scrolls).
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class FootView : public pf::View {
public:
    FootView();
    std::string className() const override { return "FootView"; }
    std::vector<std::string> displayedTexts() const override { return {text_}; }

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::shared_ptr<pf::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<pf::Image> image);
    pf::ImageView* imageView() const { return imageView_.get(); }
    pf::Label* nameLabel() const { return label_.get(); }
    const std::string& SWBH() const { return SWBH_; }
    void setSWBH(std::string v) { SWBH_ = std::move(v); }
    const std::string& FLDH() const { return FLDH_; }
    void setFLDH(std::string v) { FLDH_ = std::move(v); }
    const std::string& MC() const { return MC_; }
    void setMC(std::string v) { MC_ = std::move(v); }
    void layoutSubviews() override;

private:
    std::string text_, SWBH_, FLDH_, MC_;
    std::shared_ptr<pf::Image> image_;
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::Label> label_;
};

class MealView : public pf::View {
public:
    MealView();
    std::string className() const override { return "MealView"; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::shared_ptr<pf::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<pf::Image> image);
    pf::ImageView* iconView() const { return icon_.get(); }
    void layoutSubviews() override;

private:
    std::string text_;
    std::shared_ptr<pf::Image> image_;
    std::shared_ptr<pf::ImageView> icon_;
    std::shared_ptr<pf::Label> label_;
    std::shared_ptr<pf::View> bottomLine_, rightLine_;
};

class FootScrollView : public pf::ScrollView {
public:
    static constexpr double kLead = 10;
    static constexpr double kTileWidth = 55;
    // The content is never narrower than the screen width less this.
    static constexpr double kScreenInset = 50;

    explicit FootScrollView(pf::Rect frame = {});
    std::string className() const override { return "FootScrollView"; }

    pf::View* container() const { return container_.get(); }
    // The running content width: kLead plus one tile width per tile held.
    double width() const { return width_; }
    void addFootView(const std::shared_ptr<FootView>& tile);
    // Puts the tiles in after those held, in their order, and widens the content once.
    void addFootViews(const std::vector<std::shared_ptr<FootView>>& tiles);
    void removeAllFootView();
    void updatecontainer();
    std::vector<FootView*> tiles() const;
    void layoutSubviews() override;

private:
    void initSubView();
    double width_ = kLead;
    std::shared_ptr<pf::View> container_, line_;
};
