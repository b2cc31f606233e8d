/*
 * Shows an interpretation as a column of titled web views in one scroll view, where the first
 * section stays open and at most one other is open beside it. Loading fetches the reading
 * synchronously and builds a container per section; each web view then reports its finished load,
 * its height is measured, and the column is laid out again. Title taps go through the same layout
 * method, so the stored heights and the open index decide all the frames. Title, request and
 * section key must be set before the view loads.
 */
#include "encyclopedia/JiBingViewController.h"

#include <algorithm>

#include "doors/ConsultationDoors.h"
#include "encyclopedia/exam_nutrition_sport/JiBingViews.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"

namespace {

constexpr double kEmptyPanelHeight = 140, kEmptyPanelInset = 30;
constexpr const char* kLinkTitle = "体检异常解读";

}  // namespace

// The base class goes first because load() adds its views to backView_, which buildViews() must
// have created by then.
void JiBingViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    load();
}

void JiBingViewController::buildViews() {
    view()->setBackgroundColor(theme::kScreenBackground);
    auto& back = *leftBarButton();
    back.setImage(pf::Image::imageNamed("new_back_image"), pf::ControlState::Normal);
    back.setImage(pf::Image::imageNamed("new_back_image_click"), pf::ControlState::Highlighted);
    placeBackButton(back);
    titleLbl()->setFont(pf::Font::systemFont(18));
    setBarTitle(currentTitle_);

    auto root = contentView();
    backView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, root->bounds().width(), root->bounds().height()));
    backView_->setBounces(true);
    root->addSubview(backView_);
}

// Blocks the calling thread until the reply or the time-out. On failure only a toast appears and
// the scroll view stays empty.
void JiBingViewController::load() {
    const ServiceResult<Interpretation> reading = jibing_calls::interpretation(jibingRequest_, allDataKey_);
    if (!reading) return toast(reading.failureText(kNetworkFailure));
    addJiBIngView(*reading.value());
    // Logged after addJiBIngView(), which may have filled an empty title from the reply.
    if (auto analytics = pf::Analytics::shared()) analytics->event("ProjectDetail", currentTitle_);
}

void JiBingViewController::addJiBIngView(Interpretation reading) {
    jibingArray_ = std::move(reading.sections);
    // The opener's title wins; the reply's name is used only when none was given.
    if (currentTitle_.empty()) currentTitle_ = std::move(reading.XMMC);
    if (!jibingArray_.empty()) {
        const std::string& first = jibingArray_.front().description;
        if (first.find("【—") != std::string::npos && first.find("—】") != std::string::npos) {
            // When the first description carries both markers, it holds the sections itself, and
            // those split from it replace the whole list. The new list is complete before the
            // assignment, so `first` stays valid while it is being read.
            jibingArray_ = CountTitle::CountTitleWithString(first);
        }
    }
    const double w = backView_->bounds().width(), h = view()->bounds().height();
    if (jibingArray_.empty()) {
        // Centres the panel in the height left under the bar: with a view 700 high and a bar of
        // 64, y is (700 - 204) / 2 = 248.
        const double y = (h - (kBarHeight + kEmptyPanelHeight)) / 2;
        auto panel = std::make_shared<OBEmptyContentView>(
            pf::Rect(kEmptyPanelInset, y, w - 2 * kEmptyPanelInset, kEmptyPanelHeight), currentTitle_);
        panel->setDelegate(this);
        backView_->addSubview(panel);
        return;
    }
    // Heights start at 0 and are filled in as the pages finish loading, in whatever order that
    // happens.
    allWebHeightArray_.assign(jibingArray_.size(), 0);
    for (std::size_t i = 0; i < jibingArray_.size(); ++i) {
        // Tags tie the views to their index: the third section (i = 2) has web tag kWebTag + 2,
        // container tag kContainerTag + 2 and title number 3. The lookups below depend on this.
        auto container = loopAddWebViewCellWithModel(jibingArray_[i], kWebTag + int(i), i != 0);
        container->setTag(kContainerTag + int(i));
        containers_.push_back(container);
        backView_->addSubview(container);
    }
    layoutSections(0, false);
}

std::shared_ptr<pf::View> JiBingViewController::loopAddWebViewCellWithModel(const JiBingSection& section, int tag,
                                                                           bool hidden) {
    const double w = backView_->bounds().width();
    auto container = std::make_shared<pf::View>(pf::Rect(0, 0, w, kTitleHeight + 1));
    auto title = std::make_shared<OBJiBingTitleView>(pf::Rect(0, 0, w, kTitleHeight), section.name, tag - kWebTag + 1);
    title->setDelegate(this);
    container->addSubview(title);
    auto web = std::make_shared<pf::WebView>(pf::Rect(0, kTitleHeight, w, 1));
    web->setTag(tag);
    web->setBackgroundColor(pf::Color::clear());
    web->setOpaque(false);
    web->setScalesPageToFit(false);
    web->setHidden(hidden);
    web->setDelegate(this);
    container->addSubview(web);
    // Comes after setDelegate(), so that this controller is asked about the load and told when it
    // ends.
    web->loadHTMLString(section.description);
    return container;
}

// Title numbers start at 1, hence the + 1; an index past the end gives null.
OBJiBingTitleView* JiBingViewController::titleView(std::size_t i) const {
    if (i >= containers_.size()) return nullptr;
    return dynamic_cast<OBJiBingTitleView*>(containers_[i]->viewWithTag(int(i) + 1));
}

pf::View* JiBingViewController::container(std::size_t i) const {
    return i < containers_.size() ? containers_[i].get() : nullptr;
}

