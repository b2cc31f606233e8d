/*
 * Runs the category subscription screen: it builds its own bar, cover and table, fetches the
 * categories and posts each change. allArr_ holds the categories that have a row, while returnArr_
 * holds the whole subscription list to post, including default categories that have no row. A tap
 * changes returnArr_ first and posts it; only an accepted post reaches allArr_, the row and the
 * user defaults. Row numbers index allArr_ alone, so entries in returnArr_ are found by ID.
 */
#include "news/NewsCateViewController.h"

#include "news/NewsCalls.h"
#include "news/NewsCateTableViewCell.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

constexpr double kBarHeight = 64, kCoverHeight = 130;
const pf::Color kBackground = pf::Color::rgb(233, 239, 240);

// A missing member reads as 0.
std::int64_t intOf(const pf::Value& record, const char* key) {
    const pf::Value* v = record.get(key);
    return v ? v->intValue() : 0;
}

}  // namespace

NewsCateViewController::NewsCateViewController() : BaseScreen(ScreenBar{.fullScreen = true}) {
    setTitle(std::string(kTitle));
}

void NewsCateViewController::buildViews() {
    auto root = view();
    root->setBackgroundColor(kBackground);
    const double w = root->bounds().width();

    auto bar = std::make_shared<pf::View>(pf::Rect(0, 0, w, kBarHeight));
    bar->setBackgroundColor(theme::kBrand);
    bar->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    // The title fills the lower 44 of the bar's 64 points, leaving 20 free above it.
    auto title = std::make_shared<pf::Label>(pf::Rect(0, kBarHeight - 44, w, 44));
    title->setText(kTitle);
    title->setFont(pf::Font::systemFont(18));
    title->setTextColor(pf::Color::whiteColor());
    title->setTextAlignment(pf::TextAlignment::Center);
    bar->addSubview(title);
    backButton_ = std::make_shared<pf::Button>();
    QRBCustomNavigationViewController::placeBackButton(*backButton_);
    backButton_->setImage(pf::Image::imageNamed("new_back_image"), pf::ControlState::Normal);
    backButton_->setImage(pf::Image::imageNamed("new_back_image_click"), pf::ControlState::Highlighted);
    backButton_->addTarget(this, [this](pf::Control&) {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }, pf::ControlEvents::TouchUpInside);
    bar->addSubview(backButton_);
    root->addSubview(bar);

    auto cover = std::make_shared<pf::ImageView>(pf::Rect(0, kBarHeight, w, kCoverHeight));
    cover->setImage(pf::Image::imageNamed("subscribeCover.jpg"));
    cover->setContentMode(pf::ContentMode::ScaleToFill);
    root->addSubview(cover);

    // The table takes what is left below 64 + 130 = 194 points: 374 on a 568-point view. The max
    // keeps the height from going negative on a view shorter than that.
    const double top = kBarHeight + kCoverHeight;
    tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, top, w, std::max(0.0, root->bounds().height() - top)),
                                                 pf::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setBounces(false);
    tableView_->setBackgroundColor(pf::Color::clear());
    // cellForRow casts the dequeued cell to this class without a check, so the class registered
    // under this identifier must stay the same.
    tableView_->registerClass<NewsCateTableViewCell>(NewsCateTableViewCell::kReuseIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    root->addSubview(tableView_);
    // Comes last because the reply reloads tableView_, which must exist by then.
    getCategories();
}

void NewsCateViewController::viewWillAppear(bool animated) {
    BaseScreen::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    ShellTabBars::hideTabBars();
}

void NewsCateViewController::getCategories() {
    showBusy(BusyText::Loading);
    news_calls::categories(handles_.bind([this](ServiceResult<std::vector<news_calls::NewsCategory>> result) {
        // Transport errors leave here, so the test further down sees only refusals and can show
        // their own text.
        if (result.transportError()) return showFailure(result);
        hideBusy();
        // A refusal, or a reply with no categories: said, not an empty list.
        if (!result) return toast(result.failureText(kNetworkFailure));
        sortReply(*result.value());
        tableView_->reloadData();
    }));
}

