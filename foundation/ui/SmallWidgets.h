/*
 * Combines ready-made platform views into widgets that screens can place directly. Child views are
 * held by shared pointers and handed out by accessors, so a caller may keep one beyond the
 * widget's life. MyLabel's delegate is a plain pointer that the widget does not own, so whoever
 * sets it must clear it before the delegate goes away. Widgets that paint themselves do so in
 * drawRect, and MyPageControl's setters ask for a redraw after a change.
 */
#pragma once
// Small widgets of many screens: a text field over a grey hair line, a page indicator
// drawn from two pictures, a toolbar item (icon over caption), a tappable picture with
// a caption, a label that reports taps, and a vertical dashed line.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextField.h"

// Takes its size from the constructor's frame: the field and the line get fixed rectangles there,
// and nothing in this class moves them when the view is resized later.
class OBTextField : public pf::View, public pf::TextFieldDelegate {
public:
    OBTextField(pf::Rect frame, const std::string& placeHolder, pf::KeyboardType keyBoardType, int font,
                pf::TextBorderStyle borderStyle, pf::Color textColor, bool secureTextEntry,
                pf::ReturnKeyType returnKeyType);
    ~OBTextField() override;
    std::string className() const override { return "OBTextField"; }
    std::shared_ptr<pf::TextField> obTextField() const { return obTextField_; }
    std::shared_ptr<pf::ImageView> lineImageView() const { return lineImageView_; }
    // Only stores the view, whose picture then changes when editing begins and ends. Adding it to
    // a superview is left to the caller.
    void setLineImageView(std::shared_ptr<pf::ImageView> v) { lineImageView_ = std::move(v); }

    bool textFieldShouldBeginEditing(pf::TextField&) override;
    void textFieldDidEndEditing(pf::TextField&) override;
    bool textFieldShouldReturn(pf::TextField&) override;

private:
    std::shared_ptr<pf::TextField> obTextField_;
    std::shared_ptr<pf::ImageView> lineImageView_;
};

class MyPageControl : public pf::PageControl {
public:
    explicit MyPageControl(pf::Rect frame);
    std::string className() const override { return "MyPageControl"; }
    void setCurrentPage(int page);
    double kSpacing() const { return kSpacing_; }
    // The spacing enters the row width and the step between dots, so a change needs a redraw to
    // show.
    void setKSpacing(double s) { kSpacing_ = s; setNeedsDisplay(); }
    void updateDots();
    void drawRect(pf::Rect rect) override;

protected:
    void drawContent(pf::GraphicsContext& ctx) override;

private:
    std::shared_ptr<pf::Image> activeImage_, inactiveImage_;
    double kSpacing_ = 5;
    // Owns the subviews that the constructor detached, which would otherwise lose their
    // superview's reference.
    std::vector<std::shared_ptr<pf::View>> usedToRetainOriginalSubview_;
};

// Text and picture are kept both here and in the child views, and the setters update the two
// together. A picture set directly on imageView() does not show up in image().
class ItemView : public pf::View {
public:
    ItemView();
    std::string className() const override { return "ItemView"; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    std::shared_ptr<pf::Image> image() const { return image_; }
    void setImage(std::shared_ptr<pf::Image> i);
    std::shared_ptr<pf::ImageView> imageView() const { return imageView_; }
    std::string SWBH, FLDH, MC;

private:
    std::string text_;
    std::shared_ptr<pf::Image> image_;
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::Label> caption_;
};

// The children are made on first use and sized from the frame at that moment, so the frame should
// be final before topImageView, descripLabel or addUpOriginImage is called.
class BtnImageView : public pf::ImageView {
public:
    explicit BtnImageView(pf::Rect frame);
    std::string className() const override { return "BtnImageView"; }
    std::shared_ptr<pf::ImageView> topImageView();
    std::shared_ptr<pf::Label> descripLabel();
    // Returns the view itself, so calls can be chained.
    BtnImageView& addUpOriginImage(std::shared_ptr<pf::Image> image, double radius, const pf::Font& font,
                                   pf::Color textColor, const std::string& text);

private:
    std::shared_ptr<pf::ImageView> topImageView_;
    std::shared_ptr<pf::Label> descripLabel_;
};

// The delegate's method takes a MyLabel reference before the class is defined, so the name has to
// be declared first.
class MyLabel;
class MyLabelDelegate {
public:
    virtual ~MyLabelDelegate() = default;
    virtual void myLabel_touchesWtihTag(MyLabel& label, long tag) = 0;
};

class MyLabel : public pf::Label {
public:
    explicit MyLabel(pf::Rect frame);
    std::string className() const override { return "MyLabel"; }
    MyLabelDelegate* delegate() const { return delegate_; }
    void setDelegate(MyLabelDelegate* d) { delegate_ = d; }
    // Left empty so that the base class's handling of a starting touch does not run; the tap is
    // judged on release.
    void touchesBegan(const pf::Touches&) override {}
    void touchesEnded(const pf::Touches& touches) override;

private:
    MyLabelDelegate* delegate_ = nullptr;
};

// Draws along its left edge with a length taken from the bounds, so the height alone decides how
// long the line is.
class LineOfDashesView : public pf::View {
public:
    using pf::View::View;
    std::string className() const override { return "LineOfDashesView"; }
    void drawRect(pf::Rect rect) override;
};
