#pragma once
// The doors into the news subsystem for the other subsystems: the message cover-page row
// and the message-centre list of one kind of pushed message, and the message record whose
// type crosses with them.
#include <string>

#include "news/messages/QRBHistoryObject.h"

namespace pf {
class NavigationController;
class TableView;
class TableViewCell;
}  // namespace pf

namespace news_doors {

// Registers the cover-page row under `identifier`; showMessageOnRow fills a row dequeued
// under it.
void registerMessageRow(pf::TableView& table, const std::string& identifier);
void showMessageOnRow(pf::TableViewCell& row, const QRBHistoryObject& message);
// The message-centre list of one kind ("体检报告" or "通知").
void openMessages(pf::NavigationController& nav, const std::string& messageType);

// The push-message history (历史消息) of the signed-in member.
void openPushHistory(pf::NavigationController& nav);

}  // namespace news_doors
