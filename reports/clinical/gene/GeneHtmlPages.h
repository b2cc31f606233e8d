#pragma once
// The three HTML pages of the gene report: 科普知识 (ScientificView, over its background
// picture), 检测信息 (TestInfoView) and 质量控制 (QCControlVIew). The pager hands each its
// text and then asks it to show it: every show replaces the page's web view by a new one
// loading the latest text as content, with no base address. An absent text leaves an
// empty web view over the page's background.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

// What the three pages share: the background, and the one web view they show at a time.
class GeneHtmlPage : public pf::View {
public:
    explicit GeneHtmlPage(pf::Rect frame);
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }

protected:
    // Removes the earlier web view and loads the text into a new one in this frame, made
    // not opaque when asked (else left as the platform makes it).
    void showHtml(const std::optional<std::string>& html, pf::Rect frame, bool transparent);

private:
    std::shared_ptr<pf::WebView> webView_;
};

class ScientificView : public GeneHtmlPage {
public:
    explicit ScientificView(pf::Rect frame);
    std::string className() const override { return "ScientificView"; }
    const std::shared_ptr<pf::ImageView>& backgroundImage() const { return backgroundImage_; }
    void setTumorScienceHtml(std::optional<std::string> html) { tumorScienceHtml_ = std::move(html); }
    void showInstrumentsWebView();

private:
    std::shared_ptr<pf::ImageView> backgroundImage_;
    std::optional<std::string> tumorScienceHtml_;
};

class TestInfoView : public GeneHtmlPage {
public:
    using GeneHtmlPage::GeneHtmlPage;
    std::string className() const override { return "TestInfoView"; }
    void setInstrumentsStr(std::optional<std::string> html) { instrumentsStr_ = std::move(html); }
    void showInstrumentsWebView();

private:
    std::optional<std::string> instrumentsStr_;
};

class QCControlVIew : public GeneHtmlPage {
public:
    using GeneHtmlPage::GeneHtmlPage;
    std::string className() const override { return "QCControlVIew"; }
    void setReportQCStr(std::optional<std::string> html) { reportQCStr_ = std::move(html); }
    void showQCControlWebView();

private:
    std::optional<std::string> reportQCStr_;
};
