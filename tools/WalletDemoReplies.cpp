#include "tools/WalletDemoReplies.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "monitoring/DemoReadings.h"
#include "platform/core/Text.h"
#include "tests/support/OperatorStub.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace wallet_demo {

namespace {

// The drawn banners are served with the demo's other generated pictures
// (ConsultationDemoReplies' picture path).
constexpr const char* kPictures = "/demo/doctor-photos/";
constexpr const char* kPages = "/demo/wallet-pages/";
constexpr int kRecordCount = 45;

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

// Record i (0 the newest): a recharge, a phone and a picture consultation, an invitation
// reward, in turn, one every few days of 2016.
std::string record(int i) {
    static const struct {
        const char* kind;
        const char* amount;
        const char* gift;
    } kinds[] = {{"账户充值", "100.00", "0"}, {"电话咨询", "-30.00", "0"}, {"图文咨询", "-10.00", "0"},
                 {"邀请奖励", "0", "5"}};
    const auto& k = kinds[i % 4];
    const int dayOfYear = 350 - i * 7;
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0, day = dayOfYear;
    while (month < 11 && day > monthDays[month]) day -= monthDays[month++];
    char time[32];
    std::snprintf(time, sizeof time, "2016-%02d-%02d %02d:%02d:00", month + 1, day, 9 + i % 10, (i * 13) % 60);
    return std::string("<TAccountRecrd><JYLX>") + k.kind + "</JYLX><JYSJ>" + time + "</JYSJ><JYJE>" + k.amount +
           "</JYJE><ZSJE>" + k.gift + "</ZSJE></TAccountRecrd>";
}

std::string accountRecords(const pf::test::RecordedRequest& r) {
    const int page = std::max(1, std::atoi(field(r, "PageIndex").c_str()));
    int size = std::atoi(field(r, "PageSize").c_str());
    if (size <= 0) size = 20;
    std::string records = "<Records>";
    for (int i = (page - 1) * size; i < std::min(kRecordCount, page * size); ++i) records += record(i);
    return ops::soap("GetAccountRecord", ops::status(0, "成功") + "<RecordCount>" + std::to_string(kRecordCount) +
                                             "</RecordCount>" + records + "</Records>");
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
