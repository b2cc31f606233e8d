#pragma once
// A row of a table view: a content view holding the standard text label, detail label
// and image view laid out by the cell's style, an accessory at the right, a separator
// line at the bottom, and the selected and highlighted looks.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace pf {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    // Subviews of the cell go here; it leaves room for the accessory.
    View* contentView() const { return contentView_.get(); }
    Label* textLabel() const { return textLabel_.get(); }
    // Null for the Default style, as on the platform.
    Label* detailTextLabel() const { return detailTextLabel_.get(); }
    ImageView* imageView() const { return imageView_.get(); }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t);
    // A custom accessory wins over the accessory type.
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    // Shown behind the content while selected or highlighted (a grey one by default).
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v);

    // The cell's own separator inset; unset: the table's.
    std::optional<EdgeInsets> separatorInset() const { return separatorInset_; }
    void setSeparatorInset(std::optional<EdgeInsets> e) { separatorInset_ = e; setNeedsLayout(); }
    // The cell's own layout margins; until set, the table's (15 points at the sides).
    // From system 8.0 the separator starts at the larger of the separator inset and the
    // left margin, and the standard image and labels start at the left margin.
    void setLayoutMargins(EdgeInsets m) override;

    bool isSelected() const { return selected_; }
    void setSelected(bool s) { setSelected(s, false); }
    virtual void setSelected(bool s, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { setHighlighted(h, false); }
    virtual void setHighlighted(bool h, bool animated);

    // Called by the table before it hands the cell out again from its reuse queue.
    virtual void prepareForReuse();

    void layoutSubviews() override;

    // Set by the table view as it lays the cell out.
    void setSeparatorAppearance(TableViewCellSeparatorStyle style, Color color, EdgeInsets inset);
    // Set by the table view as it lays the cell out; kept only while the cell has no
    // margins of its own.
    void setTableLayoutMargins(EdgeInsets m);
    View* separatorView() const { return separator_.get(); }
    // The view the accessory type stands for (or the custom accessory), null for none.
    View* currentAccessoryView() const;

private:
    void updateAccessory();
    void updateSelectionLook();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_, detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_, standardAccessory_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    std::shared_ptr<View> backgroundView_, selectedBackgroundView_;
    std::shared_ptr<View> separator_;
    std::optional<EdgeInsets> separatorInset_;
    EdgeInsets tableSeparatorInset_{0, 15, 0, 0};
    bool separatorHidden_ = false;
    bool ownLayoutMargins_ = false;
    bool selected_ = false, highlighted_ = false;
};

}  // namespace pf
