/*
 * Shows one exam item's interpretation and, on a second tab, its related news, with buttons for
 * praise and for doctors. Everything visible follows from model_: taps and replies change it, then
 * render() updates tabs, texts and buttons, while renderContent() rebuilds the cards. The
 * interpretation is requested as soon as the page loads, the news only when its tab is chosen.
 * Requests go through reading_calls, and their callbacks are bound to handles_.
 */
#include "reports/reading/NewJiBingViewController.h"

#include "doors/ConsultationDoors.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"
#include "reports/reading/ReadingCardView.h"
#include "reports/reading/ReadingStackView.h"
#include "reports/reading/ReadingSupport.h"
#include "screens/Theme.h"
#include "reports/reading/ReadingCalls.h"

namespace {

constexpr int kInterpretationTab = 100, kNewsTab = 101;
// Registration and dequeuing must use this same identifier, or the cast in cellForRow no longer
// holds.
constexpr const char* kNewsCell = "relateCellID";

std::shared_ptr<pf::Button> barButton(const std::string& title, pf::Color background, pf::Color text) {
    auto b = std::make_shared<pf::Button>();
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(text, pf::ControlState::Normal);
    b->setTitleColor(pf::Color::lightGray(), pf::ControlState::Disabled);
    b->titleLabel()->setFont(pf::Font::systemFont(16));
    b->setBackgroundColor(background);
    b->layer().setCornerRadius(6);
    return b;
}

}  // namespace

// The base class goes first because load() renders at once and uses the tabs, stack and buttons
// that buildViews() creates.
void NewJiBingViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    load();
}

void NewJiBingViewController::buildViews() {
    auto root = contentView();
    const double w = root->bounds().width(), h = root->bounds().height();
    const double top = 0;

    auto strip = std::make_shared<pf::View>(pf::Rect(0, top, w, kTabHeight));
    strip->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(strip);
    const char* titles[] = {"项目解读", "相关资讯"};
    for (int i = 0; i < 2; ++i) {
        auto tab = std::make_shared<NewsCategoryButton>(pf::Rect(w / 2 * i, 0, w / 2, kTabHeight));
        strip->addSubview(tab);
        tab->createBaikeButtonWithTitle(titles[i]);
        tab->setTag(i == 0 ? kInterpretationTab : kNewsTab);
        // The index is captured by value, since the loop variable is gone by the time a tap
        // arrives.
        tab->addTarget(this, [this, i](pf::Control&) { chooseTab(i); }, pf::ControlEvents::TouchUpInside);
        tabs_.push_back(tab);
    }

    const double contentTop = top + kTabHeight;
    // What remains between tabs and bottom bar: a height of 600 gives 600 - 40 - 50 = 510. The
    // card stack and the news table share this rectangle, and render() hides one of them.
    const double contentHeight = h - contentTop - kBottomBarHeight;
    content_ = std::make_shared<ReadingStackView>();
    content_->setFrame(pf::Rect(0, contentTop, w, contentHeight));
    root->addSubview(content_);

    newsTable_ = std::make_shared<pf::TableView>(pf::Rect(0, contentTop, w, contentHeight));
    newsTable_->registerClass<YHNLrelateNewsTableViewCell>(kNewsCell);
    newsTable_->setDataSource(this);
    newsTable_->setDelegate(this);
    root->addSubview(newsTable_);
    // Added after the table so that it lies above it; one label serves the loading, failure and
    // no-news texts.
    newsEmpty_ = ReadingCardView::textLabel("", 15, theme::kNoteText);
    newsEmpty_->setTextAlignment(pf::TextAlignment::Center);
    newsEmpty_->setFrame(pf::Rect(0, contentTop + 40, w, 40));
    root->addSubview(newsEmpty_);

    bottomBar_ = std::make_shared<pf::View>(pf::Rect(0, h - kBottomBarHeight, w, kBottomBarHeight));
    bottomBar_->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(bottomBar_);
    praiseButton_ = barButton("有用", pf::Color::whiteColor(), theme::kBrand);
    praiseButton_->layer().setBorderWidth(1);
    praiseButton_->layer().setBorderColor(theme::kBrand);
    // Two equal buttons with 15 points at the edges and between them: at a width of 375 each is
    // 165 wide, this one from 15 to 180, the other from 195 to 360.
    praiseButton_->setFrame(pf::Rect(15, 7, (w - 45) / 2, kBottomBarHeight - 14));
    praiseButton_->addTarget(this, [this](pf::Control&) { praise(); }, pf::ControlEvents::TouchUpInside);
    bottomBar_->addSubview(praiseButton_);
    doctorButton_ = barButton("咨询医生", theme::kBrand, pf::Color::whiteColor());
    doctorButton_->setFrame(pf::Rect(30 + (w - 45) / 2, 7, (w - 45) / 2, kBottomBarHeight - 14));
    doctorButton_->addTarget(this, [this](pf::Control&) { openDoctors(); }, pf::ControlEvents::TouchUpInside);
    bottomBar_->addSubview(doctorButton_);
}

