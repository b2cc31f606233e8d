#pragma once
// The abnormality interpretation page. The opener sets the title, the prepared request it
// sends, the key of the section list in the reply ("JBJD"), the load mode (0: send the
// request) and the doctor array, then pushes it.
//
// What the member sees: the blue bar with the title and the back arrow; under it the
// interpretation as a column of titled sections, each showing server HTML. The first section
// is always open; a tap on another title opens that one alone (and scrolls it up to 80
// points under the top), a second tap closes it. A link in a section opens the web page
// titled "体检异常解读". A reply without sections shows a panel naming the item (the reply's
// XMMC when the opener gave no title) with "咨询医生" and "返回体检报告". No reply, or one
// that is no interpretation (not UTF-8 text, not JSON, null, an object without the section
// list such as a refusal): a toast over an empty page, the refusal's own message where it
// gave one, else "网络不给力哦".
//
// The request is sent as the page loads, on the main thread, with the shell's activity view
// announced ("creatNetView" / "removeNetView").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/JiBingCalls.h"
#include "encyclopedia/exam_nutrition_sport/CountTitle.h"
#include "platform/core/Value.h"
#include "platform/net/Http.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "screens/OBView.h"
#include "screens/QRBCustomNavigationViewController.h"

class OBJiBingTitleView;

class JiBingViewController : public QRBCustomNavigationViewController,
                             public pf::WebViewDelegate,
                             public OBViewDelegate {
public:
    static constexpr double kTitleHeight = 35, kTop = 10;
    static constexpr int kContainerTag = 300, kWebTag = 3000;
    static constexpr const char* kNetworkFailure = "网络不给力哦";

    using Interpretation = jibing_calls::Interpretation;

    JiBingViewController()
        : QRBCustomNavigationViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "JiBingViewController"; }
    void viewDidLoad() override;

    const pf::HttpRequest& jibingRequest() const { return jibingRequest_; }
    void setJibingRequest(pf::HttpRequest v) { jibingRequest_ = std::move(v); }
    const std::string& allDataKey() const { return allDataKey_; }
    void setAllDataKey(std::string v) { allDataKey_ = std::move(v); }
    const std::string& currentTitle() const { return currentTitle_; }
    void setCurrentTitle(std::string v) { currentTitle_ = std::move(v); }
    std::int64_t getOrPoseMode() const { return getOrPoseMode_; }
    void setGetOrPoseMode(std::int64_t v) { getOrPoseMode_ = v; }
    const std::vector<std::string>& getDoctorArray() const { return getDoctorArray_; }
    void setGetDoctorArray(std::vector<std::string> v) { getDoctorArray_ = std::move(v); }

    // ---- what the page shows ----
    const std::vector<JiBingSection>& jibingArray() const { return jibingArray_; }
    const std::shared_ptr<pf::ScrollView>& backView() const { return backView_; }
    // The title view of section i (nothing when there is no such section).
    OBJiBingTitleView* titleView(std::size_t i) const;
    pf::View* container(std::size_t i) const;
    pf::WebView* webView(std::size_t i) const;
    int lastClickedNumber() const { return lastClickedNumber_; }

    // ---- web views and title taps ----
    bool shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request, pf::WebViewNavigationType) override;
    void didFinishLoad(pf::WebView& web) override;
    void OBView_index_model(OBView& view, int index, const std::any& model) override;

private:
    void buildViews() override;
    void load();
    void addJiBIngView(Interpretation reading);
    std::shared_ptr<pf::View> loopAddWebViewCellWithModel(const JiBingSection& section, int tag, bool hidden);
    // Lays the sections out with section `open` (1 … n−1) open, or none when 0.
    void layoutSections(std::size_t open, bool scroll);
    void titleTapped(int tag);
    void consultDoctor();

    pf::HttpRequest jibingRequest_;
    std::string allDataKey_;
    std::string currentTitle_;
    std::int64_t getOrPoseMode_ = 0;
    std::vector<std::string> getDoctorArray_;

    std::vector<JiBingSection> jibingArray_;
    std::vector<double> allWebHeightArray_;
    std::vector<std::shared_ptr<pf::View>> containers_;
    std::size_t webViewLoadStatus_ = 0;
    int lastClickedNumber_ = 0;
    std::size_t openSection_ = 0;
    std::shared_ptr<pf::ScrollView> backView_;
};
