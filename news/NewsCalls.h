#pragma once
// The news screens' calls of the news service, each with one typed callback: the categories
// and a page of a category, an article, a like and an article's share link. The requests
// are NewsListNetWorkService's and ImageShareNetworkService's; here their JSON replies are
// read once. A failed exchange is a transport error.
//
// The categories and a page come as the records of the reply's "data" list, read into
// NewsCategory and NewsRecord (records/NewsRecord.h); a reply without that list is a
// refusal with the server's message (ServiceReply::message), never an empty list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/NewsRecord.h"
#include "services/ServiceResult.h"

namespace news_calls {

// The refusal a news reply says, whatever else it holds: a reply that is not an object, a
// ReturnSuccess other than 0 (-1: the sign-in lost), a "success" that is false or an
// "error"; with its ReturnMsg (else its "error") as the message. Nothing for a reply that
// does not refuse.
std::optional<ServiceRefusal> refusalIn(const pf::Value& reply);
// Whether every element of a reply's list is a record (an object): a list of values of
// another kind is a reply that does not read, never an empty list.
bool allRecords(const pf::Array& list);

// A news category: "ID", "Default" (1 for a category shown to everyone) and "Enjoy" kept as
// they came (the subscription list and the saved categories hold them so), "Name" and "Icon".
struct NewsCategory {
    std::optional<KeptScalar> ID, Default, Enjoy;
    std::optional<std::string> Name, Icon;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("Name", Name), fill("Icon", Icon);
    }
    static NewsCategory read(const pf::Value& category);
    static std::vector<NewsCategory> readList(const pf::Array& categories);
    // The category as the user defaults keep it: its members as the reply wrote them, those
    // it lacks left out.
    pf::Value stored() const;

    std::string idText() const { return ID ? ID->text() : std::string(); }
    std::string name() const { return Name.value_or(""); }
    bool isDefault() const { return Default && Default->integer() == 1; }
    bool subscribed() const { return Enjoy && Enjoy->integer() == 1; }
    bool isOther() const { return name() == "其它"; }
    bool operator==(const NewsCategory&) const = default;
};

// The categories, signed for the member or a guest.
void categories(ServiceCallback<std::vector<NewsCategory>> done);
// A page (from 1) of a category's news records.
void categoryPage(const std::string& categoryID, const std::string& pageSize, int page,
                  ServiceCallback<std::vector<NewsRecord>> done);

// An article as its reply gives it: the first element of "data" (none for an article since
// deleted: an empty list; a reply that refuses, or whose "data" is no list of records, is a
// refusal), its news record "DSZXXX" when that is a dictionary, the related news records
// "XGZX" (when a list; entries that are not records left out),
// whether the member liked it ("IsDZ"), the likes ("DZS", 0 when missing) and the body
// ("HTML", empty when missing).
struct Article {
    bool found = false;
    std::optional<NewsRecord> record;
    std::vector<NewsRecord> related;
    bool praised = false;
    std::int64_t praises = 0;
    std::string html;
};
ServiceResult<Article> readArticle(const pf::Value& reply);
void article(const std::string& newsID, ServiceCallback<Article> done);

// A like: taken only when the reply's "success" is true (anything else a refusal); "result"
// is the likes now, as the reply writes it (text) and as an integer (count).
struct Praise {
    std::string text;
    std::int64_t count = 0;
};
void praise(const std::string& newsID, ServiceCallback<Praise> done);

// The member's favourite of an article set (`enjoy`) or taken away, the article's ID sent as
// its reply wrote it; and the member's category subscriptions sent whole (each {"ID",
// "Enjoy"}, as the subscription screen keeps them). Both are asked and answered at once
// (the blocking client): accepted only on the reply's "success" of 1, otherwise refused with
// its "error" where it gives one.
ServiceResult<Accepted> favourite(const NewsRecord& news, bool enjoy);
ServiceResult<Accepted> subscribe(const pf::Array& subscriptions);

// The share link of an article: the reply's "URL" when it says success with a non-empty
// link (ImageShareNetworkService::shareLink); any other reply is a refusal without a verdict.
void shareLink(const pf::Value& newsID, ServiceCallback<std::string> done);

}  // namespace news_calls