pf::WebView* JiBingViewController::webView(std::size_t i) const {
    if (i >= containers_.size()) return nullptr;
    return dynamic_cast<pf::WebView*>(containers_[i]->viewWithTag(kWebTag + int(i)));
}

// Lets through as many requests as there are sections, taking them for the sections' own HTML.
// With three sections, the fourth request is treated as a tapped link. A link never replaces a
// section's content, since that path always answers false.
bool JiBingViewController::shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                                      pf::WebViewNavigationType) {
    if (webViewLoadStatus_ < jibingArray_.size()) {
        ++webViewLoadStatus_;
        return true;
    }
    // A link in a section: shown on the shared web page when it is a web address.
    const std::string scheme = pf::WebView::schemeOf(request.url);
    if (scheme != "http" && scheme != "https") return false;
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle(kLinkTitle);
    page->setUrlStr(request.url);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
    return false;
}

void JiBingViewController::didFinishLoad(pf::WebView& web) {
    // A tag below kWebTag wraps round to a huge index, so the one comparison rejects it as well.
    const std::size_t i = std::size_t(web.tag() - kWebTag);
    if (i >= allWebHeightArray_.size()) return;
    web.setBackgroundColor(pf::Color::clear());
    web.setOpaque(false);
    web.scrollView().setScrollEnabled(false);
    web.scrollView().setBounces(false);
    // Measured at the current width with a height of 1, so that the content and not the present
    // frame sets the result.
    const double height = web.sizeThatFits(pf::Size{web.frame().width(), 1}).height;
    allWebHeightArray_[i] = height;
    layoutSections(openSection_, false);
}

// Places all sections for the given open index, which must be below the section count; 0 means
// that only the first section is open. If titles were 50 high, H0 200 and section 2 open with Ho
// 300, sections 1, 2 and 3 would start at kTop + 250, + 300 and + 650.
void JiBingViewController::layoutSections(std::size_t open, bool scroll) {
    openSection_ = open;
    const std::size_t n = containers_.size();
    const double w = backView_->bounds().width();
    const double H0 = allWebHeightArray_.empty() ? 0 : allWebHeightArray_[0];
    const double Ho = open ? allWebHeightArray_[open] : 0;
    for (std::size_t k = 0; k < n; ++k) {
        pf::WebView* web = webView(k);
        const double y = kTop + H0 + kTitleHeight * double(k) + (open && k > open ? Ho : 0);
        if (k == 0) {
            containers_[k]->setFrame(pf::Rect(0, kTop, w, kTitleHeight + H0));
            web->setFrame(pf::Rect(0, kTitleHeight, w, H0));
        } else if (k == open) {
            containers_[k]->setFrame(pf::Rect(0, y, w, kTitleHeight + Ho));
            web->setFrame(pf::Rect(0, kTitleHeight, w, Ho));
            web->setHidden(false);
        } else {
            // A closed section's web view is hidden but kept, so its content and measured height
            // are ready when it opens again.
            containers_[k]->setFrame(pf::Rect(0, y, w, kTitleHeight + 1));
            web->setFrame(pf::Rect(0, kTitleHeight, w, 1));
            web->setHidden(true);
        }
    }
    backView_->setContentSize(pf::Size{w, kTitleHeight * double(n) + H0 + Ho + 100});
    if (scroll && open) {
        // Whichever section opens, this offset puts its title at kTop + 105 - kTitleHeight below
        // the top of the visible area, because H0 and the titles above it cancel out.
        backView_->setContentOffset(pf::Point{0, kTitleHeight * double(open + 1) - 105 + H0}, true);
    }
}

// Serves both kinds of sender: a title view is recognised by its type and identified by its tag,
// while the empty panel's buttons are told apart by index.
void JiBingViewController::OBView_index_model(OBView& view, int index, const std::any&) {
    if (dynamic_cast<OBJiBingTitleView*>(&view)) {
        titleTapped(view.tag());
        return;
    }
    if (index == OBEmptyContentView::kConsultTag) consultDoctor();
    if (index == OBEmptyContentView::kBackTag) {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

// Title 1 is ignored because the first section does not close. Otherwise a tap toggles: tapping 3
// opens it, tapping 3 again closes it, and tapping 4 while 3 is open closes 3 and opens 4.
void JiBingViewController::titleTapped(int tag) {
    if (tag <= 1 || containers_.size() < 2) return;
    OBJiBingTitleView* tapped = titleView(std::size_t(tag - 1));
    if (!tapped) return;
    if (tag == lastClickedNumber_ && tapped->showsOpen()) {
        tapped->showOpen(false);
        layoutSections(0, false);
    } else {
        // The > 1 test skips the state before any title was tapped, where there is no previous
        // title to close.
        if (tag != lastClickedNumber_ && lastClickedNumber_ > 1) {
            if (OBJiBingTitleView* previous = titleView(std::size_t(lastClickedNumber_ - 1))) previous->showOpen(false);
        }
        tapped->showOpen(true);
        layoutSections(std::size_t(tag - 1), true);
    }
    // Kept after closing too; the next tap on the same title then finds it not showing open and
    // opens it again.
    lastClickedNumber_ = tag;
}

// The doctor kinds travel through the user defaults and not as arguments, so they are stored
// before the list is opened.
void JiBingViewController::consultDoctor() {
    pf::Array doctors;
    for (const std::string& s : getDoctorArray_) doctors.push_back(pf::Value(s));
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value(doctors), "Save_Zixun_Paramer");
    defaults.synchronize();
    // The doctor list is asked for its kind alone, as the doctor lists expect.
    if (auto* nav = navigationController()) consultation_doors::installed().openDoctorList(*nav, {}, std::nullopt);
}
