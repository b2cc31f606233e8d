#include "tests/fuzz/FuzzEntries.h"

#include "community/circles/CommunityArticleModel.h"
#include "records/CommunityCirclModel.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunityPostModel.h"
#include "community/circles/CommunityRecordText.h"
#include "community/circles/ExpressChanged.h"

namespace fuzz {

// A community server reply read every way the callers read one, then into the records of
// the community tab and the floors of a topic page, with the faces of a topic's text shown.
void communityReply(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    using K = CommunityNetWork::ReplyText;
    for (K kind : {K::Gb18030, K::Utf8, K::Gb18030UrlDecoded}) {
        const pf::Value reply = CommunityNetWork::readReply(bytes, kind);
        const pf::Array* entries = CommunityNetWork::listOf(reply);
        for (const pf::Value& entry : entries ? *entries : pf::Array()) {
            const CommunityCirclModel circle = CommunityCirclModel::fromListEntry(entry, "0");
            check(circle.isAdd() == "0");
            CommunityArticleModel::fromBannerEntry(entry);
            const CommunityArticleModel topic = CommunityArticleModel::fromTopicEntry(entry);
            check(topic.isTop() == community_text::flag(entry, "isTop"));
            const std::string shown = ExpressChanged::changeFacesStr(topic.content());
            // A face is 4 bytes and replaces a name of at least 5.
            check(shown.size() <= topic.content().size());
        }
        const pf::Value* user = reply.get("data");
        if (user) community_text::of(*user, "userId");
        // A topic page's reply floors.
        const pf::Array* floors = CommunityNetWork::listOf(user ? *user : reply, "replay");
        for (const pf::Value& record : floors ? *floors : pf::Array()) {
            const CommunityPostModel floor = CommunityPostModel::fromReply(record);
            check(floor.hasPicture() == (floor.oneImageUrl().find("http://") != std::string::npos));
            check(floor.quotesFloor() == !community_text::of(record, "two_userName").empty());
        }
    }
}

}  // namespace fuzz
