#pragma once
// One record of the finance screen: either the member's account (balance, gift balance
// and the date the gift balance is valid until) or one advert (its picture and its page).
#include <string>

struct QRBUserModel {
    std::string userMoney;      // ZHYE
    std::string giveMoney;      // ZHZSYE
    std::string giveMoneyTime;  // ZSYXQ
    std::string imgURL;         // URL of an advert
    std::string webNR;          // NR: the advert's page
};
