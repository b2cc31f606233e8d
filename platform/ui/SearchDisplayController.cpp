/*
 * Runs a search over a screen from the events of its search bar, which arrive through the bar's
 * controllerHook_. Beginning to edit or changing the text leads to setActive or update; update
 * places the results list and the dimming button below the bar and shows one of the two, depending
 * on whether there is text. The flag active_ guards these paths against running twice, and hidBar_
 * remembers that the navigation bar was hidden here and has to come back.
 */
#include "platform/ui/SearchDisplayController.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace pf {

SearchDisplayController::SearchDisplayController(std::shared_ptr<SearchBar> searchBar, ViewController* contentsController)
    : bar_(std::move(searchBar)), contents_(contentsController) {
    // The bar has one hook, so a controller made later on the same bar takes it over. The bar must
    // not be null.
    bar_->controllerHook_ = this;
}

SearchDisplayController::~SearchDisplayController() {
    *alive_ = false;
    // Clears the hook only while it is still this controller's, so that a later controller on the
    // bar keeps hearing it.
    if (bar_->controllerHook_ == this) bar_->controllerHook_ = nullptr;
    if (table_) table_->removeFromSuperview();
    if (dimming_) dimming_->removeFromSuperview();
}

TableView& SearchDisplayController::searchResultsTableView() {
    if (!table_) {
        table_ = std::make_shared<TableView>(Rect(), TableViewStyle::Plain);
        table_->setDataSource(dataSource_);
        table_->setDelegate(tableDelegate_);
        table_->setHidden(true);
        // The list is stored before the delegate hears of it, so a delegate that asks for it
        // during this call gets the same one.
        if (delegate_) delegate_->didLoadSearchResultsTableView(*this, *table_);
    }
    return *table_;
}

void SearchDisplayController::setSearchResultsDataSource(TableViewDataSource* d) {
    dataSource_ = d;
    if (table_) table_->setDataSource(d);
}

void SearchDisplayController::setSearchResultsDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    if (table_) table_->setDelegate(d);
}

bool SearchDisplayController::isShowingResults() const { return active_ && table_ && !table_->isHidden(); }

void SearchDisplayController::contentsWillAppear(bool animated) {
    if (!active_ || !hidBar_) return;
    if (auto* nav = contents_ ? contents_->navigationController() : nullptr; nav && !nav->isNavigationBarHidden())
        nav->setNavigationBarHidden(true, animated);
}

void SearchDisplayController::setActive(bool active, bool animated) {
    if (active == active_) return;
    std::weak_ptr<bool> alive = alive_;
    if (active) {
        if (delegate_) delegate_->willBeginSearch(*this);
        // Set before update(), which does nothing while the search is inactive.
        active_ = true;
        if (auto* nav = contents_ ? contents_->navigationController() : nullptr; nav && !nav->isNavigationBarHidden()) {
            nav->setNavigationBarHidden(true, animated);
            // Stays false when the bar was already hidden, so ending the search leaves it hidden.
            hidBar_ = true;
        }
        bar_->setShowsCancelButton(true, animated);
        if (!dimming_) {
            dimming_ = std::make_shared<Button>();
            dimming_->setBackgroundColor(Color::black().withAlpha(0.4));
            dimming_->addTarget(this, [this](Control&) { setActive(false); }, ControlEvents::TouchUpInside);
        }
        update();
        dispatchMainAsync([this, alive] {
            // The weak pointer expires with the controller, so it is tested before any member is
            // read. A search ended before this turn of the queue is not reported as begun.
            if (alive.lock() && active_ && delegate_) delegate_->didBeginSearch(*this);
        });
    } else {
        if (delegate_) delegate_->willEndSearch(*this);
        // Cleared before the field gives up focus: the end of editing comes back through
        // searchBarTextDidEndEditing, which would otherwise end the search a second time.
        active_ = false;
        bar_->setText("");
        bar_->resignFirstResponder();
        bar_->setShowsCancelButton(false, animated);
        if (table_) {
            table_->setHidden(true);
            table_->removeFromSuperview();
        }
        if (dimming_) dimming_->removeFromSuperview();
        if (hidBar_) {
            if (auto* nav = contents_ ? contents_->navigationController() : nullptr)
                nav->setNavigationBarHidden(false, animated);
            hidBar_ = false;
        }
        dispatchMainAsync([this, alive] {
            if (alive.lock() && !active_ && delegate_) delegate_->didEndSearch(*this);
        });
    }
}

void SearchDisplayController::place() {
    if (!contents_) return;
    auto host = contents_->view();
    // Below the bar, over the rest of the screen's view.
    Rect barInHost = bar_->convertRect_toView(bar_->bounds(), host.get());
    // Without a window on both sides the conversion is not used, and the bar's frame in its own
    // superview stands in.
    if (!bar_->window() || !host->window()) barInHost = bar_->frame();
    // With the bar ending at 44 in a view of 320 by 460, this is 416 high from y 44; it never goes
    // below zero height.
    Rect below(0, barInHost.maxY(), host->bounds().width(), std::max(0.0, host->bounds().maxY() - barInHost.maxY()));
    auto& table = searchResultsTableView();
    table.setFrame(below);
    dimming_->setFrame(below);
    if (table.superview() != host.get()) host->addSubview(table_);
    if (dimming_->superview() != host.get()) host->addSubview(dimming_);
    host->bringSubviewToFront(dimming_.get());
    host->bringSubviewToFront(table_.get());
}

void SearchDisplayController::update() {
    if (!active_) return;
    place();
    bool hasText = !bar_->text().empty();
    auto& table = searchResultsTableView();
    // A delegate that answers false only skips the reload; the list is still shown, with the rows
    // it had.
    if (hasText && (!delegate_ || delegate_->shouldReloadTableForSearchString(*this, bar_->text()))) table.reloadData();
    table.setHidden(!hasText);
    dimming_->setHidden(hasText);
}

void SearchDisplayController::searchBarTextDidBeginEditing(SearchBar&) { setActive(true, true); }

void SearchDisplayController::searchBarTextDidEndEditing(SearchBar&) {
    // With text left in the field the search stays on, so the results remain after the keyboard
    // goes.
    if (active_ && bar_->text().empty()) setActive(false, true);
}

void SearchDisplayController::textDidChange(SearchBar&, const std::string&) {
    // Activation runs update() itself, so the new text is handled once either way.
    if (!active_) setActive(true, true);
    else update();
}

void SearchDisplayController::cancelButtonClicked(SearchBar&) { setActive(false, true); }

}  // namespace pf
