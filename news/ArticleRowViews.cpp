/*
 * Creates the shared article views with empty texts, adds them to the view it is given and keeps
 * pointers to them, through which a row fills them later. The deriving row calls addArticleViews
 * and addMark itself and chooses the positions that differ between rows.
 */
#include "news/ArticleRowViews.h"

#include "foundation/ui/UILabel_KLable_expend.h"
#include "foundation/ui/UIView_KView_expend.h"

void ArticleRowViews::addArticleViews(pf::View& into, double width, double top) {
    constexpr double kTextLeft = 110, kRightMargin = 15;
    // What is left between the picture and the right margin: 320 - 110 - 15 = 195.
    const double textWidth = width - kTextLeft - kRightMargin;
    iconImageView_ = UIView_KView_expend::getImageViewUseFrame(pf::Rect(5, top, 100, 80), "");
    titleLabel_ = UILabel_KLable_expend::getMyBlackLableInitFrame(pf::Rect(kTextLeft, top, textWidth, 16),
                                                                  std::string(), 14, pf::Color::black(),
                                                                  pf::Color::clear());
    contentLabel_ = UILabel_KLable_expend::getLableInitFrame(pf::Rect(kTextLeft, top + 24, textWidth, 32),
                                                             std::string(), 12, pf::Color::gray(), pf::Color::clear());
    contentLabel_->setNumberOfLines(2);
    contentLabel_->setLineBreakMode(pf::LineBreakMode::TruncateTail);
    // The author line stays at 79 whatever `top` is, while the views above it move. With top 10
    // the title covers 10 to 26 and the text 34 to 66.
    authorLabel_ = UILabel_KLable_expend::getLableInitFrame(pf::Rect(kTextLeft, 79, textWidth, 16), std::string(), 13,
                                                            pf::Color::gray(), pf::Color::clear());
    into.addSubview(iconImageView_);
    into.addSubview(titleLabel_);
    into.addSubview(contentLabel_);
    into.addSubview(authorLabel_);
}

void ArticleRowViews::addMark(pf::View& into, pf::Rect picture, const std::string& imageName, pf::Rect count) {
    markImageView_ = UIView_KView_expend::getImageViewUseFrame(picture, imageName);
    into.addSubview(markImageView_);
    markCountLabel_ = addCountLabel(into, count);
}

// Keeps no pointer itself, so a row may add several counts; the caller must hold the returned
// label to change it later.
std::shared_ptr<pf::Label> ArticleRowViews::addCountLabel(pf::View& into, pf::Rect frame) {
    auto label = UILabel_KLable_expend::getLableInitFrame(frame, std::string("21"), 12, pf::Color::gray(),
                                                          pf::Color::clear());
    into.addSubview(label);
    return label;
}
