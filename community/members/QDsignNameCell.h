#pragma once
// The signature row: "个性签名:" over the signature text (signContentLabel, filled by the
// owner), each half of the row's height.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class QDsignNameCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "signCell";
    static constexpr double kRowHeight = 60;
    QDsignNameCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDsignNameCell"; }
    const std::shared_ptr<pf::Label>& signContentLabel() const { return signContentLabel_; }
    // A reused (or new) row of the table, not selectable, showing the signature in the
    // 15-point grey of the member pages.
    static std::shared_ptr<QDsignNameCell> dequeue(pf::TableView& table, const std::string& signature);

private:
    std::shared_ptr<pf::Label> titleLabel_, signContentLabel_;
};
