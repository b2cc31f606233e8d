#include "doors/NewsDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace news_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("news_doors"); }

void openMessages(pf::NavigationController& nav, const std::string& messageType) { return installed().openMessages(nav, messageType); }
void openMessagePage(pf::NavigationController& nav, const std::optional<std::string>& url, const std::optional<std::string>& title) { return installed().openMessagePage(nav, url, title); }
void registerRelatedNewsRow(pf::TableView& table, const std::string& identifier) { return installed().registerRelatedNewsRow(table, identifier); }
void showRelatedNewsOnRow(pf::TableViewCell& row, const pf::Value& record, const pf::IndexPath& path) { return installed().showRelatedNewsOnRow(row, record, path); }
void openArticleFromBaike(pf::NavigationController& nav, const pf::Value& record, std::weak_ptr<collectionNewsDelegate> delegate) { return installed().openArticleFromBaike(nav, record, std::move(delegate)); }
void openPushHistory(pf::NavigationController& nav) { return installed().openPushHistory(nav); }
void openArticleFromFavourites(pf::NavigationController& nav, const pf::Value& record, std::weak_ptr<QDCollectDelegate> collectDelegate, std::weak_ptr<ShareNewsDelegate> shareDelegate) { return installed().openArticleFromFavourites(nav, record, std::move(collectDelegate), std::move(shareDelegate)); }

}  // namespace news_doors
