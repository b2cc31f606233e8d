/*
 * Turns the news services' replies into typed results. The reads through the news service wrap
 * their callback in readingInto with a reader that asks refusalIn first and looks at the payload
 * only afterwards. The two posts, favourite and subscribe, go through the blocking client and
 * return their verdict directly. A payload of the wrong shape becomes an unjudged refusal that
 * carries the reply, so callers can tell it from an empty result.
 */
#include "news/NewsCalls.h"

#include <algorithm>

#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "records/NewsRecord.h"
#include "services/ImageShareNetworkService.h"
#include "services/JSONParser.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"

namespace news_calls {

namespace {

NewsListNetWorkService& newsService() { return NewsListNetWorkService::shareNewsListNetWorkService(); }

// The records of a reply's "data" list; a reply that refuses, or whose list is missing or
// holds anything but records, a refusal with its message.
template <class Record>
ServiceResult<std::vector<Record>> dataListOf(const pf::Value& reply) {
    // Judged before the list is looked at, so a refusing reply keeps its own refusal even when it
    // has no "data" either.
    if (auto refused = refusalIn(reply)) return *refused;
    const pf::Value* data = reply.get("data");
    // An empty list passes allRecords and gives a success with no records. One element of another
    // kind refuses the whole reply.
    if (data && data->array() && allRecords(*data->array())) return Record::readList(*data->array());
    return ServiceRefusal::unjudged(std::nullopt, reply);
}

// The blocking client's reply judged by the posts' contract: "success" 1, else a refusal with
// the reply's "error" when it is text.
ServiceResult<Accepted> acceptedOnSuccess(const pf::Dict& reply) {
    // Posts are judged by kNewsPosts, not by the kNewsReads contract that refusalIn applies. The
    // judged value is dropped, because callers need only the verdict.
    const ServiceResult<pf::Value> judged = reply_contracts::judged(pf::Value(reply), reply_contracts::kNewsPosts);
    if (judged) return Accepted{};
    return *judged.refusal();
}

}  // namespace

// Turns the verdict round: an accepted reply gives nullopt, which lets each reader return early
// with the refusal and carry on otherwise.
std::optional<ServiceRefusal> refusalIn(const pf::Value& reply) {
    const ServiceResult<pf::Value> judged = reply_contracts::judged(reply, reply_contracts::kNewsReads);
    if (judged) return std::nullopt;
    return *judged.refusal();
}

// True for an empty list, which lets readArticle tell a deleted article from a reply it cannot
// read.
bool allRecords(const pf::Array& list) {
    return std::all_of(list.begin(), list.end(), [](const pf::Value& element) { return element.isDict(); });
}

NewsCategory NewsCategory::read(const pf::Value& category) {
    // The filler covers only the members named in fields, Name and Icon. The three scalars are
    // read separately below, because they must keep the form the reply gave them.
    NewsCategory read = KeyValueFiller::fill<NewsCategory>(category);
    // The pairs hold pointers, so the loop writes into the category itself and not into copies.
    for (auto [key, kept] : {std::pair{"ID", &read.ID}, std::pair{"Default", &read.Default}, std::pair{"Enjoy", &read.Enjoy}})
        *kept = KeptScalar::of(category.get(key));
    return read;
}

std::vector<NewsCategory> NewsCategory::readList(const pf::Array& categories) {
    std::vector<NewsCategory> read;
    read.reserve(categories.size());
    for (const pf::Value& category : categories) read.push_back(NewsCategory::read(category));
    return read;
}

pf::Value NewsCategory::stored() const {
    pf::Dict kept;
    if (ID) kept.set("ID", ID->value());
    if (Name) kept.set("Name", pf::Value(*Name));
    if (Default) kept.set("Default", Default->value());
    if (Enjoy) kept.set("Enjoy", Enjoy->value());
    if (Icon) kept.set("Icon", pf::Value(*Icon));
    return pf::Value(std::move(kept));
}

void categories(ServiceCallback<std::vector<NewsCategory>> done) {
    const news_record::Signing s = news_record::signing();
    newsService().getNewsCategoryWithHYBH(
        s.HYBH, s.password, s.rand, readingInto(std::move(done), dataListOf<NewsCategory>));
}

void categoryPage(const std::string& categoryID, const std::string& pageSize, int page,
                  ServiceCallback<std::vector<NewsRecord>> done) {
    // The page number is sent as text, so page 2 goes out as "2".
    const news_record::Signing s = news_record::signing();
    newsService().News_List_GetType_WithHYBH(
        s.HYBH, s.password, s.rand, categoryID, std::string(), pageSize, std::to_string(page),
        readingInto(std::move(done), dataListOf<NewsRecord>));
}

ServiceResult<Article> readArticle(const pf::Value& reply) {
    if (auto refused = refusalIn(reply)) return *refused;
    Article article;
    const pf::Value* data = reply.get("data");
    // Only an empty list says the article is gone; a list missing or of another kind is a
    // reply that does not read.
    if (!data || !data->array() || !allRecords(*data->array())) return ServiceRefusal::unjudged(std::nullopt, reply);
    // This is a success with found still false, so callers must check found before using the other
    // members.
    if (data->array()->empty()) return article;
    const pf::Value& first = data->array()->front();
    article.found = true;
    // The article already counts as found here, yet record stays empty when "DSZXXX" is missing or
    // is not a dictionary. Callers have to check the two separately.
    if (const pf::Value* record = first.get("DSZXXX"); record && record->isDict()) article.record = NewsRecord::read(*record);
    if (const pf::Value* related = first.get("XGZX"); related && related->array())
        article.related = NewsRecord::readList(*related->array());
    // The first lookup guards the second: a missing "IsDZ" reads as not liked and is never
    // dereferenced.
    article.praised = first.get("IsDZ") && first.get("IsDZ")->boolValue();
    article.praises = first.get("DZS") ? first.get("DZS")->intValue() : 0;
    article.html = first.text("HTML").value_or("");
    return article;
}

void article(const std::string& newsID, ServiceCallback<Article> done) {
    const news_record::Signing s = news_record::signing();
    newsService().getNewsDetailWithHYBH(s.HYBH, s.password, s.rand, newsID,
                                        readingInto(std::move(done), [](const pf::Value& r) { return readArticle(r); }));
}

void praise(const std::string& newsID, ServiceCallback<Praise> done) {
    newsService().newsPraiseWithSJSBH(
        pf::UserDefaults::standard().stringForKey("Rand"), newsID,
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<Praise> {
            if (auto refused = refusalIn(reply)) return *refused;
            Praise praise;
            // refusalIn lets a reply without any "success" through, since it refuses only an
            // explicit false. A like needs more: {"ReturnSuccess": 0} alone passes the check above
            // and is refused here.
            const pf::Value* success = reply.get("success");
            // Only its explicit success takes the praise.
            if (!success || !success->boolValue()) return ServiceRefusal::unjudged(std::nullopt, reply);
            const pf::Value* result = reply.get("result");
            // Text and count come from the same value, so a "result" of 12 gives both "12" and 12.
            // A missing one gives an empty text and 0, and the like still counts as taken.
            praise.text = result ? result->description() : std::string();
            praise.count = result ? result->intValue() : 0;
            return praise;
        }));
}

