#pragma once
// The pages of a gene report reached from a disease: the base of the disease detail and of
// the description pages (GXPBBaseViewController: the stack's bar shown with the back arrow,
// both tab bars hidden), and the three description pages, each an HTML text shown as
// content with no base address in one web view:
// - GeneDescriptionViewController: a gene's page, under a banner with the gene's name;
// - SickDescriptionViewController: a disease's description, the whole page;
// - ContributionDescriptionViewController: the hereditary contribution, under a banner
//   "遗传因素贡献率".
// The description pages show no title (the opener's title is replaced by the empty text)
// and give the bar a drop shadow while they are in front.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/WebView.h"
#include "screens/BasesViewController.h"

class GXPBBaseViewController : public BasesViewController {
public:
    GXPBBaseViewController()
        : BasesViewController(ScreenBar{.title = "", .back = true, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "GXPBBaseViewController"; }
    // Pops the screen, animated.
    void backAction(pf::Control& sender) { ClickReturnLastPage(sender); }
};

// What the three description pages share: no title, the page background, the shadow under
// the bar, and the one web view.
class GeneHtmlScreen : public GXPBBaseViewController {
public:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }

protected:
    void buildViews() override;
    // Replaces the web view by a new one in this frame (content coordinates) loading the text.
    void showHtml(const std::optional<std::string>& html, pf::Rect frame);
    // The banner at the top of the content: a picture with a white title on it.
    std::shared_ptr<pf::ImageView> banner(const std::string& text);

private:
    std::shared_ptr<pf::WebView> webView_;
};

class GeneDescriptionViewController : public GeneHtmlScreen {
public:
    std::string className() const override { return "GeneDescriptionViewController"; }
    void setGeneDescriptionHtml(std::optional<std::string> html) { geneDescriptionHtml_ = std::move(html); }
    void setGeneName(std::string name) { geneName_ = std::move(name); }
    const std::string& geneName() const { return geneName_; }
    const std::shared_ptr<pf::ImageView>& imageView() const { return imageView_; }
    // The banner with the gene's name (loads the screen's view).
    void loadBlueView();
    void showGeneDescriptionHtmlWebView();

private:
    std::optional<std::string> geneDescriptionHtml_;
    std::string geneName_;
    std::shared_ptr<pf::ImageView> imageView_;
};

class SickDescriptionViewController : public GeneHtmlScreen {
public:
    std::string className() const override { return "SickDescriptionViewController"; }
    void setSickDescriptionHtml(std::optional<std::string> html) { sickDescriptionHtml_ = std::move(html); }
    void showSicknessDescriptionWebView();

protected:
    void buildViews() override;

private:
    std::optional<std::string> sickDescriptionHtml_;
};

class ContributionDescriptionViewController : public GeneHtmlScreen {
public:
    static constexpr const char* kBannerTitle = "遗传因素贡献率";
    std::string className() const override { return "ContributionDescriptionViewController"; }
    void setContributionDescriptionHtml(std::optional<std::string> html) { contributionDescriptionHtml_ = std::move(html); }
    const std::shared_ptr<pf::ImageView>& imageView() const { return imageView_; }
    void loadBlueView();
    void showSicknessDescriptionWebView();

protected:
    void buildViews() override;

private:
    std::optional<std::string> contributionDescriptionHtml_;
    std::shared_ptr<pf::ImageView> imageView_;
};
