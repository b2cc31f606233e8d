#pragma once
// The wallet screens' calls, each with one typed callback: the service's judged result read
// here into the wallet's records, so that no screen reads a reply's keys.
//
// - The adverts of the finance screen (GetPicList "GG" / "G") and of the recharge screen
//   (GetADList) are the ADInfo records of "ADList" (one record or several), each its picture
//   URL and its page NR.
// - The account (GetMyAccount) is the "account" record's balances ZHYE and ZHZSYE, each a
//   decimal number, and the gift balance's date ZSYXQ; a success without such an account is
//   a refusal without a verdict.
// - A page of the account's records (GetAccountRecord) says what the account holds only with
//   its total "RecordCount" (a whole number); a total other than 0 brings records
//   ("Records" › "TAccountRecrd", one record or several). Anything else is a refusal without
//   a verdict.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KeyValueFiller.h"
#include "personal/wallet/QRBUserModel.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace wallet {

struct Advert {
    std::string URL, NR;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("URL", URL), fill("NR", NR);
    }
};

// The adverts of a result ("ADList" › "ADInfo").
std::vector<Advert> readAdverts(const pf::Value& result);
// The account of a GetMyAccount result; a refusal without a verdict when it holds none that reads.
ServiceResult<QRBUserModel> readAccount(const pf::Value& result);

// One movement of the account ("TAccountRecrd"): its kind JYLX, its time JYSJ, its amount
// JYJE and its gift amount ZSJE, as the reply wrote them ("" where it gave none).
struct Transaction {
    std::string JYLX, JYSJ, JYJE, ZSJE;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JYLX", JYLX), fill("JYSJ", JYSJ), fill("JYJE", JYJE), fill("ZSJE", ZSJE);
    }
};

// A page of the account's records, with the server's total.
struct TransactionPage {
    std::vector<Transaction> rows;
    std::int64_t total = 0;
};
// Reads the records of a GetAccountRecord result (one record or a list) onto the end of a list.
void takeTransactions(const pf::Value& result, std::vector<Transaction>& into);
ServiceResult<TransactionPage> readTransactions(const pf::Value& result);

void financeAdverts(ServiceCallback<std::vector<Advert>> done);
void rechargeAdverts(ServiceCallback<std::vector<Advert>> done);
void account(const std::string& HYBH, ServiceCallback<QRBUserModel> done);
void transactions(const pf::Value& request, ServiceCallback<TransactionPage> done);

// A bank-card order (blocking): its transaction number ("content" › "tn"); a success without
// one is a refusal without a verdict.
ServiceResult<std::string> bankOrder(const pf::Value& order);
// What an order that starts no payment says: the message of the server's refusal ("content" ›
// "content"), "账号异常，请重新登录" when it asked for a new sign-in, and fallback for
// anything else.
std::string bankOrderFailureText(const ServiceResult<std::string>& answer, const std::string& fallback);

// A phone card order's answer (blocking): the card taken ("T") and the server's message; a
// refused card ("F") is a refusal with that message ("content"), an answer that is neither a
// refusal without a verdict.
struct PhoneCardAnswer {
    std::string is_success, content;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("is_success", is_success), fill("content", content);
    }
};
ServiceResult<PhoneCardAnswer> phoneCardOrder(const std::string& query);

}  // namespace wallet
