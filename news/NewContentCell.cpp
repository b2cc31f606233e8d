/*
 * Builds a plain article row once, in its constructor, at fixed positions measured from the main
 * screen's width.
 */
#include "news/NewContentCell.h"

#include "foundation/ui/UIView_KView_expend.h"
#include "platform/gfx/Screen.h"

NewContentCell::NewContentCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = pf::Screen::main().size().width;
    setFrame(pf::Rect(0, 0, w, frame().height()));
    setBackgroundColor(kGround);
    pf::View& content = *contentView();
    content.setBackgroundColor(pf::Color::clear());
    addArticleViews(content, w, 10);
    // At width 320 the collect icon is at 220 and its count runs from 235 to 270, exactly where
    // the share icon begins.
    addMark(content, pf::Rect(w - 100, 81, 10, 10), "news_collect", pf::Rect(w - 85, 79, 35, 16));
    shareImageView_ = UIView_KView_expend::getImageViewUseFrame(pf::Rect(w - 50, 81, 10, 10), "news_share");
    content.addSubview(shareImageView_);
    shareCountLabel_ = addCountLabel(content, pf::Rect(w - 35, 79, 35, 16));
}
