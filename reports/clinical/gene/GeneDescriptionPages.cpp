/*
 * Shows stored HTML texts in a web view that GeneHtmlScreen owns and replaces on each showHtml
 * call. The disease and contribution pages fill themselves from buildViews, so their text has to
 * be set before the view loads. The gene page has no buildViews of its own: its opener sets the
 * name and text, then calls the two loading methods. Where there is a banner, it must exist before
 * the web view, whose frame is derived from it.
 */
#include "reports/clinical/gene/GeneDescriptionPages.h"

#include "foundation/ui/UINavigationBar_DropShadow.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

constexpr double kSide = 15, kBannerTop = 20, kBannerHeight = 38, kGap = 10;
// The web view under a banner: H - 159 high, as on every phone.
constexpr double kBelowBannerCut = 159;

}  // namespace

void GeneHtmlScreen::buildViews() {
    view()->setBackgroundColor(gene_theme::kPageBackground);
    contentView()->setBackgroundColor(gene_theme::kPageBackground);
}

void GeneHtmlScreen::viewWillAppear(bool animated) {
    GXPBBaseViewController::viewWillAppear(animated);
    if (auto* nav = navigationController())
        UINavigationBar_DropShadow::dropShadowWithOffset(nav->navigationBar(), pf::Size{0, 2}, 1, pf::Color::lightGray(), 0.7);
}

void GeneHtmlScreen::viewWillDisappear(bool animated) {
    GXPBBaseViewController::viewWillDisappear(animated);
    // The bar belongs to the navigation controller, not to this page, so the shadow set on
    // appearing has to be taken back here or it would stay on for the next screen.
    if (auto* nav = navigationController())
        UINavigationBar_DropShadow::dropShadowWithOffset(nav->navigationBar(), pf::Size{0, 0}, 1, pf::Color::lightGray(), 0);
}

void GeneHtmlScreen::showHtml(const std::optional<std::string>& html, pf::Rect frame) {
    // Drops the previous web view first, so repeated calls don't stack pages. An absent text still
    // adds a web view, just with nothing loaded; being clear and not opaque, it lets the page
    // background through.
    if (webView_) webView_->removeFromSuperview();
    webView_ = std::make_shared<pf::WebView>(frame);
    webView_->setBackgroundColor(pf::Color::clear());
    webView_->setOpaque(false);
    if (html) webView_->loadHTMLString(*html, "");
    contentView()->addSubview(webView_);
}

std::shared_ptr<pf::ImageView> GeneHtmlScreen::banner(const std::string& text) {
    const double W = pf::Screen::main().size().width;
    auto image = std::make_shared<pf::ImageView>(pf::Rect(kSide, kBannerTop, W - 2 * kSide, kBannerHeight));
    image->setImage(pf::Image::imageNamed("GSTM1.png"));
    auto label = std::make_shared<pf::Label>(pf::Rect(10, 0, W / 2, kBannerHeight));
    label->setText(text);
    label->setTextColor(pf::Color::whiteColor());
    label->setFont(pf::Font::boldSystemFont(19));
    image->addSubview(label);
    contentView()->addSubview(image);
    return image;
}

namespace {

// The top is 20 + 38 + 10 = 68. On a screen 667 high the height is 667 - 159 = 508, so the web
// view ends at 576.
pf::Rect belowBanner(const pf::ImageView& banner) {
    const pf::Size screen = pf::Screen::main().size();
    return pf::Rect(kSide, banner.frame().maxY() + kGap, screen.width - 2 * kSide, screen.height - kBelowBannerCut);
}

}  // namespace

void GeneDescriptionViewController::loadBlueView() {
    view();  // the first use of the view loads it
    if (imageView_) imageView_->removeFromSuperview();
    imageView_ = banner(geneName_);
}

void GeneDescriptionViewController::showGeneDescriptionHtmlWebView() {
    // The frame below needs the banner, so one is made here if the opener has not called
    // loadBlueView.
    if (!imageView_) loadBlueView();
    showHtml(geneDescriptionHtml_, belowBanner(*imageView_));
}

void SickDescriptionViewController::buildViews() {
    GeneHtmlScreen::buildViews();
    showSicknessDescriptionWebView();
}

void SickDescriptionViewController::showSicknessDescriptionWebView() { showHtml(sickDescriptionHtml_, contentView()->bounds()); }

void ContributionDescriptionViewController::buildViews() {
    GeneHtmlScreen::buildViews();
    // Must come before the web view: showSicknessDescriptionWebView dereferences imageView_
    // without a check.
    loadBlueView();
    showSicknessDescriptionWebView();
}

void ContributionDescriptionViewController::loadBlueView() {
    if (imageView_) imageView_->removeFromSuperview();
    imageView_ = banner(kBannerTitle);
}

void ContributionDescriptionViewController::showSicknessDescriptionWebView() {
    showHtml(contributionDescriptionHtml_, belowBanner(*imageView_));
}
