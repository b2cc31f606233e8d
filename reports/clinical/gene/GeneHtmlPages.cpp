/*
 * Shows a gene report's HTML texts: each page passes its held text, a frame and a transparency
 * choice to one shared routine. Setting a text changes nothing on screen until the page's show
 * method runs.
 */
#include "reports/clinical/gene/GeneHtmlPages.h"

#include "platform/gfx/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/ImageDownloader.h"
#include "reports/clinical/gene/GeneTheme.h"

GeneHtmlPage::GeneHtmlPage(pf::Rect frame) : pf::View(frame) { setBackgroundColor(gene_theme::kPageBackground); }

void GeneHtmlPage::showHtml(const std::optional<std::string>& html, pf::Rect frame, bool transparent) {
    if (webView_) webView_->removeFromSuperview();
    webView_ = std::make_shared<pf::WebView>(frame);
    webView_->setBackgroundColor(pf::Color::clear());
    if (transparent) webView_->setOpaque(false);
    if (html) webView_->loadHTMLString(*html, "");
    addSubview(webView_);
}

ScientificView::ScientificView(pf::Rect frame) : GeneHtmlPage(frame) {
    backgroundImage_ = std::make_shared<pf::ImageView>(bounds());
    // A large picture on the last page: decoded on the picture worker, not while the report
    // is built.
    pf::ImageDownloader::setNamedImage(*backgroundImage_, "科普知识.png");
    // Added in the constructor, so the web view that a later show adds lies above the picture.
    addSubview(backgroundImage_);
}

void ScientificView::showInstrumentsWebView() {
    const double W = bounds().width(), H = bounds().height();
    // The margin is a tenth of the width on all four sides: 400 by 600 gives a frame at (40, 40)
    // sized 320 by 520.
    showHtml(tumorScienceHtml_, pf::Rect(W / 10, W / 10, 4 * W / 5, H - W / 5), true);
    webView()->scrollView().setShowsVerticalScrollIndicator(false);
}

void TestInfoView::showInstrumentsWebView() { showHtml(instrumentsStr_, bounds(), true); }

void QCControlVIew::showQCControlWebView() { showHtml(reportQCStr_, bounds(), false); }
