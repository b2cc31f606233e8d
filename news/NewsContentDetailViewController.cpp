#include "news/NewsContentDetailViewController.h"

#include <cstdio>

#include "doors/AccountDoors.h"
#include "foundation/ui/UMShare.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/net/Http.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

const pf::Color kPageGrey = pf::Color::rgb(239, 239, 239);
const pf::Color kGreyText = pf::Color::rgb(101, 101, 101);
const pf::Color kRelateHeading = pf::Color::rgb(218, 74, 47);
const pf::Color kRowLine = pf::Color::rgb(221, 221, 221);

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

std::shared_ptr<pf::Label> label(double size, pf::Color colour, bool bold = false) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(bold ? pf::Font::boldSystemFont(size) : pf::Font::systemFont(size));
    l->setTextColor(colour);
    return l;
}

// A count of the record as a number (0 where it has none).
std::int64_t countOf(const NewsRecord::Text& count) { return count ? pf::Value(*count).intValue() : 0; }

std::string praiseText(std::int64_t count) { return "共" + std::to_string(count) + "人点赞"; }

}  // namespace

NewsContentDetailViewController::NewsContentDetailViewController()
    : BaseScreen(ScreenBar{.fullScreen = true}) {
    setTitle(std::string(kTitle));
}

void NewsContentDetailViewController::buildViews() {
    auto root = view();
    root->setBackgroundColor(pf::Color::whiteColor());
    const double w = root->bounds().width();
    setAutomaticallyAdjustsScrollViewInsets(false);

    naviView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, kBarHeight));
    naviView_->setBackgroundColor(theme::kBrand);
    naviView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    backButton_ = std::make_shared<pf::Button>();
    QRBCustomNavigationViewController::placeBackButton(*backButton_);
    backButton_->setImage(pf::Image::imageNamed("new_back_image"), pf::ControlState::Normal);
    backButton_->setImage(pf::Image::imageNamed("new_back_image_click"), pf::ControlState::Highlighted);
    backButton_->addTarget(this, [this](pf::Control&) { backToLastView(); }, pf::ControlEvents::TouchUpInside);
    naviView_->addSubview(backButton_);
    root->addSubview(naviView_);

    scrollView_ = std::make_shared<pf::ScrollView>(
        pf::Rect(0, kBarHeight, w, std::max(0.0, root->bounds().height() - kBarHeight)));
    scrollView_->setBackgroundColor(kPageGrey);
    scrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, scrollView_->bounds().height()));
    scrollView_->addSubview(containerView_);
    root->addSubview(scrollView_);
    getData();
}

void NewsContentDetailViewController::viewWillAppear(bool animated) {
    BaseScreen::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    ShellTabBars::hideTabBars();
}

void NewsContentDetailViewController::viewWillDisappear(bool animated) {
    BaseScreen::viewWillDisappear(animated);
    if (defaults().boolForKey(kFromBaikeKey))
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
    defaults().setBool(false, kFromBaikeKey);
    defaults().synchronize();
}

void NewsContentDetailViewController::getData() {
    showBusy(BusyText::LoadingPleaseWait, scrollView_.get());
    news_calls::article(
        model_.idText(), handles_.bind([this](ServiceResult<news_calls::Article> result) {
            if (news_calls::Article* article = result.value()) {
                createViewWithData(std::move(*article));
                hideBusy(scrollView_.get());
                return;
            }
            hideBusy(scrollView_.get());
            showFailure();
            // The failure page tells a failure; a server that said why is heard too, below the
            // page's own words.
            if (const auto said = result.refusalMessage(); said && !said->empty())
                pf::Toast::makeToast(*view(), *said, kToastSeconds, pf::ToastPosition::Bottom);
        }));
}

void NewsContentDetailViewController::showFailure() {
    if (!pointView_) {
        const pf::Rect b = view()->bounds();
        const double top = theme::kStatusBarOffset + 44;
        pointView_ = std::make_shared<QRBPointOutView>(pf::Rect(0, top, b.width(), b.height() - top));
        pointView_->refurbishBtn();
        pointView_->setDelegate(this);
    }
    view()->addSubview(pointView_);
}

double NewsContentDetailViewController::countTextHeight(const std::string& text) {
    const double w = view()->bounds().width();
    const pf::Size size = pf::TextMeasure::boundingRect(text, pf::Font::boldSystemFont(15), pf::Size{w - 40, 1000});
    return std::max(30.0, size.height);
}

