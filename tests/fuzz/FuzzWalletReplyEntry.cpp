#include "tests/fuzz/FuzzEntries.h"

#include "foundation/Configuration.h"
#include "personal/wallet/TransactionRecordCell.h"
#include "personal/wallet/WalletReplies.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"
#include "tests/fuzz/FuzzServer.h"

namespace fuzz {

// The recharge replies as the pay server sends them (a bank-card order, a phone-card order,
// the products on offer) through the client's pay operations, and the account, advert and
// transaction record replies as the wallet's pages read them.
void walletReply(const std::uint8_t* data, std::size_t size) {
    // The pay server answers every request with the input; the operator's services, nothing.
    servicesAnswerFromNowhere();
    FuzzServer& server = FuzzServer::shared();
    server.answer(textOf(data, size), "text/xml; charset=utf-8");
    Configuration::shared().set(ConfigKey::kPayHost, server.baseUrl());
    ClientXMLObject& client = ClientXMLObject::clientxmlObject();

    // A bank-card order: one record per "result", the first judged by its is_success.
    const pf::Value order(pf::Dict{{"HYBH", pf::Value("HY1")}, {"SPBH", pf::Value("1")}, {"JE", pf::Value("10")}});
    const pf::Array paid = client.upPayPlugin(order);
    if (!paid.empty()) {
        check(paid.front().isDict());
        const pf::Value* answer = paid.front().get("is_success");
        const std::string said = answer ? answer->description() : "";
        const auto status = paid.front().text("Web_Service_Status");
        if (said == "T") check(status == std::string("4"));
        if (said == "F") check(status == std::string("3"));
        if (const pf::Value* content = paid.front().get("content")) content->text("tn");
    }

    // A phone-card order as its page judges it.
    const pf::Array card = client.phoneMony("HYBH=HY1&SPBH=1");
    const auto cardResult = SoapReply::blocking(card);
    if (const pf::Value* answer = cardResult.value()) answer->text("content");
    else check(cardResult.transportError() || cardResult.refusal());

    // The products: none, or a first one with its number that the server called a success.
    const pf::Array products = client.Show();
    if (!products.empty()) check(products.front().get("BH") && products.front().text("Web_Service_Status") == "4");
    for (const pf::Value& product : products) {
        wallet::text(product, "MC");
        wallet::text(product, "JE");
    }

    // The account, its adverts and a page of transaction records.
    const pf::Bytes bytes(data, data + size);
    const ReplyContract& status = reply_contracts::kOperatorStatus;
    if (const auto account = SoapReply::read(bytes, "GetMyAccount", status); account.value())
        if (const pf::Value* holder = account.value()->get("account"))
            for (const char* key : {"ZHYE", "ZHZSYE", "ZSYXQ"}) wallet::text(*holder, key);
    if (const auto adverts = SoapReply::read(bytes, "GetPicList", status, {"ADInfo"}); adverts.value())
        for (const pf::Value* record : wallet::records(*adverts.value(), "ADList", "ADInfo")) check(record->isDict());
    const auto page = SoapReply::read(bytes, "GetAccountRecord", status, {"TAccountRecrd"});
    if (const pf::Value* value = page.value()) {
        for (const pf::Value* record : wallet::records(*value, "Records", "TAccountRecrd")) {
            const std::string amount =
                TransactionRecordCell::amountText(wallet::text(*record, "JYJE"), wallet::text(*record, "ZSJE"));
            check(amount.starts_with(" ") && amount.ends_with(" 衡豆"));
        }
    }
}

}  // namespace fuzz
