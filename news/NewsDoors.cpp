/*
 * Lets other subsystems show message rows and push message screens without including the news
 * classes themselves. A table registers the row under an identifier, then fills the cells it
 * dequeues; the two open functions build a controller, configure it and push it.
 */
#include "news/NewsDoors.h"

#include "news/messages/MessageCoverpageTableViewCell.h"
#include "news/messages/MessgeCoverpageViewController.h"
#include "news/messages/TitleeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace news_doors {

void registerMessageRow(pf::TableView& table, const std::string& identifier) {
    table.registerClass<MessageCoverpageTableViewCell>(identifier);
}

void showMessageOnRow(pf::TableViewCell& row, const QRBHistoryObject& message) {
    // The cast is unchecked: the row must come from an identifier given to registerMessageRow, or
    // the behaviour is undefined.
    static_cast<MessageCoverpageTableViewCell&>(row).loadDataWithModel(message);
}

void openMessages(pf::NavigationController& nav, const std::string& messageType) {
    auto list = std::make_shared<MessgeCoverpageViewController>();
    list->setMessgaeType(messageType);
    nav.pushViewController(list, true);
}

void openMessagePage(pf::NavigationController& nav, const std::optional<std::string>& url,
                     const std::optional<std::string>& title) {
    auto page = TitleeViewController::initWIthURLString(url);
    if (title) page->setPushTitle(title);
    nav.pushViewController(page, true);
}

}  // namespace news_doors
