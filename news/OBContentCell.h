#pragma once
// The article row of the cell family: picture, title, two lines of text, author and a mark
// with its count, on a light-grey ground one screen wide and 110 points high. It keeps the
// model it is handed and writes nothing of it into its views: the picture stays empty and
// the count shows its placeholder "21". A touch released anywhere on the row reports the
// row, index 0 and the model to the row's delegate.
#include <any>
#include <memory>
#include <string>

#include "news/ArticleRowViews.h"
#include "platform/ui/Control.h"
#include "screens/OBTableViewCell.h"

class OBContentCell : public OBTableViewCell, public ArticleRowViews {
public:
    static constexpr double kHeight = 110;
    OBContentCell(pf::TableViewCellStyle style = pf::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "OBContentCell"; }

    static double viewHeightModel(const std::any& model) {
        (void)model;
        return kHeight;
    }
    void setCellModel(const std::any& model) override { setModel(model); }

    const std::shared_ptr<pf::Control>& touchControl() const { return touchControl_; }

private:
    std::shared_ptr<pf::Control> touchControl_;
};
