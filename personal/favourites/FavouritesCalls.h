#pragma once
// The favourites' calls, each with one typed callback: the replies read here, so that the
// pages take pages of rows.
//
// - The member's favourite news (News_Favorite_List, JSON): a reply that says a ReturnSuccess
//   other than 0 is refused with its message, whatever it lists; one without its "data" list,
//   or whose values have the wrong types (an entry that is no object, a title, style, author,
//   time or description that is no text, a count that is no number), is no page (a refusal
//   without a verdict). The items are read as news records, with the total "Recordcount" (0
//   when absent).
// - The doctors the member follows (MyDoDudozi): the YSJBXX records of "DoctorList" (one
//   record or several), each read by its field table, with the total "RecordCount" when given.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"
#include "records/NewsRecord.h"
#include "services/ServiceResult.h"

namespace favourites {

struct NewsPage {
    std::vector<NewsRecord> items;
    std::int64_t total = 0;
};
void favouriteNews(const news_record::Signing& signing, int pageSize, int page, ServiceCallback<NewsPage> done);

// A followed doctor's row; a text the row leaves out stays absent.
struct FollowedDoctor {
    std::optional<std::string> YSBH, YSZP, XM, ZCBH, YYMC, SC, ZXCS, GZRS, ZXFWFS, SFBZ, QBZXJE, QBZXBKSC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YSBH", YSBH), fill("YSZP", YSZP), fill("XM", XM), fill("ZCBH", ZCBH), fill("YYMC", YYMC);
        fill("SC", SC), fill("ZXCS", ZXCS), fill("GZRS", GZRS), fill("ZXFWFS", ZXFWFS), fill("SFBZ", SFBZ);
        fill("QBZXJE", QBZXJE), fill("QBZXBKSC", QBZXBKSC);
    }
};
struct DoctorsPage {
    std::vector<FollowedDoctor> doctors;
    std::optional<std::int64_t> total;
};
DoctorsPage readFollowedDoctors(const pf::Value& result);
void followedDoctors(const pf::Value& request, ServiceCallback<DoctorsPage> done);

}  // namespace favourites
