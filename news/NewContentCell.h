#pragma once
// A plain article row (not of the cell family): picture, title, two lines of text, author,
// and the collect and share marks each with the placeholder count "21", on a light-grey
// ground one screen wide. It has no height of its own; the list that shows it gives one.
#include <memory>
#include <string>

#include "news/ArticleRowViews.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableViewCell.h"

class NewContentCell : public pf::TableViewCell, public ArticleRowViews {
public:
    NewContentCell(pf::TableViewCellStyle style = pf::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "NewContentCell"; }

    const std::shared_ptr<pf::ImageView>& shareImageView() const { return shareImageView_; }
    const std::shared_ptr<pf::Label>& shareCountLabel() const { return shareCountLabel_; }
    // Declared, never built.
    const std::shared_ptr<pf::ImageView>& lineImageView() const { return lineImageView_; }
    const std::shared_ptr<pf::Control>& touchControl() const { return touchControl_; }

private:
    std::shared_ptr<pf::ImageView> shareImageView_, lineImageView_;
    std::shared_ptr<pf::Label> shareCountLabel_;
    std::shared_ptr<pf::Control> touchControl_;
};
