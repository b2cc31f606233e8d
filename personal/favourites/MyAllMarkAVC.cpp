/*
 * Fills in the news rows that the base screen leaves open and listens to the article page a row
 * opens. A tap stores the row's index, and a later share uses that index to find the item to
 * replace. A change of the collect state reads the list again instead.
 */
#include "personal/favourites/MyAllMarkAVC.h"

#include "foundation/ui/QRBTools.h"
#include "doors/NewsDoors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screens/YHNLrelateNewsTableViewCell.h"

void MyAllMarkAVC::buildViews() {
    // The base must build first: until then homeTableView() is null and there is no table to
    // register the cell with.
    MyAllMarkVC::buildViews();
    homeTableView()->registerClass<YHNLrelateNewsTableViewCell>(kRowIdentifier);
}

double MyAllMarkAVC::newsRowHeight() const { return YHNLrelateNewsTableViewCell::kHeight; }

std::shared_ptr<pf::TableViewCell> MyAllMarkAVC::newsCell(pf::TableView& table, const pf::IndexPath& path,
                                                          const NewsRecord& item) {
    auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier, path);
    static_cast<YHNLrelateNewsTableViewCell&>(*cell).loadDataFromNet(item, path);
    QRBTools::setSeparatorWithTableViewCell(*cell);
    return cell;
}

void MyAllMarkAVC::newsTapped(const pf::IndexPath& path, const NewsRecord& item) {
    // Without a navigation controller nothing opens, and the remembered row stays as it was.
    if (!navigationController()) return;
    clickRow_ = path.row;
    news_doors::installed().openArticleFromFavourites(*navigationController(), item, pf::weakAs<QDCollectDelegate>(this),
                                          pf::weakAs<ShareNewsDelegate>(this));
}

void MyAllMarkAVC::changeCollectStateWithModel(const std::string&) { headerRereshing(); }

void MyAllMarkAVC::shareNewsCountChanged(const NewsRecord& news) {
    // The test for -1 comes before the cast, which would turn it into a huge index.
    NewsRecord* item = clickRow_ < 0 ? nullptr : newsItem(static_cast<std::size_t>(clickRow_));
    if (!item) return;
    *item = news;
    // Redraws from the rows already held; no request is sent.
    homeTableView()->reloadData();
}
