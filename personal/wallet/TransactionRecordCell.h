#pragma once
// One row of the transaction record (65 points, white): the kind of transaction at the top
// left in grey and "交易成功" in red at the top right; the time below it in light grey and
// the amount (" 15.80 衡豆": the amount and the gift amount added, two decimals) at the
// bottom right.
#include <memory>
#include <string>

#include "personal/wallet/WalletCalls.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TransactionRecordCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "contentCell";
    static constexpr double kHeight = 65;

    explicit TransactionRecordCell(double width);
    std::string className() const override { return "TransactionRecordCell"; }

    // Shows an account record: its kind, its time and the amount with the gift added.
    void show(const wallet::Transaction& record);
    // The amount text of a record: " %s 衡豆" of JYJE + ZSJE, added as decimals and written
    // with two decimals (a part that is no number counts as 0).
    static std::string amountText(const std::string& JYJE, const std::string& ZSJE);

    pf::Label& labelName() const { return *labelName_; }
    pf::Label& JYJElabel() const { return *JYJElabel_; }
    pf::Label& labelHospital() const { return *labelHospital_; }
    pf::Label& price() const { return *price_; }

private:
    std::shared_ptr<pf::Label> labelName_, JYJElabel_, labelHospital_, price_;
};