// The post takes a list, so the single article is wrapped in one: setting the favourite of ID 7
// sends [{"ID":7,"Enjoy":true}]. The caller's thread waits for the answer.
ServiceResult<Accepted> favourite(const NewsRecord& news, bool enjoy) {
    const pf::Value id = news.ID ? news.ID->value() : pf::Value();
    return acceptedOnSuccess(JSONParser::jsonParser().News_Favorite_PostType_WithHYBH(
        SignedInMember::stored().memberNumber, SignedInAccount::mobile(),
        pf::UserDefaults::standard().stringForKey("Rand"),
        pf::Json::write(pf::Value(pf::Array{pf::Value(pf::Dict{{"ID", id}, {"Enjoy", pf::Value(enjoy)}})}))));
}

ServiceResult<Accepted> subscribe(const pf::Array& subscriptions) {
    const news_record::Signing s = news_record::signing();
    // The whole array is written as it stands, so a category left out by the caller is left out of
    // the post.
    return acceptedOnSuccess(JSONParser::jsonParser().News_Enjoy_PostType_WithHYBH(
        s.HYBH, s.password, s.rand, pf::Json::write(pf::Value(subscriptions))));
}

// The callback is passed on without a reader, because the service already delivers the link as a
// typed result.
void shareLink(const pf::Value& newsID, ServiceCallback<std::string> done) {
    ImageShareNetworkService::shareNetworkService().shareLink(
        pf::Value(pf::Dict{{"ZXBH", newsID}, {"ZXLB", pf::Value("")}, {"FXLB", pf::Value("1")}}), "ShareLink",
        std::move(done));
}

}  // namespace news_calls