void NewsContentDetailViewController::createViewWithData(news_calls::Article article) {
    html_ = article.html;
    if (article.found && article.record) model_ = std::move(*article.record);
    const NewsRecord& shown = model_;
    const std::string title = shown.Title.value_or("");
    if (article.found) pf::Analytics::shared()->event("ZixunDetail", pf::Dict{{"NutritionName", pf::Value(title)}});
    const double w = view()->bounds().width();
    titleLabel_ = label(15, pf::Color::black(), true);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(title);
    titleLabel_->setFrame(pf::Rect(10, 10, w - 20, countTextHeight(title)));
    std::string time = shown.Time.value_or("");
    if (time.size() > 10) time = time.substr(0, 10);
    timeLabel_ = label(12, pf::Color::gray());
    timeLabel_->setText(time);
    timeLabel_->setFrame(pf::Rect(10, titleLabel_->frame().maxY(), 100, 25));
    authorLabel_ = label(12, pf::Color::gray());
    authorLabel_->setText(shown.Author.value_or(""));
    authorLabel_->setFrame(pf::Rect(timeLabel_->frame().maxX() + 20, titleLabel_->frame().maxY(), 100, 25));
    for (const auto& l : {titleLabel_, timeLabel_, authorLabel_}) containerView_->addSubview(l);

    markStatus_ = model_.Favorite.Have;
    const double barRight = naviView_->bounds().width();
    collectButton_ = std::make_shared<CollectButton>(pf::Rect(barRight - 80 - 60, kBarHeight - 40, 60, 40));
    collectButton_->createButton("收藏", markStatus_);
    collectButton_->addTarget(this, [this](pf::Control&) { collectNews(); }, pf::ControlEvents::TouchUpInside);
    shareButton_ = std::make_shared<CollectButton>(pf::Rect(collectButton_->frame().maxX() + 20, kBarHeight - 40, 60, 40));
    shareButton_->createShareButton("分享");
    shareButton_->addTarget(this, [this](pf::Control&) { shareToFriends(); }, pf::ControlEvents::TouchUpInside);
    naviView_->addSubview(collectButton_);
    naviView_->addSubview(shareButton_);

    webView_ = std::make_shared<pf::WebView>(pf::Rect(6, authorLabel_->frame().maxY(), w - 16, 10));
    webView_->setBackgroundColor(pf::Color::clear());
    webView_->setOpaque(false);
    webView_->setScalesPageToFit(false);
    webView_->setDelegate(this);
    containerView_->addSubview(webView_);
    containerView_->setFrame(pf::Rect(0, 0, w, webView_->frame().maxY() + 20));
    scrollView_->setContentSize(containerView_->bounds().size);

    if (!article.found) {
        auto alert = pf::AlertView::create(std::string(kDeleted), std::string("看看其他资讯吧"), nullptr, std::string("确定"));
        alert->show();
        return;
    }
    relateNewsArray_ = std::move(article.related);
    isPraise_ = article.praised;
    praiseCount_ = static_cast<std::int32_t>(article.praises);
    webView_->loadHTMLString(html_);
}

std::string NewsContentDetailViewController::htmlAdjustWithPageWidth(double pageWidth, const std::string& html,
                                                                     const pf::WebView& webView) {
    char viewport[200];
    std::snprintf(viewport, sizeof viewport,
                  "<meta name=\"viewport\" content=\" initial-scale=%f, minimum-scale=0.1, maximum-scale=2.0, "
                  "user-scalable=yes\">",
                  webView.frame().width() / pageWidth);
    return viewport + html;
}

void NewsContentDetailViewController::didFinishLoad(pf::WebView& web) {
    if (!isLoadingFinished_) {
        isLoadingFinished_ = true;
        const std::int64_t width = pf::Value(web.stringByEvaluatingJavaScriptFromString("document.body.scrollWidth "))
                                       .intValue();
        // A body that answers no width stays at its own scale.
        if (width > 0) {
            web.loadHTMLString(htmlAdjustWithPageWidth(static_cast<double>(width), html_, web));
            return;
        }
    }
    layOutAfterBody();
}

