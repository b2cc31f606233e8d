#include "tools/WalletDemoReplies.h"

#include <algorithm>
#include <vector>
#include <cstdlib>

#include "monitoring/DemoReadings.h"
#include "platform/core/Text.h"
#include "tests/support/OperatorStub.h"
#include "tests/support/ReplyCatalogue.h"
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

std::string adverts(const std::string& method, const std::string& host) {
    std::string list = "<ADList>";
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        list += "<ADInfo><URL>" + host + (kPictures + 1) + "wallet_banner_" + n + ".png</URL><NR>" + host +
                (kPages + 1) + "activity" + n + ".html</NR></ADInfo>";
    }
    return ops::soap(method, ops::status(0, "成功") + list + "</ADList>");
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
    std::string list = "<Records>";
    for (int i = (page - 1) * size; i < std::min(count, page * size); ++i) list += records()[std::size_t(i)];
    return ops::soap("GetAccountRecord", ops::status(0, "成功") + "<RecordCount>" + std::to_string(count) +
                                             "</RecordCount>" + list + "</Records>");
}

pf::test::LoopbackAnswer page(const std::string& html) {
    pf::test::LoopbackAnswer a;
    a.contentType = "text/html; charset=utf-8";
    a.body = "<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:sans-serif\">" + html +
             "</body></html>";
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
        if (field(r, "YQM") == "88886666") return ops::done(method, "验证成功");
        return ops::refused(method, "优惠码无效");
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
    return text("text/xml; charset=utf-8", "<result><is_success>F</is_success><content><tn>201612150930001</tn>"
                                           "<content>" + message + "</content></content></result>");
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const std::string path = pf::test::OperatorStub::trimmedPath(r.path);
    if (path == "InterFace/Alpay/Show.aspx") {
        std::string rows;
        for (const char* amount : {"10", "20", "30", "50", "100", "200"})
            rows += std::string("<row><BH>CZ") + amount + "</BH><JE>" + amount + "</JE><MC>" + amount +
                    "元充值</MC><SM>" + amount + "元 = " + amount + "衡豆</SM></row>";
        return text("text/xml; charset=utf-8", rows);
    }
    if (path == kPurchasePath)
        return text("text/xml; charset=utf-8",
                    "<result><is_success>T</is_success><content><tn>201612150930001</tn></content></result>");
    if (path == kPhoneCardPath)
        return text("text/xml; charset=utf-8",
                    "<result><is_success>T</is_success><content>充值卡已提交，请稍后查看余额</content>"
                    "<sign>demo</sign></result>");
    if (path == "InterFace/AlpayWeb/Trade2.aspx")
        return page("<h2>网上支付</h2><p>请确认充值订单。</p><p><a href=\"" + hostOf(r) +
                    "InterFace/AlpayWeb/Call_Back.aspx?result=ok\">确认支付</a></p>");
    if (pf::Text::lowercase(path) == "interface/alpayweb/call_back.aspx")
        return page("<h2>支付完成</h2><p>衡豆将在几分钟内到账。</p>");
    if (r.path.find(kPages) != std::string::npos)
        return page("<h2>悠衡家园 活动详情</h2><p>充值衡豆即可向名医电话咨询、图文咨询。</p>"
                    "<p>邀请好友注册，双方各得5衡豆。</p>");
    return std::nullopt;
}

}  // namespace wallet_demo
