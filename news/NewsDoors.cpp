#include "news/NewsDoors.h"

#include "news/messages/MessageCoverpageTableViewCell.h"
#include "news/messages/MessgeCoverpageViewController.h"
#include "news/messages/QRBHealthPushViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace news_doors {

void registerMessageRow(pf::TableView& table, const std::string& identifier) {
    table.registerClass<MessageCoverpageTableViewCell>(identifier);
}

void showMessageOnRow(pf::TableViewCell& row, const QRBHistoryObject& message) {
    static_cast<MessageCoverpageTableViewCell&>(row).loadDataWithModel(message);
}

void openMessages(pf::NavigationController& nav, const std::string& messageType) {
    auto list = std::make_shared<MessgeCoverpageViewController>();
    list->setMessgaeType(messageType);
    nav.pushViewController(list, true);
}

void openPushHistory(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<QRBHealthPushViewController>(), true);
}

}  // namespace news_doors
