#pragma once
// The news screens' calls of the news service, each with one typed callback: the categories
// and a page of a category, an article, a like and an article's share link. The requests
// are NewsListNetWorkService's and ImageShareNetworkService's; here their JSON replies are
// read once. A failed exchange is a transport error.
//
// The categories and a page come as the records of the reply's "data" list, handed on as
// the news services write them (the news record of records/NewsRecord.h, which the list's
// store and the article page keep as it came); a reply without that list is a refusal with
// the server's message (ServiceReply::message), never an empty list.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace news_calls {

// The records of a reply's "data" list; a reply without it a refusal with its message.
ServiceResult<pf::Array> dataListOf(const pf::Value& reply);

// The categories (each "ID", "Name", "Default", "Enjoy"), signed for the member or a guest.
void categories(ServiceCallback<pf::Array> done);
// A page (from 1) of a category's news records.
void categoryPage(const std::string& categoryID, const std::string& pageSize, int page, ServiceCallback<pf::Array> done);

// An article as its reply gives it: the first element of "data" (none for an article since
// deleted), its news record "DSZXXX" when that is a dictionary, the related news "XGZX" (when a list),
// whether the member liked it ("IsDZ"), the likes ("DZS", 0 when missing) and the body
// ("HTML", empty when missing).
struct Article {
    bool found = false;
    std::optional<pf::Value> record;
    std::optional<pf::Array> related;
    bool praised = false;
    std::int64_t praises = 0;
    std::string html;
};
Article readArticle(const pf::Value& reply);
void article(const std::string& newsID, ServiceCallback<Article> done);

// A like: taken when the reply's "success" is true; "result" is the likes now, as the reply
// writes it (text) and as an integer (count).
struct Praise {
    bool taken = false;
    std::string text;
    std::int64_t count = 0;
};
void praise(const std::string& newsID, ServiceCallback<Praise> done);

// The share link of an article: the reply's "URL" when it says success with a non-empty
// link (ServiceReply::isShareLinkSuccess); any other reply is a refusal without a verdict.
void shareLink(const pf::Value& newsID, ServiceCallback<std::string> done);

}  // namespace news_calls
