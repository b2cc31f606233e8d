#include "tools/FavouritesDemoReplies.h"

#include <algorithm>
#include <array>
#include <string>

#include "monitoring/DemoReadings.h"
#include "platform/core/Json.h"
#include "tests/support/OperatorStub.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/DoctorPageDemoReplies.h"
#include "tools/NewsDemoReplies.h"
#include "tools/OperatorReplies.h"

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
    pf::Array data;
    for (std::size_t i = std::size_t(page - 1) * std::size_t(size); i < all.size() && i < std::size_t(page) * std::size_t(size); ++i)
        data.push_back(all[i]);
    const pf::Value reply(pf::Dict{{"data", pf::Value(std::move(data))},
                                   {"Recordcount", pf::Value(static_cast<std::int64_t>(all.size()))}});
    return Answer{200, "application/json", pf::Json::write(reply), {}, 0};
}

// The fee terms of a followed doctor: the service mode, the fee per minute, the package
// price and its minutes; and the title's number.
struct FollowedDoctor {
    const char* YSBH;
    const char* ZCBH;
    const char* ZXFWFS;
    int SFBZ, QBZXJE, QBZXBKSC, GZRS;
};

constexpr std::array<FollowedDoctor, 5> kFollowed = {{
    {"D4", "4", "F", 3, 30, 10, 188},   // a package of minutes
    {"D6", "3", "N", 0, 0, 0, 164},     // free
    {"D9", "3", "F", 2, 0, 0, 143},     // by the minute
    {"D11", "4", "F", 5, 50, 0, 254},   // a package per consultation
    {"D15", "4", "N", 4, 40, 15, 287},  // free, though a package is set
}};

std::string element(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + value + "</" + name + ">";
}

Answer followedDoctors(const Request& r) {
    const std::string member = DemoReadings::requestField(r.bodyText(), "HYBH");
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    std::string rows;
    int count = 0;
    for (const FollowedDoctor& d : kFollowed) {
        if (!doctor_page_demo::followed(member, d.YSBH)) continue;
        const auto item = consultation_demo::doctorItem(d.YSBH, host);
        if (!item) continue;
        ++count;
        rows += "<YSJBXX>" + element("YSBH", d.YSBH) + element("YSZP", item->text("ZPURL").value_or("")) +
                element("XM", item->text("XM").value_or("")) + element("ZCBH", d.ZCBH) +
                element("YYMC", "浙江省人民医院") + element("ZXFWFS", d.ZXFWFS) +
                element("SFBZ", std::to_string(d.SFBZ)) + element("QBZXJE", std::to_string(d.QBZXJE)) +
                element("QBZXBKSC", std::to_string(d.QBZXBKSC)) + element("SC", item->text("YSTC").value_or("")) +
                element("ZXCS", item->get("ZXCS") ? item->get("ZXCS")->description() : "0") +
                element("GZRS", std::to_string(d.GZRS)) + "</YSJBXX>";
    }
    // One page holds them all; a later page is empty.
    if (numberOf(DemoReadings::requestField(r.bodyText(), "PageIndex"), 1) > 1) rows.clear();
    return Answer{200, "text/xml; charset=utf-8",
                  operator_replies::soap("MyDoDudozi", operator_replies::status(0, "成功") + "<DoctorList>" + rows +
                                                           "</DoctorList><RecordCount>" + std::to_string(count) +
                                                           "</RecordCount>"),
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
