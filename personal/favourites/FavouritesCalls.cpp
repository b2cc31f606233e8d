/*
 * Turns the raw replies of two services into typed pages of rows. Each call hands its reader and
 * the caller's callback to readingInto, so the reader's result is what reaches the callback. The
 * news reader can refuse a reply, while the doctors' reader answers with a page whatever it finds.
 */
#include "personal/favourites/FavouritesCalls.h"

#include "services/ServiceResult.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceReply.h"
#include "services/TxtReportNetService.h"

namespace favourites {

namespace {
// Whether the list's values have the types a page of news has: each entry an object whose
// words are texts, and the count a number.
bool wellTyped(const pf::Array& items, const pf::Value* count) {
    // An absent or null count passes, as does an absent or null text below; only a value of
    // another type fails. One bad entry turns down the whole page.
    if (count && !count->isNull() && !count->isNumber()) return false;
    for (const pf::Value& item : items) {
        if (!item.isDict()) return false;
        for (const char* word : {"Title", "Style", "Author", "Time", "Description"}) {
            const pf::Value* value = item.get(word);
            if (value && !value->isNull() && !value->string()) return false;
        }
    }
    return true;
}

ServiceResult<NewsPage> readNewsPage(const pf::Value& reply) {
    // The verdict comes before the data, so a refused reply keeps its message even when it also
    // carries a list. A reply without ReturnSuccess is judged by its data alone.
    if (reply.get("ReturnSuccess") && !ServiceReply::isSuccess(&reply))
        return ServiceRefusal::unjudged(ServiceReply::message(&reply));
    const pf::Value* data = reply.get("data");
    const pf::Value* count = reply.get("Recordcount");
    // An empty list passes and gives a page without items, which is different from a refusal.
    if (!data || !data->array() || !wellTyped(*data->array(), count)) return ServiceRefusal{};
    return NewsPage{.items = NewsRecord::readList(*data->array()), .total = count ? count->intValue() : 0};
}
}  // namespace

void favouriteNews(const news_record::Signing& s, int pageSize, int page, ServiceCallback<NewsPage> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().News_Favorite_List(
        s.HYBH, s.password, s.rand, std::to_string(pageSize), std::to_string(page),
        readingInto(std::move(done), readNewsPage));
}

DoctorsPage readFollowedDoctors(const pf::Value& result) {
    DoctorsPage page;
    // A missing DoctorList or YSJBXX leaves the doctors empty.
    const pf::Value* list = result.get("DoctorList");
    if (const pf::Value* rows = list ? list->get("YSJBXX") : nullptr)
        page.doctors = KeyValueFiller::fillList<FollowedDoctor>(*rows);
    // The total stays unset without a RecordCount, so a caller can tell "not given" from 0, which
    // the news total cannot show.
    if (const pf::Value* count = result.get("RecordCount")) page.total = count->intValue();
    return page;
}

void followedDoctors(const pf::Value& request, ServiceCallback<DoctorsPage> done) {
    TxtReportNetService::shareTxtReportNetworkService().getExpertsListWithDictionary(
        request, readingInto(std::move(done), readFollowedDoctors));
}

}  // namespace favourites
