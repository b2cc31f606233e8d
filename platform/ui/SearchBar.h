#pragma once
// A search field on a grey bar, with a cancel button ("取消") that shows when asked.
// Typing goes into the inner text field (its return key is "Search"); the bar tells its
// delegate as the platform's search bar does: begin and end of editing, each change of
// the text, the keyboard's search key and the cancel button. Setting the text from code
// tells nobody.
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace pf {

class SearchBar;
class Button;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual void textDidChange(SearchBar&, const std::string& searchText) { (void)searchText; }
    virtual void searchButtonClicked(SearchBar&) {}
    virtual void cancelButtonClicked(SearchBar&) {}
};

class SearchBar : public View, private TextFieldDelegate {
public:
    static constexpr double kDefaultHeight = 44;
    static constexpr double kCancelWidth = 56;

    SearchBar();
    explicit SearchBar(Rect frame);
    ~SearchBar() override;
    std::string className() const override { return "SearchBar"; }

    const std::string& text() const;
    void setText(std::string text);
    const std::string& placeholder() const;
    void setPlaceholder(std::string placeholder);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    Color barTintColor() const { return barTint_; }
    void setBarTintColor(Color c) { barTint_ = c; setNeedsDisplay(); }

    SearchBarDelegate* delegate() const { return delegate_; }
    void setDelegate(SearchBarDelegate* d) { delegate_ = d; }

    TextField& textField() const { return *field_; }
    Button& cancelButton() const { return *cancel_; }
    bool isFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    bool textFieldShouldBeginEditing(TextField&) override;
    void textFieldDidBeginEditing(TextField&) override;
    bool textFieldShouldEndEditing(TextField&) override;
    void textFieldDidEndEditing(TextField&) override;
    bool textFieldShouldReturn(TextField&) override;

    friend class SearchDisplayController;
    // The search display controller on this bar hears everything after the delegate.
    SearchBarDelegate* controllerHook_ = nullptr;

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    bool showsCancel_ = false;
    Color barTint_ = Color::rgb(201, 201, 206);
    SearchBarDelegate* delegate_ = nullptr;
};

}  // namespace pf
