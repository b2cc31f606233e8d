#pragma once
// The doors into the news subsystem for the other subsystems: the message-centre list of one
// kind of pushed message and the web page a message points to; the news article pages (the
// news row their lists show is the screen kit's screens/YHNLrelateNewsTableViewCell.h).
#include <memory>
#include <optional>
#include <string>

#include "records/NewsRecord.h"

namespace pf {
class NavigationController;
}  // namespace pf
class QDCollectDelegate;

namespace news_doors {

// What the news answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The message-centre list of one kind ("体检报告" or "通知").
    virtual void openMessages(pf::NavigationController& nav, const std::string& messageType) = 0;
    // The web page of a message's address under 信息详情 (or `title` when it has text),
    // pushed on `nav`. Items, read flags and read marks: message_items (MessageItems.h).
    virtual void openMessagePage(pf::NavigationController& nav, const std::optional<std::string>& url, const std::optional<std::string>& title = std::nullopt) = 0;
    // The article page of a news record opened from a screen that shows the stack's own bar
    // (the page shows it again when it goes away); `delegate` hears of every change of the
    // record (a favourite, a share).
    virtual void openArticleFromBaike(pf::NavigationController& nav, const NewsRecord& record, std::weak_ptr<collectionNewsDelegate> delegate) = 0;
    // The push-message history (历史消息) of the signed-in member.
    virtual void openPushHistory(pf::NavigationController& nav) = 0;
    // The article page of a favourite news record: a favourite removed or restored there
    // tells collectDelegate, a share tells shareDelegate (both held weakly) with the record.
    virtual void openArticleFromFavourites(pf::NavigationController& nav, const NewsRecord& record, std::weak_ptr<QDCollectDelegate> collectDelegate, std::weak_ptr<ShareNewsDelegate> shareDelegate) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace news_doors