void NewsContentDetailViewController::layOutAfterBody() {
    webView_->scrollView().setBounces(false);
    webView_->scrollView().setScrollEnabled(false);
    const pf::Size fitting = webView_->sizeThatFits(pf::Size{0, 0});
    webView_->setFrame(pf::Rect(webView_->frame().x(), webView_->frame().y(), fitting.width, fitting.height));
    if (laidOut_) {
        praiseButton_->removeFromSuperview();
        praiseCountLabel_->removeFromSuperview();
        if (relateNewsView_) relateNewsView_->removeFromSuperview();
    }
    laidOut_ = true;
    const double w = view()->bounds().width();
    const double top = webView_->frame().maxY() + 30;
    praiseButton_ = std::make_shared<pf::Button>(pf::Rect((w - 40) / 2, top, 40, 40));
    praiseButton_->setBackgroundImage(pf::Image::imageNamed(isPraise_ ? "icon_zixun_dianzan" : "news_praise"),
                                      pf::ControlState::Normal);
    praiseButton_->addTarget(this, [this](pf::Control&) { praiseThisNews(); }, pf::ControlEvents::TouchUpInside);
    praiseCountLabel_ = label(14, kGreyText);
    praiseCountLabel_->setText(praiseText(praiseCount_));
    praiseCountLabel_->setFrame(pf::Rect(praiseButton_->frame().maxX() + 10, top, 100, 40));
    containerView_->addSubview(praiseButton_);
    containerView_->addSubview(praiseCountLabel_);
    double end = praiseButton_->frame().maxY() + 20;
    if (!relateNewsArray_.empty()) {
        buildRelateNews(praiseButton_->frame().maxY() + 20);
        end = relateNewsView_->frame().maxY() + 20;
    }
    containerView_->setFrame(pf::Rect(0, 0, w, end));
    scrollView_->setContentSize(pf::Size{w, end});
}

void NewsContentDetailViewController::buildRelateNews(double top) {
    const double w = view()->bounds().width();
    const double count = static_cast<double>(relateNewsArray_.size());
    relateNewsView_ = std::make_shared<pf::View>(pf::Rect(0, top, w, kRelateRowHeight * count + kRelateRowHeight));
    relateNewsView_->setBackgroundColor(pf::Color::whiteColor());
    auto heading = label(15, kRelateHeading);
    heading->setText("相关资讯");
    heading->setFrame(pf::Rect(10, 0, w - 20, kRelateRowHeight));
    relateNewsView_->addSubview(heading);
    for (std::size_t i = 0; i < relateNewsArray_.size(); ++i) {
        const double y = kRelateRowHeight * static_cast<double>(i + 1);
        auto row = std::make_shared<pf::Button>(pf::Rect(10, y, w - 20, kRelateRowHeight));
        row->setTag(kRelateTag + static_cast<int>(i));
        auto text = label(14, kGreyText);
        text->setText(relateNewsArray_[i].Title.value_or(""));
        text->setFrame(row->bounds());
        text->setUserInteractionEnabled(false);
        auto line = std::make_shared<pf::View>(pf::Rect(0, kRelateRowHeight - 0.5, w - 20, 0.5));
        line->setBackgroundColor(kRowLine);
        row->addSubview(text);
        row->addSubview(line);
        row->addTarget(this, [this](pf::Control& c) { tapRelateNews(c.tag()); }, pf::ControlEvents::TouchUpInside);
        relateNewsView_->addSubview(row);
    }
    containerView_->addSubview(relateNewsView_);
}

