#pragma once
// The news record: one news item of a list, as the news services hand it out (a
// dictionary): "ID", "CategoryID", "Title", "Style" ("IMG" a picture article, "TXT" a text
// article), "Author", "Favorite" {"Count"}, "Time", "Images" {"Small", "Large"} and "FXCS"
// (shares). The news tab, its cache, its rows and the article page pass it between them.
//
// collectionNewsDelegate is how the article page hands a changed record (a new favourite
// count, one more share) back to whoever opened it; ShareNewsDelegate tells the
// favourites list of a share.
#include <optional>
#include <string>

#include "platform/core/Value.h"

class collectionNewsDelegate {
public:
    virtual ~collectionNewsDelegate() = default;
    virtual void collectionNewsChangeTheNewsInfomation(const pf::Value& news) { (void)news; }
};

// How the article page tells the news-favourites list of one more share.
class ShareNewsDelegate {
public:
    virtual ~ShareNewsDelegate() = default;
    virtual void shareNewsCountChanged(const pf::Value& news) { (void)news; }
};

namespace news_record {

// What the news calls are signed with: the member number of the sign-in reply, the mobile
// standing for the password and the device tag; signed out, both member values go as
// empty texts.
struct Signing {
    std::optional<std::string> HYBH, password, rand;
};
Signing signing();

// A member's value as text: texts as they are, numbers in decimal; empty when missing.
std::string text(const pf::Value& record, const char* key);
// A member of a nested dictionary ("Images" > "Small"), as text.
std::string nested(const pf::Value& record, const char* outer, const char* inner);
// The date a list row shows: the text of "Time" before its first blank (all of it when
// it has none).
std::string shownDate(const pf::Value& record);
// The counts a list row shows; a count the record does not carry shows as "0".
std::string favouriteCount(const pf::Value& record);
std::string shareCount(const pf::Value& record);

}  // namespace news_record
