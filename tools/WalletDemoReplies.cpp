#include "tools/WalletDemoReplies.h"

#include <algorithm>
#include <vector>
#include <cstdlib>

#include "monitoring/DemoReadings.h"
#include "platform/core/Text.h"
#include "tests/support/OperatorStub.h"
#include "tests/support/ReplyCatalogue.h"
#include "tools/DemoData.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace wallet_demo {

namespace {

// The drawn banners are served with the demo's other generated pictures
// (ConsultationDemoReplies' picture path).
constexpr const char* kPictures = "/demo/doctor-photos/";
constexpr const char* kPages = "/demo/wallet-pages/";

std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

std::string field(const pf::test::RecordedRequest& r, const char* name) {
    return DemoReadings::requestField(r.bodyText(), name);
}

// The adverts' banners and pages, the promotion code, the pay server's products and
// answers and the pages of the adverts and the web-pay server are the reply catalogue's part
// "wallet".
const pf::Value& data() { return demo_data::part("wallet"); }

std::string message(const char* which) { return demo_data::text(demo_data::member(data(), "messages"), which); }

std::string adverts(const std::string& method, const std::string& host) {
    std::string rows;
    for (const pf::Value& ad : demo_data::list(data(), "adverts"))
        rows += demo_data::reply("wallet-advert", ad, {{"host", host}, {"pictures", kPictures + 1}, {"pages", kPages + 1}});
    return ops::soap(method, ops::status(0, message("listed")) + demo_data::reply("wallet-adverts", {{"rows", rows}}));
}

// The account's transaction records, newest first: a recharge, a phone and a picture
// consultation, an invitation reward, in turn, one every few days of 2016.
const std::vector<std::string>& records() {
    static const std::vector<std::string> all = pf::test::ReplyCatalogue::elements(
        pf::test::ReplyCatalogue::shared().part("account-records"), "TAccountRecrd");
    return all;
}

std::string accountRecords(const pf::test::RecordedRequest& r) {
    const int page = std::max(1, std::atoi(field(r, "PageIndex").c_str()));
    int size = std::atoi(field(r, "PageSize").c_str());
    if (size <= 0) size = 20;
    const int count = static_cast<int>(records().size());
    std::string rows;
    for (const std::string& record : demo_data::pageOf(records(), page, size)) rows += record;
    return ops::soap("GetAccountRecord", ops::status(0, message("listed")) +
                                             demo_data::reply("wallet-records", {{"count", std::to_string(count)}, {"rows", rows}}));
}

pf::test::LoopbackAnswer page(const char* name, const std::string& host = "") {
    const std::string html =
        demo_data::filled(demo_data::text(demo_data::member(data(), "pages"), name), "{host}", host);
    pf::test::LoopbackAnswer a;
    a.contentType = "text/html; charset=utf-8";
    a.body = demo_data::reply("wallet-page", {{"body", html}});
    return a;
}

pf::test::LoopbackAnswer text(const char* contentType, std::string body) {
    pf::test::LoopbackAnswer a;
    a.contentType = contentType;
    a.body = std::move(body);
    return a;
}

}  // namespace

std::optional<std::string> soap(const std::string& method, const pf::test::RecordedRequest& r) {
    if (method == "GetADList" || method == "GetPicList") return adverts(method, hostOf(r));
    if (method == "GetAccountRecord") return accountRecords(r);
    if (method == "MemberUseRegCode") {
        if (field(r, "YQM") == demo_data::text(data(), "promotionCode")) return ops::done(method, message("codeAccepted"));
        return ops::refused(method, message("codeRefused"));
    }
    return std::nullopt;
}

namespace {
constexpr const char* kPurchasePath = "InterFace/Uppay2/bllpay/purchase.aspx";
constexpr const char* kPhoneCardPath = "InterFace/kq99bill/czk/SendEx.aspx";
}  // namespace

bool isOrderPath(const std::string& path) { return pf::test::OperatorStub::trimmedPath(path) == kPurchasePath; }

std::optional<pf::test::LoopbackAnswer> orderRefusal(const std::string& path, const std::string& message) {
    if (!isOrderPath(path)) return std::nullopt;
    return text("text/xml; charset=utf-8",
                demo_data::reply("purchase-refused", data(), {{"message", message}}));
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string path = pf::test::OperatorStub::trimmedPath(r.path);
    if (path == "InterFace/Alpay/Show.aspx") {
        std::string rows;
        for (const pf::Value& product : demo_data::list(data(), "products"))
            rows += demo_data::reply("wallet-product", {{"fields", demo_data::xmlElements(product)}});
        return text("text/xml; charset=utf-8", rows);
    }
    if (path == kPurchasePath)
        return text("text/xml; charset=utf-8", demo_data::reply("purchase-accepted", data()));
    if (path == kPhoneCardPath) {
        const pf::Value& card = demo_data::member(data(), "phoneCard");
        return text("text/xml; charset=utf-8", demo_data::reply("phone-card-accepted", card));
    }
    if (path == "InterFace/AlpayWeb/Trade2.aspx") return page("pay", hostOf(r));
    if (pf::Text::lowercase(path) == "interface/alpayweb/call_back.aspx") return page("paid");
    if (r.path.find(kPages) != std::string::npos) return page("activity");
    return std::nullopt;
}

}  // namespace wallet_demo
