#include "tools/FavouritesDemoReplies.h"

#include <algorithm>
#include <string>

#include "monitoring/DemoReadings.h"
#include "platform/core/Json.h"
#include "tests/support/OperatorStub.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/DemoData.h"
#include "tools/DoctorPageDemoReplies.h"
#include "tools/NewsDemoReplies.h"
#include "tools/OperatorReplies.h"
#include "tools/WebApiReplies.h"

namespace favourites_demo {

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

int numberOf(const std::string& text, int fallback) {
    const auto n = pf::Value(text).intValue();
    return n > 0 && n < 10000 ? static_cast<int>(n) : fallback;
}

Answer favouriteNews(const Request& r) {
    const pf::Array all = news_demo::favouriteArticles(r);
    const int size = numberOf(r.queryItem("PageSize").value_or(""), 10);
    const int page = numberOf(r.queryItem("PageIndex").value_or(""), 1);
    const pf::Value reply(pf::Dict{{"data", pf::Value(demo_data::pageOf(all, page, size))},
                                   {"Recordcount", pf::Value(static_cast<std::int64_t>(all.size()))}});
    return Answer{200, "application/json", pf::Json::write(reply), {}, 0};
}

// The doctors a member may follow, in order, with their fee terms (the service mode, the fee
// per minute, the package price and its minutes: a package of minutes, free, by the minute,
// a package per consultation, free though a package is set) and their titles' numbers, and
// their hospital, are the reply catalogue's part "followed-doctors".
const pf::Value& followable() { return demo_data::part("followed-doctors"); }

Answer followedDoctors(const Request& r) {
    const std::string member = DemoReadings::requestField(r.bodyText(), "HYBH");
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    std::string rows;
    int count = 0;
    for (const pf::Value& d : demo_data::list(followable(), "doctors")) {
        const std::string YSBH = demo_data::text(d, "YSBH");
        if (!doctor_page_demo::followed(member, YSBH)) continue;
        const auto item = consultation_demo::doctorItem(YSBH, host);
        if (!item) continue;
        ++count;
        // The doctor's fee terms, with what the doctor's page tells of him.
        pf::Dict fields = d.dict() ? *d.dict() : pf::Dict{};
        fields.set("YSZP", pf::Value(item->text("ZPURL").value_or("")));
        fields.set("XM", pf::Value(item->text("XM").value_or("")));
        fields.set("YYMC", pf::Value(demo_data::text(followable(), "YYMC")));
        fields.set("SC", pf::Value(item->text("YSTC").value_or("")));
        fields.set("ZXCS", pf::Value(item->get("ZXCS") ? item->get("ZXCS")->description() : "0"));
        rows += demo_data::reply("followed-doctor", pf::Value(std::move(fields)));
    }
    // One page holds them all; a later page is empty.
    if (numberOf(DemoReadings::requestField(r.bodyText(), "PageIndex"), 1) > 1) rows.clear();
    return Answer{200, "text/xml; charset=utf-8",
                  operator_replies::soap("MyDoDudozi", operator_replies::status(0, webapi_replies::said("listed")) +
                                                           demo_data::reply("followed-list", {{"rows", rows}, {"count", std::to_string(count)}})),
                  {},
                  0};
}

}  // namespace

std::optional<Answer> answer(const Request& r) {
    if (r.header("SOAPAction")) {
        if (pf::test::OperatorStub::methodOf(r) == "MyDoDudozi") return followedDoctors(r);
        return std::nullopt;
    }
    const std::string path = pf::test::OperatorStub::trimmedPath(r.path);
    if (path.ends_with("Favorite//InforCollectList") || path.ends_with("Favorite/InforCollectList")) return favouriteNews(r);
    return std::nullopt;
}

}  // namespace favourites_demo
