#pragma once
// The article layout the content rows share, on their light-grey ground (244, 244, 244): a
// 100 x 80 picture at the left (clear, takes touches), then from x 110 to 15 points short of
// the right edge a bold black 14-point title, two grey 12-point lines of text cut at the
// end, a grey 13-point author line at y 79, and a mark with its grey count. The counts show
// the placeholder "21", whatever a row's model holds.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ArticleRowViews {
public:
    static inline const pf::Color kGround = pf::Color::rgb(244, 244, 244);

    const std::shared_ptr<pf::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::Label>& authorLabel() const { return authorLabel_; }
    const std::shared_ptr<pf::ImageView>& markImageView() const { return markImageView_; }
    const std::shared_ptr<pf::Label>& markCountLabel() const { return markCountLabel_; }

protected:
    // The picture, title, text and author in a row `width` wide: the picture and title stand
    // `top` points down, the text 24 points below the title.
    void addArticleViews(pf::View& into, double width, double top);
    // The mark picture and its count.
    void addMark(pf::View& into, pf::Rect picture, const std::string& imageName, pf::Rect count);
    // A grey placeholder count.
    static std::shared_ptr<pf::Label> addCountLabel(pf::View& into, pf::Rect frame);

private:
    std::shared_ptr<pf::ImageView> iconImageView_, markImageView_;
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_, authorLabel_, markCountLabel_;
};
