/*
 * Assembles a button's look from a label, an optional underline, icon and red dot, all placed by
 * constraints against the button or each other. A create call fills only the members its look
 * needs; the later state calls test those members for null, so they do nothing for parts a look
 * lacks. The create calls use shared_from_this, so the button must already be held by a
 * shared_ptr, and one call per button is expected, because a second would add its views on top of
 * the first set.
 */
#include "foundation/ui/NewsCategoryButton.h"

#include "platform/ui/Constraints.h"

namespace {
// These colours cross the looks: kNewsLine is also the selected title of a tab-bar item, and
// kBaikeBlue the selected title of both category tabs.
const pf::Color kNewsLine = pf::Color::rgb(108, 199, 232);
const pf::Color kBaikeBlue = pf::Color::rgb(36, 157, 216);
const pf::Color kTabGrey = pf::Color::rgb(101, 101, 101);
}  // namespace

void NewsCategoryButton::layoutSubviews() {
    pf::Button::layoutSubviews();
    // The underline lives inside the title label, which places it by its constraints.
    if (label_) label_->layoutIfNeeded();
}

// Leaves the label without constraints. Each caller sets them afterwards, once addSubview has put
// the label and the button in one view tree.
void NewsCategoryButton::makeLabel(const std::string& title, double size, pf::Color color) {
    label_ = std::make_shared<pf::Label>();
    label_->setFont(pf::Font::systemFont(size));
    label_->setText(title);
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setTextColor(color);
    addSubview(label_);
}

// Needs label_, so makeLabel must run first. The line is a child of the label and takes its width;
// it starts hidden until changeColor finds the button selected.
void NewsCategoryButton::makeUnderline(pf::Color color, double height) {
    view_ = std::make_shared<pf::View>();
    view_->setBackgroundColor(color);
    view_->setHidden(true);
    label_->addSubview(view_);
    auto label = label_;
    view_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.right.equalTo(label);
        make.bottom.equalTo(label);
        make.height.equalTo(height);
    });
}

void NewsCategoryButton::createButtonWithTitle(const std::string& title) {
    makeLabel(title, 14, pf::Color::black());
    auto self = shared_from_this();
    label_->makeConstraints([&](pf::ConstraintMaker& make) { make.edges.equalTo(self); });
    makeUnderline(kNewsLine, 4);
}

// The label is 90 wide whatever the title, so the underline is 90 wide too, not as wide as the
// button.
void NewsCategoryButton::createBaikeButtonWithTitle(const std::string& title) {
    makeLabel(title, 17, pf::Color::black());
    auto self = shared_from_this();
    label_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.bottom.equalTo(self);
        make.centerX.equalTo(self);
        make.width.equalTo(90);
    });
    makeUnderline(kBaikeBlue, 3);
}

void NewsCategoryButton::createTabbarButtonWithTitle(const std::string& title, const std::string& imageName) {
    auto self = shared_from_this();
    imgView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed(imageName));
    addSubview(imgView_);
    imgView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.centerX.equalTo(self);
        make.top.equalTo(self).offset(5);
        make.width.height.equalTo(25);
    });
    pointView_ = std::make_shared<pf::View>();
    pointView_->setBackgroundColor(pf::Color::rgb(255, 0, 0));
    pointView_->setClipsToBounds(true);
    // Half of the dot's side of 8, which makes the square a circle.
    pointView_->layer().setCornerRadius(4);
    pointView_->setHidden(true);
    addSubview(pointView_);
    auto icon = imgView_;
    pointView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(icon);
        // The dot overlaps the icon's right edge by 4: in a button 80 wide the icon spans 27.5 to
        // 52.5 and the dot 48.5 to 56.5.
        make.left.equalTo(pf::ViewAttribute::right(icon)).offset(-4);
        make.width.height.equalTo(8);
    });
    makeLabel(title, 11, kTabGrey);
    label_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.bottom.equalTo(self);
        make.centerX.equalTo(self);
        make.width.equalTo(80);
        make.height.equalTo(19);
    });
}

void NewsCategoryButton::createFoodSearchButtonWithTitle(const std::string& title) {
    auto self = shared_from_this();
    // The row that clears the history is recognised by its exact title. It keeps both image views
    // and their constraints but gets no pictures, so a changed title text must be changed here as
    // well.
    const bool clearRow = title == "清空搜索历史";
    auto leading = std::make_shared<pf::ImageView>();
    if (!clearRow) leading->setImage(pf::Image::imageNamed("search_history_food"));
    addSubview(leading);
    leading->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(self).offset(10);
        make.centerY.equalTo(self);
        make.width.height.equalTo(15);
    });
    makeLabel(title, 12, kTabGrey);
    label_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.bottom.equalTo(self);
        make.left.equalTo(self).offset(20);
        make.right.equalTo(self).offset(-20);
    });
    imgView_ = std::make_shared<pf::ImageView>();
    if (!clearRow) imgView_->setImage(pf::Image::imageNamed("right_jb"));
    addSubview(imgView_);
    imgView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.centerY.equalTo(self);
        make.right.equalTo(self).offset(-10);
        make.width.height.equalTo(9);
    });
    // No member keeps the separator; the button's subview list holds it from here on.
    auto line = std::make_shared<pf::View>();
    line->setBackgroundColor(pf::Color::rgb(179, 179, 179));
    addSubview(line);
    line->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(self).offset(5);
        make.right.equalTo(self).offset(-5);
        make.bottom.equalTo(self);
        make.height.equalTo(0.5);
    });
}

// Reads the selected flag and does not set it, so the flag has to change before the call. A look
// without an underline only has its title recoloured.
void NewsCategoryButton::changeColor() {
    if (!label_) return;
    if (view_) view_->setHidden(!isSelected());
    label_->setTextColor(isSelected() ? kBaikeBlue : pf::Color::black());
}

// The title colour follows the selected flag, but the picture is whatever the caller names, so the
// caller has to pick the one that fits the state.
void NewsCategoryButton::changeImage(const std::string& imageName) {
    if (label_) label_->setTextColor(isSelected() ? kNewsLine : kTabGrey);
    if (imgView_) imgView_->setImage(pf::Image::imageNamed(imageName));
}

void NewsCategoryButton::showCirclePointWithNotiCount(bool hidden) {
    if (pointView_) pointView_->setHidden(hidden);
}