void NewsContentDetailViewController::tapRelateNews(int tag) {
    const std::size_t index = static_cast<std::size_t>(tag - kRelateTag);
    if (index >= relateNewsArray_.size()) return;
    auto page = std::make_shared<NewsContentDetailViewController>();
    page->setControllersIndex(controllersIndex_ + 1);
    page->setModel(relateNewsArray_[index]);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void NewsContentDetailViewController::backToLastView() {
    auto* nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    const std::int64_t index = static_cast<std::int64_t>(stack.size()) - controllersIndex_ - 2;
    if (index < 0 || index >= static_cast<std::int64_t>(stack.size())) {
        nav->popToRootViewControllerAnimated(true);
        return;
    }
    nav->popToViewController(stack[static_cast<std::size_t>(index)].get(), true);
}

void PushNewsViewController::backToLastView() {
    ShellTabBars::showCustomTabBar();
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void NewsContentDetailViewController::tellChanged() {
    if (auto* d = delegate_.get()) d->collectionNewsChangeTheNewsInfomation(model_);
}

void NewsContentDetailViewController::praiseThisNews() {
    if (isPraise_) {
        toast(kAlreadyPraised);
        return;
    }
    // One call at a time: the button waits for the answer.
    praiseButton_->setUserInteractionEnabled(false);
    news_calls::praise(
        model_.idText(),
        handles_.bind([this](ServiceResult<news_calls::Praise> praised) {
            praiseButton_->setUserInteractionEnabled(true);
            if (!praised) return toast(praised.failureText(kNetworkFailure));
            const news_calls::Praise& praise = *praised.value();
            toast("共" + praise.text + "人点赞");
            praiseCount_ = static_cast<std::int32_t>(praise.count);
            praiseCountLabel_->setText(praiseText(praiseCount_));
            praiseButton_->setBackgroundImage(pf::Image::imageNamed("icon_zixun_dianzan"), pf::ControlState::Normal);
            isPraise_ = true;
        }));
}

void NewsContentDetailViewController::collectNews() {
    if (!AccountDoors::installed().isSignedIn()) {
        defaults().setObject(pf::Value("2"), "LoginAccount_Success_Back");
        defaults().synchronize();
        AccountDoors::installed().openSignIn(*this);
        return;
    }
    showBusy(BusyText::LoadingPleaseWait);
    const ServiceResult<Accepted> taken = news_calls::favourite(model_, !markStatus_);
    hideBusy();
    if (!taken) return toast(taken.failureText(kNetworkFailureMild));
    markStatus_ = !markStatus_;
    collectButton_->imgView()->setImage(
        pf::Image::imageNamed(markStatus_ ? CollectButton::kCollected : CollectButton::kNotCollected));
    model_.Favorite.Have = markStatus_;
    model_.Favorite.Count = std::to_string(countOf(model_.Favorite.Count) + (markStatus_ ? 1 : -1));
    toast(markStatus_ ? kCollected : kUncollected);
    if (auto* d = collectStateDelegate_.get()) d->changeCollectStateWithModel(std::string());
    tellChanged();
}

void NewsContentDetailViewController::shareToFriends() {
    shareButton_->setUserInteractionEnabled(false);
    news_calls::shareLink(model_.ID ? model_.ID->value() : pf::Value(""),
                          handles_.bind([this](ServiceResult<std::string> result) {
                              shareButton_->setUserInteractionEnabled(true);
                              // No sheet without a link to share: a reply that is not JSON, a
                              // refusal or an empty address is a failure, never a silent tap.
                              if (const std::string* link = result.value()) return shareLinkArrived(*link);
                              toast(result.failureText(kNetworkFailure));
                          }));
}

void NewsContentDetailViewController::shareLinkArrived(const std::string& link) {
    const NewsRecord& shown = model_;
    const std::string small = shown.Images.Small.value_or("");
    std::shared_ptr<pf::Image> picture;
    if (!small.empty()) {
        const pf::HttpResponse got = pf::Http::sendSynchronous(pf::HttpRequest(small));
        if (got.statusCode == 200) picture = pf::Image::imageWithData(got.body);
    }
    UMShare::shareWithTitle(shown.Title.value_or(""), link);
    pf::ShareKit::SheetCallbacks callbacks;
    callbacks.onResult = handles_.bind([this](const std::string&, pf::ShareResult result) {
        // Only a share that went out counts.
        if (result != pf::ShareResult::Success) return;
        model_.FXCS = std::to_string(countOf(model_.FXCS) + 1);
        tellChanged();
        if (auto* d = shareDelegate_.get()) d->shareNewsCountChanged(model_);
    });
    callbacks.onClose = handles_.bind([] { ShellTabBars::hideTabBars(); });
    namespace t = pf::share_target;
    pf::ShareKit::shared()->presentShareSheet(
        this, "", shown.Description.value_or("") + "," + link, picture,
        {t::WechatSession, t::WechatTimeline, t::WechatFavorite, t::QQ, t::Qzone, t::Sina, t::TencentWeibo, t::Renren,
         t::Email, t::Sms},
        std::move(callbacks));
}
