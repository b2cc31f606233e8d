/*
 * Sends the wallet's requests and turns the replies into typed records or refusals. The calls with
 * a callback hand the service a reader wrapped by readingInto, which passes what it read to the
 * caller's callback. The two order calls wait for their answer instead and judge it in place. In
 * both kinds a reply that lacks what the screen needs becomes a refusal, except for adverts, where
 * it is an empty list.
 */
#include "personal/wallet/WalletCalls.h"

#include <iterator>
#include <optional>

#include "services/ServiceResult.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/core/Text.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/NetworkService.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace wallet {


namespace {

// The balances are optional so that a missing one can be told from a written one; the date may be
// missing and is then left empty.
struct Balances {
    std::optional<std::string> ZHYE, ZHZSYE;
    std::string ZSYXQ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("ZHYE", ZHYE), fill("ZHZSYE", ZHZSYE), fill("ZSYXQ", ZSYXQ);
    }
};

}  // namespace

// A missing "ADList" or "ADInfo" is no failure here: the caller gets an empty list.
std::vector<Advert> readAdverts(const pf::Value& result) {
    const pf::Value* list = result.get("ADList");
    const pf::Value* records = list ? list->get("ADInfo") : nullptr;
    return records ? KeyValueFiller::fillList<Advert>(*records) : std::vector<Advert>{};
}

ServiceResult<QRBUserModel> readAccount(const pf::Value& result) {
    const pf::Value* account = result.get("account");
    if (!account || !account->isDict()) return ServiceRefusal{};
    const auto read = KeyValueFiller::fill<Balances>(*account);
    // Both balances must read as numbers: "12.50" with "0" makes an account, while "12.50" with ""
    // or "12." is refused, so a screen does not show half an account.
    const auto balance = decimal(read.ZHYE), gift = decimal(read.ZHZSYE);
    if (!balance || !gift) return ServiceRefusal{};
    QRBUserModel model;
    model.userMoney = *balance;
    model.giveMoney = *gift;
    model.giveMoneyTime = read.ZSYXQ;
    return model;
}

// What the list already holds stays in front. A result without records leaves it untouched, which
// readTransactions then notices by its empty rows.
void takeTransactions(const pf::Value& result, std::vector<Transaction>& into) {
    const pf::Value* list = result.get("Records");
    const pf::Value* records = list ? list->get("TAccountRecrd") : nullptr;
    if (!records) return;
    std::vector<Transaction> read = KeyValueFiller::fillList<Transaction>(*records);
    into.insert(into.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

ServiceResult<TransactionPage> readTransactions(const pf::Value& result) {
    // The qualified name is needed: the variable being declared is also called count and hides the
    // function in its own initializer.
    const std::optional<long long> count = wallet::count(result, "RecordCount");
    TransactionPage page;
    // A total of 0 gives an empty page without looking for records; a total of 45 with no readable
    // record, or no total at all, is refused below.
    if (count && *count != 0) takeTransactions(result, page.rows);
    if (!count || (*count != 0 && page.rows.empty())) return ServiceRefusal{};
    page.total = *count;
    return page;
}

// Blocks the calling thread until the server has answered, so it does not belong on the thread
// that draws the screen.
ServiceResult<std::string> bankOrder(const pf::Value& order) {
    const ServiceResult<pf::Value> answer = SoapReply::blocking(ClientXMLObject::clientxmlObject().upPayPlugin(order));
    const pf::Value* value = answer.value();
    if (!value) return answer.failureAs<std::string>();
    const pf::Value* content = value->get("content");
    std::string number = content ? wallet::text(*content, "tn") : "";
    if (number.empty()) return ServiceRefusal{};
    return number;
}

// A failure that is not the server's own refusal gets the fallback before any message is read. A
// message containing "重新登录" is replaced as a whole by the fixed text, whatever else it says.
std::string bankOrderFailureText(const ServiceResult<std::string>& answer, const std::string& fallback) {
    if (!answer.refusedAs(ServiceRefusal::Kind::Refused)) return fallback;
    const pf::Value* content = answer.refusal()->reply.get("content");
    const std::string message = content ? wallet::text(*content, "content") : "";
    if (pf::Text::contains(message, "重新登录")) return "账号异常，请重新登录";
    return message.empty() ? fallback : message;
}

ServiceResult<PhoneCardAnswer> phoneCardOrder(const std::string& query) {
    // The refusal is handled before the check for a missing value, because that check would pass
    // it on without taking the message from "content".
    const auto answer = SoapReply::blocking(ClientXMLObject::clientxmlObject().phoneMony(query));
    const auto read = [](const pf::Value& reply) { return KeyValueFiller::fill<PhoneCardAnswer>(reply); };
    // A refused card says why in the reply's "content".
    if (answer.refusedAs(ServiceRefusal::Kind::Refused))
        return ServiceRefusal::refused(read(answer.refusal()->reply).content, answer.refusal()->reply);
    const pf::Value* reply = answer.value();
    if (!reply) return answer.failureAs<PhoneCardAnswer>();
    // The pay server's verdict is is_success: "T" takes the card, "F" refuses it, anything
    // else is none.
    PhoneCardAnswer card = read(*reply);
    // The reply goes along with the refusal, so a caller can still read its other keys.
    if (card.is_success == "F") return ServiceRefusal::refused(card.content, *reply);
    if (card.is_success != "T") return ServiceRefusal::unjudged(std::nullopt, *reply);
    return card;
}

void financeAdverts(ServiceCallback<std::vector<Advert>> done) {
    NetworkService::shareNetworkService().GetPicListGJZ(std::string("GG"), std::string("G"),
                                                        readingInto(std::move(done), readAdverts));
}

void rechargeAdverts(ServiceCallback<std::vector<Advert>> done) {
    // The four login values are made for this function name and passed on in the order they come.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetADList");
    TxtReportNetService::shareTxtReportNetworkService().getMyFinancialAdvisePicturesWithGUID(
        auth[0], auth[1], auth[2], auth[3], readingInto(std::move(done), readAdverts));
}

void account(const std::string& HYBH, ServiceCallback<QRBUserModel> done) {
    NetworkService::shareNetworkService().getGetMyAccount(HYBH, readingInto(std::move(done), readAccount));
}

// The request goes out as given; the caller fills in the member, the dates and the page.
void transactions(const pf::Value& request, ServiceCallback<TransactionPage> done) {
    TxtReportNetService::shareTxtReportNetworkService().transactionRecordWithDictionary(
        request, readingInto(std::move(done), readTransactions));
}

}  // namespace wallet