// Empty until the reply arrives if the opener gave no title, so texts built from it must be made
// again afterwards.
std::string NewJiBingViewController::itemName() const {
    if (!currentTitle_.empty()) return currentTitle_;
    return model_.interpretation.XMMC;
}

// Can be called after any model change, as it sets each property afresh from model_. It leaves the
// cards alone: rebuilding them would scroll the member back to the top on every tab change or
// praise.
void NewJiBingViewController::render() {
    for (int i = 0; i < 2; ++i) {
        tabs_[i]->setSelected(model_.tab == i);
        tabs_[i]->changeColor();
    }
    content_->setHidden(model_.tab != 0);
    newsTable_->setHidden(model_.tab != 1);
    switch (model_.news) {
        case NewsState::Loading: newsEmpty_->setText("正在加载相关资讯…"); break;
        case NewsState::Failed: newsEmpty_->setText(std::string(kNetworkFailure) + "，请稍后再试"); break;
        case NewsState::Shown: newsEmpty_->setText(model_.newsRows.empty() ? "暂无相关资讯" : ""); break;
        case NewsState::NotAsked: newsEmpty_->setText(""); break;
    }
    newsEmpty_->setHidden(model_.tab != 1 || newsEmpty_->text().empty());
    // Praise needs an item number to send and an interpretation on screen, so it is hidden while
    // loading, after a failure and when there are no sections.
    const bool canPraise = !currentItmeId_.empty() && model_.state == State::Shown;
    praiseButton_->setHidden(!canPraise);
    const long long count = model_.interpretation.praiseCount;
    praiseButton_->setTitle((model_.praised ? "已赞 " : "有用 ") + std::to_string(count), pf::ControlState::Normal);
    // Disabled during the request and for good once accepted; a refused praise enables it again.
    praiseButton_->setEnabled(!model_.praising && !model_.praised);
    const double w = bottomBar_->bounds().width();
    // With praise hidden this button takes the whole row: 345 wide at a width of 375.
    doctorButton_->setFrame(canPraise ? pf::Rect(30 + (w - 45) / 2, 7, (w - 45) / 2, kBottomBarHeight - 14)
                                      : pf::Rect(15, 7, w - 30, kBottomBarHeight - 14));
}

// Starts from an empty stack each time, so a reload can't leave old cards behind. In the Loading
// state neither branch applies and the stack stays empty.
void NewJiBingViewController::renderContent() {
    content_->removeAllArrangedViews();
    if (model_.state == State::Shown) {
        for (const InterpretationSection& s : model_.interpretation.sections) {
            // A section without a title is headed with the item's name.
            auto card = std::make_shared<ReadingCardView>(s.name.empty() ? itemName() : s.name);
            card->addBody(ReadingCardView::htmlLabel(s.description));
            content_->addArrangedView(card);
        }
    } else if (model_.state == State::Empty || model_.state == State::Failed) {
        // Empty and Failed share one card layout; this flag picks the texts and whether the first
        // button reloads or opens the doctors.
        const bool failed = model_.state == State::Failed;
        auto card = std::make_shared<ReadingCardView>(failed ? "加载失败" : "暂无解读");
        card->addBody(ReadingCardView::textLabel(
            failed ? std::string(kNetworkFailure) + "，没能取到“" + itemName() + "”的解读。"
                   : "抱歉,暂时还没有解读到相关信息,如果您想了解“" + itemName() + "”,请点击“咨询医生”",
            15, theme::kDarkText));
        auto buttons = std::make_shared<pf::View>();
        auto first = barButton(failed ? "重新加载" : "咨询医生", theme::kBrand, pf::Color::whiteColor());
        first->setFrame(pf::Rect(0, 0, 110, 34));
        first->addTarget(this, [this, failed](pf::Control&) { failed ? load() : openDoctors(); },
                         pf::ControlEvents::TouchUpInside);
        auto back = barButton("返回", pf::Color::whiteColor(), theme::kDarkText);
        back->layer().setBorderWidth(1);
        back->layer().setBorderColor(pf::Color::rgb(200, 200, 200));
        back->setFrame(pf::Rect(125, 0, 90, 34));
        back->addTarget(this, [this](pf::Control&) {
            if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        }, pf::ControlEvents::TouchUpInside);
        buttons->addSubview(first);
        buttons->addSubview(back);
        card->addBody(buttons, 40);
        content_->addArrangedView(card);
    }
    // The new cards may be shorter than the old ones, so reading starts again at the top.
    content_->setContentOffset(pf::Point{0, 0});
    content_->setNeedsLayout();
}