// Both lists are rebuilt together, so a repeated call adds no duplicates. Take an "其它" category, a
// default one with ID 1 and one with ID 5 and Enjoy 0: allArr_ gets only 5, and returnArr_ gets
// {1, true} and {5, 0}.
void NewsCateViewController::sortReply(const std::vector<news_calls::NewsCategory>& categories) {
    allArr_.clear();
    returnArr_.clear();
    for (const news_calls::NewsCategory& category : categories) {
        // Goes into neither list, so it is neither shown nor posted.
        if (category.isOther()) continue;
        const pf::Value id = category.ID ? category.ID->value() : pf::Value();
        if (category.isDefault()) {
            // Posted as subscribed whatever its own Enjoy says, and given no row, so the member
            // cannot switch it off here.
            returnArr_.push_back(pf::Value(pf::Dict{{"ID", id}, {"Enjoy", pf::Value(true)}}));
            continue;
        }
        allArr_.push_back(category);
        pf::Dict subscription{{"ID", id}};
        // A category that came without Enjoy is posted without it until its button is tapped.
        if (category.Enjoy) subscription.set("Enjoy", category.Enjoy->value());
        returnArr_.push_back(pf::Value(std::move(subscription)));
    }
}

int NewsCateViewController::numberOfRows(pf::TableView&, int) { return static_cast<int>(allArr_.size()); }

double NewsCateViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return NewsCateTableViewCell::kHeight; }

std::shared_ptr<pf::TableViewCell> NewsCateViewController::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<NewsCateTableViewCell>(
        table.dequeueReusableCellWithIdentifier(NewsCateTableViewCell::kReuseIdentifier));
    const std::size_t row = static_cast<std::size_t>(path.row);
    cell->setTag(static_cast<int>(row) + kRowTag);
    // The tag carries the row to saveCategory, which subtracts kButtonTag again: row 3 is tagged
    // kButtonTag + 3.
    cell->subscribeButton()->setTag(static_cast<int>(row) + kButtonTag);
    // Cells are reused, so the action from an earlier row must go first. Otherwise actions would
    // pile up and one tap could switch the subscription several times.
    cell->subscribeButton()->removeTarget(this);
    cell->subscribeButton()->addTarget(this, [this](pf::Control& c) { saveCategory(static_cast<pf::Button&>(c)); },
                                       pf::ControlEvents::TouchUpInside);
    // Both calls are needed: this one stores the category, the next only draws it.
    cell->setDataSource(allArr_[row]);
    cell->loadDataToViewWithDictionary(allArr_[row]);
    return cell;
}

// Changes each entry with this ID, so repeated entries stay in step. An ID that is not in the list
// changes nothing.
void NewsCateViewController::setEnjoy(std::int64_t categoryID, bool enjoy) {
    for (pf::Value& subscription : returnArr_)
        if (intOf(subscription, "ID") == categoryID)
            if (pf::Dict* d = subscription.dict()) d->set("Enjoy", pf::Value(enjoy));
}

void NewsCateViewController::saveCategory(pf::Button& button) {
    const std::size_t row = static_cast<std::size_t>(button.tag() - kButtonTag);
    // Also catches a tag below kButtonTag: a difference of -1 becomes the largest size_t and fails
    // this test.
    if (row >= allArr_.size()) return;
    NewsCateTableViewCell* cell = nullptr;
    // Climbs from the button to its cell, however many views lie between. If none is found, the
    // change is still posted and only the redraw of the row is skipped.
    for (pf::View* v = button.superview(); v && !cell; v = v->superview()) cell = dynamic_cast<NewsCateTableViewCell*>(v);
    // A copy, so allArr_ keeps the old state until the post is accepted.
    news_calls::NewsCategory category = allArr_[row];
    const bool wasSubscribed = category.subscribed();
    const std::int64_t id = category.ID ? category.ID->integer() : 0;
    // Must be taken before setEnjoy, since the post sends the changed list and a failure has to
    // put the old one back.
    const pf::Array before = returnArr_;
    setEnjoy(id, !wasSubscribed);
    // Waits for the server's answer. The row and allArr_ are still untouched at this point, so
    // returnArr_ is all a failure has to restore.
    if (!news_calls::subscribe(returnArr_)) {
        // Refused or lost: the list the server still holds.
        returnArr_ = before;
        toast(kNetworkFailure, kChangeToastSeconds);
        return;
    }
    category.Enjoy = KeptScalar::flag(!wasSubscribed);
    if (cell) {
        cell->showSubscribed(!wasSubscribed);
        cell->setDataSource(category);
    }
    // The list follows the row, so that a redrawn row starts from what the member sees.
    allArr_[row] = std::move(category);
    toast(wasSubscribed ? kUnsubscribed : kSubscribed, kChangeToastSeconds);
    // Reached only after an accepted change, because the failed path has already returned.
    pf::UserDefaults::standard().setObject(pf::Value("1"), "isFromFavoriteVC");
    pf::UserDefaults::standard().synchronize();
}
