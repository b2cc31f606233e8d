/*
 * Keeps the per-state values in maps and shows those of the current state through one label and
 * one image view. The per-state setters and state changes go through refresh(), which writes both
 * subviews and lays them out at once, while the inset setters only ask for a later layout. Layout
 * takes the content insets off the bounds, then places image and title from that same rect, so the
 * two rect methods must compute matching widths.
 */
#pragma once
// A button: title, title colour, image and background image per control state (the
// exact state if set, else the normal state's), a title label and an image view laid
// out side by side within the content insets, and target-action from Control.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace pf {

// RoundedRect is a second name for System, so the two compare equal and one switch cannot have a
// case for both.
enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd, RoundedRect = System };

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    explicit Button(Rect frame, ButtonType type = ButtonType::Custom);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    std::string className() const override { return "Button"; }
    std::vector<std::string> displayedTexts() const override;

    ButtonType buttonType() const { return type_; }

    // Passing nullopt removes the entry for that exact state, which brings back the normal state's
    // title; an empty string is an entry of its own and shows no title.
    void setTitle(std::optional<std::string> title, ControlState state);
    std::optional<std::string> titleForState(ControlState state) const;
    void setAttributedTitle(std::optional<AttributedString> title, ControlState state);
    std::optional<AttributedString> attributedTitleForState(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state);
    // With no colour set, a custom button gives white and other types the tint, or a grey when
    // disabled.
    Color titleColorForState(ControlState state) const;
    void setImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> imageForState(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> backgroundImageForState(ControlState state) const;

    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    std::optional<AttributedString> currentAttributedTitle() const { return attributedTitleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }

    // Text and text colour set through this pointer last only until the next refresh(), which
    // writes them again from the maps.
    Label* titleLabel() const { return titleLabel_.get(); }
    ImageView* imageView() const { return imageView_.get(); }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets e) { contentInsets_ = e; setNeedsLayout(); }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets e) { titleInsets_ = e; setNeedsLayout(); }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets e) { imageInsets_ = e; setNeedsLayout(); }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool a) { adjustsImageWhenHighlighted_ = a; }

    // Ignores the given size and adds up the natural sizes.
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    // Where the title and the image go for the current state.
    Rect titleRectForContentRect(Rect contentRect) const;
    // When centred, a 20 wide image and a 40 wide title in a 100 wide rect start at 20 and 40.
    Rect imageRectForContentRect(Rect contentRect) const;
    Rect contentRectForBounds(Rect bounds) const { return contentInsets_.apply(bounds); }

protected:
    void stateDidChange() override;
    void drawContent(GraphicsContext& ctx) override;

private:
    void refresh();
    Size titleSize() const;
    Size imageSize() const;
    // Combined states are not split: Highlighted and Disabled together match neither single entry
    // and get the Normal value.
    template <class T>
    static std::optional<T> lookup(const std::map<unsigned, T>& m, ControlState s) {
        auto it = m.find(unsigned(s));
        if (it != m.end()) return it->second;
        it = m.find(unsigned(ControlState::Normal));
        if (it != m.end()) return it->second;
        return std::nullopt;
    }

    ButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, std::shared_ptr<Image>> images_, backgrounds_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

}  // namespace pf