// Serves both the first load and the reload button. The state is set before rendering, so the
// failure card disappears while the new request runs.
void NewJiBingViewController::load() {
    model_.state = State::Loading;
    renderContent();
    render();
    showBusy();
    // The callback holds a bare this; binding it through handles_ is what keeps a late reply from
    // reaching a page that is gone.
    reading_calls::itemInterpretation(
        currentTitle_, currentItmeId_, OrganID_, PublishID_, EncryptPwd_, VerifyCode_,
        handles_.bind([this](ServiceResult<reading_calls::InterpretationReply> result) {
            // Comes before the branches so that success and failure alike end the progress
            // indicator.
            hideBusy();
            reading_calls::InterpretationReply* read = result.value();
            if (!read) {
                // No reply, a refusal, or a reply that holds no interpretation at all: a
                // failed load, said as one, never an item without an interpretation.
                toast(result.failureText());
                model_.state = State::Failed;
                renderContent();
                render();
                return;
            }
            if (read->interpretation) {
                model_.interpretation = std::move(*read->interpretation);
                // A reply that reads well but has no section with a body is Empty, which offers
                // the doctors instead of a reload.
                model_.state =
                    model_.interpretation.sections.empty() ? State::Empty : State::Shown;
            } else {
                // The service answered with an error text in place of an interpretation: its words
                // go to the toast, and the page shows the no-interpretation card.
                if (read->error) toast(*read->error);
                model_.state = State::Empty;
            }
            // Must follow the storing of the interpretation, because itemName() then falls back to
            // its XMMC. A title given by the opener is never replaced.
            if (currentTitle_.empty()) titleLbl()->setText(itemName());
            renderContent();
            render();
        }));
}

void NewJiBingViewController::chooseTab(int tab) {
    model_.tab = tab;
    // While news is loading or already shown, choosing the tab again sends no request; after a
    // failure, choosing it again is the retry.
    if (tab == 1 && (model_.news == NewsState::NotAsked || model_.news == NewsState::Failed)) loadNews();
    render();
}

void NewJiBingViewController::loadNews() {
    model_.news = NewsState::Loading;
    reading_calls::relatedNews(
        itemName(), handles_.bind([this](ServiceResult<std::vector<RelatedNews>> result) {
            if (std::vector<RelatedNews>* rows = result.value()) {
                model_.newsRows = std::move(*rows);
                model_.news = NewsState::Shown;
                // The table takes its row count and cells from newsRows, so it has to be told as
                // soon as the rows are replaced.
                newsTable_->reloadData();
            } else {
                // No rows need clearing: a fetch starts only from NotAsked or Failed, so none have
                // been stored yet.
                model_.news = NewsState::Failed;
            }
            render();
        }));
}

void NewJiBingViewController::praise() {
    // Stops a second tap while a request is under way and any praise after an accepted one, so the
    // count grows by one at most.
    if (model_.praising || model_.praised || currentItmeId_.empty()) return;
    model_.praising = true;
    render();
    reading_calls::praiseItem(
        currentItmeId_,
        handles_.bind([this](ServiceResult<reading_calls::PraiseAccepted> result) {
            model_.praising = false;
            if (result) {
                model_.praised = true;
                // Counted here without loading again: 12 becomes 13 on the button.
                ++model_.interpretation.praiseCount;
            } else {
                // A transport error shows the general network text; a refusal shows the service's
                // own failure text, with the given sentence as the fallback. praised stays false,
                // so the member can try again.
                toast(result.transportError() ? kNetworkFailure : result.failureText("点赞失败，请稍后再试"));
            }
            render();
        }));
}

void NewJiBingViewController::openDoctors() {
    // Does nothing when the page is not in a navigation stack. Unless the opener set another
    // array, the department "全科" and an empty doctor name are passed.
    if (auto* nav = navigationController()) consultation_doors::installed().openDoctorList(*nav, getDoctorArray_, std::nullopt);
}

int NewJiBingViewController::numberOfRows(pf::TableView&, int) { return int(model_.newsRows.size()); }

std::shared_ptr<pf::TableViewCell> NewJiBingViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& p) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kNewsCell, p);
    // The cell draws from the full news record, not from the trimmed fields beside it. at() throws
    // on a row outside newsRows instead of reading past its end.
    static_cast<YHNLrelateNewsTableViewCell&>(*cell).loadDataFromNet(model_.newsRows.at(std::size_t(p.row)).record, p);
    return cell;
}

void NewJiBingViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& p) {
    tv.deselectRowAtIndexPath(p, true);
    const RelatedNews& n = model_.newsRows.at(std::size_t(p.row));
    // The page hands itself over as a weak delegate, so the article page can report a changed
    // record without keeping this page alive.
    if (auto* nav = navigationController())
        news_doors::installed().openArticleFromBaike(*nav, n.record, pf::weakAs<collectionNewsDelegate>(this));
}

void NewJiBingViewController::collectionNewsChangeTheNewsInfomation(const NewsRecord& news) {
    // Without an ID the record can't be matched to a row, so the list stays as it is.
    if (!news.ID) return;
    // The loop doesn't stop at the first match, so rows sharing an ID all get the new record. Only
    // record is replaced; the row's ID stays, and later changes still find it.
    for (RelatedNews& n : model_.newsRows)
        if (n.ID == news.ID->text()) n.record = news;
    newsTable_->reloadData();
}
