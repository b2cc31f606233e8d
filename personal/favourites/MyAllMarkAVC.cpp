#include "personal/favourites/MyAllMarkAVC.h"

#include "foundation/ui/QRBTools.h"
#include "doors/NewsDoors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

void MyAllMarkAVC::buildViews() {
    MyAllMarkVC::buildViews();
    news_doors::registerRelatedNewsRow(*homeTableView(), kRowIdentifier);
}

int MyAllMarkAVC::numberOfRows(pf::TableView& table, int) {
    return &table == homeTableView() ? static_cast<int>(newsItems().size()) : 0;
}

double MyAllMarkAVC::heightForRow(pf::TableView&, const pf::IndexPath&) { return news_doors::kRelatedNewsRowHeight; }

std::shared_ptr<pf::TableViewCell> MyAllMarkAVC::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kRowIdentifier, path);
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < newsItems().size())
        news_doors::showRelatedNewsOnRow(*cell, newsItems()[static_cast<std::size_t>(path.row)], path);
    QRBTools::setSeparatorWithTableViewCell(*cell);
    return cell;
}

void MyAllMarkAVC::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= newsItems().size() || !navigationController()) return;
    clickRow_ = path.row;
    news_doors::openArticleFromFavourites(*navigationController(), newsItems()[static_cast<std::size_t>(path.row)],
                                          pf::weakAs<QDCollectDelegate>(this), pf::weakAs<ShareNewsDelegate>(this));
}

void MyAllMarkAVC::changeCollectStateWithModel(const std::string&) { headerRereshing(); }

void MyAllMarkAVC::shareNewsCountChanged(const pf::Value& news) {
    if (clickRow_ < 0 || static_cast<std::size_t>(clickRow_) >= newsItems().size()) return;
    newsItems()[static_cast<std::size_t>(clickRow_)] = news;
    homeTableView()->reloadData();
}
