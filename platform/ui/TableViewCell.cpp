/*
 * Builds a table row out of subviews and keeps them in step with the cell's accessory, selection
 * and separator state. The constructor creates the content view, labels and separator once; the
 * accessory and the selected background come and go later as state changes. The accessory,
 * background and separator setters store a value, adjust the subview tree and request a layout,
 * and layoutSubviews then computes the frames from the bounds, margins and style. Selection works
 * at once instead: updateSelectionLook inserts or removes the grey background and sizes it itself.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/Button.h"

namespace pf {

namespace {
// Used three ways: the accessory's distance from the right edge, the gap between image and text,
// and the side margins where layout margins do not apply.
constexpr double kCellMargin = 15;
constexpr double kAccessoryGap = 10;
constexpr double kSeparatorHeight = 0.5;

// The chevron and the check mark, drawn in the platform's colours.
class StandardAccessory : public View {
public:
    // The frame set here is the accessory's final size, since layoutSubviews moves it but keeps
    // its width and height. With interaction off, the mark does not take touches meant for the
    // row.
    explicit StandardAccessory(TableViewCellAccessoryType type) : type_(type) {
        setBackgroundColor(std::nullopt);
        setOpaque(false);
        setUserInteractionEnabled(false);
        if (type == TableViewCellAccessoryType::Checkmark) setFrame(Rect(0, 0, 14, 11));
        else setFrame(Rect(0, 0, 8, 13));
    }
    std::string className() const override {
        return type_ == TableViewCellAccessoryType::Checkmark ? "TableViewCellCheckmark" : "TableViewCellDisclosure";
    }
    void drawRect(Rect) override {
        GraphicsContext* ctx = GraphicsContext::current();
        if (!ctx) return;
        Rect b = bounds();
        ctx->setLineWidth(2);
        ctx->beginPath();
        if (type_ == TableViewCellAccessoryType::Checkmark) {
            // The check mark follows the tint colour, while the chevron keeps a fixed grey.
            ctx->setStrokeColor(tintColor());
            ctx->moveTo(1, b.height() / 2);
            ctx->lineTo(b.width() * 0.4, b.height() - 1);
            ctx->lineTo(b.width() - 1, 1);
        } else {
            ctx->setStrokeColor(Color::rgb(199, 199, 204));
            ctx->moveTo(1, 1);
            ctx->lineTo(b.width() - 1.5, b.height() / 2);
            ctx->lineTo(1, b.height() - 1);
        }
        ctx->strokePath();
    }

private:
    TableViewCellAccessoryType type_;
};
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::whiteColor());
    // The qualified call goes past the cell's own override, which would set ownLayoutMargins_ and
    // so shut out the table's margins for good.
    View::setLayoutMargins(EdgeInsets{8, kCellMargin, 8, kCellMargin});
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setBackgroundColor(std::nullopt);
    addSubview(contentView_);
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    textLabel_ = std::make_shared<Label>();
    textLabel_->setBackgroundColor(std::nullopt);
    contentView_->addSubview(textLabel_);
    // The Default style leaves detailTextLabel_ null. The other cases of the switch below, and of
    // the one in layoutSubviews, may use it without a check because of this test.
    if (style != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setBackgroundColor(std::nullopt);
        contentView_->addSubview(detailTextLabel_);
    }
    switch (style) {
        case TableViewCellStyle::Default:
            textLabel_->setFont(Font::systemFont(17));
            break;
        case TableViewCellStyle::Value1:
            textLabel_->setFont(Font::systemFont(17));
            detailTextLabel_->setFont(Font::systemFont(17));
            detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            textLabel_->setFont(Font::boldSystemFont(12));
            textLabel_->setTextColor(Color::rgb(0, 122, 255));
            textLabel_->setTextAlignment(TextAlignment::Right);
            detailTextLabel_->setFont(Font::systemFont(15));
            break;
        case TableViewCellStyle::Subtitle:
            textLabel_->setFont(Font::systemFont(17));
            detailTextLabel_->setFont(Font::systemFont(12));
            break;
    }
    separator_ = std::make_shared<View>();
    separator_->setBackgroundColor(Color::rgb(200, 199, 204));
    separator_->setUserInteractionEnabled(false);
    addSubview(separator_);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType t) {
    accessoryType_ = t;
    updateAccessory();
}

// The old view has to leave the cell before its pointer is replaced, or it would stay a subview
// that layout no longer positions. Passing null brings back the view for accessoryType_.
void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(v);
    updateAccessory();
}

// Rebuilds the accessory from scratch: the previous standard view is dropped first, so repeated
// calls do not pile up subviews. While a custom view is set no standard one exists, but
// accessoryType_ is kept and takes effect once the custom view is cleared.
void TableViewCell::updateAccessory() {
    if (standardAccessory_) {
        standardAccessory_->removeFromSuperview();
        standardAccessory_.reset();
    }
    if (accessoryView_) {
        addSubview(accessoryView_);
    } else {
        switch (accessoryType_) {
            case TableViewCellAccessoryType::None:
                break;
            case TableViewCellAccessoryType::DisclosureIndicator:
            case TableViewCellAccessoryType::Checkmark:
                standardAccessory_ = std::make_shared<StandardAccessory>(accessoryType_);
                break;
            case TableViewCellAccessoryType::DetailButton:
            case TableViewCellAccessoryType::DetailDisclosureButton: {
                auto b = Button::buttonWithType(ButtonType::DetailDisclosure);
                b->setFrame(Rect(0, 0, 22, 22));
                standardAccessory_ = b;
                break;
            }
        }
        if (standardAccessory_) addSubview(standardAccessory_);
    }
    setNeedsLayout();
}

// Follows the same precedence as updateAccessory. The pointer is borrowed and lasts until the
// accessory is next changed.
View* TableViewCell::currentAccessoryView() const {
    if (accessoryView_) return accessoryView_.get();
    return standardAccessory_.get();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // Index 0 puts it beneath everything, including a selected background that is already showing.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Setting null while the cell is selected does not leave it bare: updateSelectionLook makes a new
// default grey view.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> v) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(v);
    updateSelectionLook();
    setNeedsLayout();
}

void TableViewCell::setSelected(bool s, bool) {
    selected_ = s;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool h, bool) {
    highlighted_ = h;
    updateSelectionLook();
}

// Selected and highlighted share one background, so clearing one flag keeps it visible while the
// other is still set. The default view is created on first need and then kept, merely detached
// when not shown.
void TableViewCell::updateSelectionLook() {
    bool show = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (show && !selectedBackgroundView_) {
        selectedBackgroundView_ = std::make_shared<View>();
        selectedBackgroundView_->setBackgroundColor(Color::rgb(217, 217, 217));
    }
    if (!selectedBackgroundView_) return;
    if (show) {
        // Inserted only when not already in the cell, so repeated calls keep the order. Index 1
        // places it above backgroundView_ but still below the content view.
        if (selectedBackgroundView_->superview() != this)
            insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
        selectedBackgroundView_->setFrame(bounds());
    } else {
        selectedBackgroundView_->removeFromSuperview();
    }
}

// Clears the flags directly, not through the virtual setters, so overrides of setSelected and
// setHighlighted do not run. Text, image and accessory stay as they were; whoever fills the row
// must set them again.
void TableViewCell::prepareForReuse() {
    selected_ = highlighted_ = false;
    updateSelectionLook();
}

void TableViewCell::setSeparatorAppearance(TableViewCellSeparatorStyle style, Color color, EdgeInsets inset) {
    separatorHidden_ = style == TableViewCellSeparatorStyle::None;
    separator_->setBackgroundColor(color);
    tableSeparatorInset_ = inset;
    setNeedsLayout();
}

// Marks the margins as the cell's own. The flag is not cleared again, not even by prepareForReuse,
// so later values from the table are ignored.
void TableViewCell::setLayoutMargins(EdgeInsets m) {
    ownLayoutMargins_ = true;
    View::setLayoutMargins(m);
}

void TableViewCell::setTableLayoutMargins(EdgeInsets m) {
    if (!ownLayoutMargins_ && m != layoutMargins()) View::setLayoutMargins(m);
}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    double w = b.width(), h = b.height();
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);

    double contentWidth = w;
    // A worked row: width 320, height 44 and an 8 by 13 chevron put it at x = 320 - 15 - 8 = 297
    // and y = round(15.5) = 16. The content view then ends 10 points before it, at 287.
    if (View* acc = currentAccessoryView()) {
        Size as = acc->bounds().size;
        acc->setFrame(Rect(w - kCellMargin - as.width, std::round((h - as.height) / 2), as.width, as.height));
        contentWidth = w - kCellMargin - as.width - kAccessoryGap;
    }
    contentView_->setFrame(Rect(0, 0, contentWidth, h));

    // Before system 8.0 there are no layout margins: the content keeps the fixed 15 points.
    const bool margins = Device::current().systemVersionFloat() >= 8.0f;
    const double left = margins ? layoutMargins().left : kCellMargin;
    const double right = margins ? layoutMargins().right : kCellMargin;
    double textX = left;
    if (auto img = imageView_->image()) {
        Size is = img->size();
        imageView_->setFrame(Rect(left, std::round((h - is.height) / 2), is.width, is.height));
        textX = left + is.width + kCellMargin;
    } else {
        imageView_->setFrame(Rect(left, 0, 0, 0));
    }
    // In content width 287 with margins of 15 and no image, textX is 15 and the text gets 257
    // points. The clamp keeps a narrow cell or a wide image from giving a negative width.
    double textW = std::max(0.0, contentWidth - textX - right);
    switch (style_) {
        case TableViewCellStyle::Default:
            textLabel_->setFrame(Rect(textX, 0, textW, h));
            break;
        case TableViewCellStyle::Subtitle: {
            double th = std::ceil(textLabel_->font().lineHeight());
            double dh = detailTextLabel_->text().empty() ? 0 : std::ceil(detailTextLabel_->font().lineHeight());
            // Centres the two lines as one block. Line heights of 21 and 15 in a 44 point row give
            // top = 4, with the detail at 25; an empty detail counts as 0, so the title alone is
            // centred.
            double top = std::round((h - th - dh) / 2);
            textLabel_->setFrame(Rect(textX, top, textW, th));
            detailTextLabel_->setFrame(Rect(textX, top + th, textW, dh));
            break;
        }
        case TableViewCellStyle::Value1: {
            // The detail is measured first and takes what it needs, up to the whole text width;
            // the title gets the rest. With content width 287, margins of 15 and a detail 60 wide,
            // dx is 212 and the title is 212 - 15 - 10 = 187 wide.
            Size ds = detailTextLabel_->sizeThatFits(Size{textW, h});
            double dw = std::min(ds.width, textW);
            double dx = contentWidth - right - dw;
            detailTextLabel_->setFrame(Rect(dx, 0, dw, h));
            textLabel_->setFrame(Rect(textX, 0, std::max(0.0, dx - textX - kAccessoryGap), h));
            break;
        }
        case TableViewCellStyle::Value2: {
            textLabel_->setFrame(Rect(left, 0, 76, h));
            // A fixed 76 point title column and a 6 point gap: with a left margin of 15 the detail
            // starts at 97.
            double dx = left + 76 + 6;
            detailTextLabel_->setFrame(Rect(dx, 0, std::max(0.0, contentWidth - dx - right), h));
            break;
        }
    }

    EdgeInsets inset = separatorInset_.value_or(tableSeparatorInset_);
    separator_->setHidden(separatorHidden_);
    // An inset of 0 with a left margin of 15 still starts the line at 15. The right end follows
    // the inset alone, and is measured on the full cell width, so the line runs on under the
    // accessory.
    const double lineX = margins ? std::max(inset.left, left) : inset.left;
    separator_->setFrame(Rect(lineX, h - kSeparatorHeight, std::max(0.0, w - lineX - inset.right), kSeparatorHeight));
    // Repeated at each layout because accessories and other subviews added since would otherwise
    // cover the line.
    bringSubviewToFront(separator_.get());
}

}  // namespace pf
