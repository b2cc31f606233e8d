#pragma once
// The demo operator's 衡豆 account: the account (128.50 衡豆, 20 gift 衡豆 valid until
// 2016-12-31), three adverts for the finance screen and the recharge page (our drawn
// banners, their pages on the demo host), 45 transaction records in pages, the invitation
// code "52863017" and the promotion code "88886666" (any other is refused, in the words of the part "wallet");
// the pay server's six products (10 to 200 元), a bank-card order's transaction number and
// an accepted phone card, and the web-pay server's payment page leading to its call-back.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace wallet_demo {

// The reply to one of the account's web methods that depend on the request (GetADList,
// GetPicList, GetAccountRecord, MemberUseRegCode); nothing for any other. The account itself
// and the invitation code are fixed replies of the catalogue (resources/replies/consultant).
std::optional<std::string> soap(const std::string& method, const pf::test::RecordedRequest& r);
// The advert pages, and the pay and web-pay servers' pages; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);
// Whether path is the pay server's bank-card order, which the runner's fail command can
// refuse.
bool isOrderPath(const std::string& path);
// The pay server's refusal ("F") of the bank-card order with message, carrying a
// transaction number all the same; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> orderRefusal(const std::string& path, const std::string& message);

}  // namespace wallet_demo
