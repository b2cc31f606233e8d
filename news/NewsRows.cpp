/*
 * Opens an article from a list row: it climbs from the row's view to the screen showing it and
 * pushes a detail page on that screen's navigation stack.
 */
#include "news/NewsRows.h"

#include "foundation/ui/UIView_FirstViewController.h"
#include "news/NewsContentDetailViewController.h"
#include "platform/ui/NavigationController.h"
#include "screens/ShellTabBars.h"

namespace news_rows {

void openArticle(pf::View& row, const NewsRecord& record, std::weak_ptr<collectionNewsDelegate> delegate) {
    pf::ViewController* screen = UIView_FirstViewController::firstViewController(row);
    pf::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    // With no screen or no stack nothing opens, and the tab bars are left alone.
    if (!nav) return;
    auto page = std::make_shared<NewsContentDetailViewController>();
    page->setModel(record);
    page->setDelegate(std::move(delegate));
    ShellTabBars::hideTabBars();
    nav->pushViewController(page, true);
}

}  // namespace news_rows
