#pragma once
// A row of the push-message history, 90 points high on the light grey ground: the title,
// up to two lines of the text and the time; the title and the time turn grey once the
// message is read (notices, which carry no read flag, always look unread).
#include <memory>
#include <string>

#include "records/QRBHistoryObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QRBHealthPushTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QRBHealthPushTableViewCell";
    static constexpr double kHeight = 90;
    QRBHealthPushTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QRBHealthPushTableViewCell"; }

    void QRBHealthPushTableViewCellModel(const QRBHistoryObject& item);
    void layoutSubviews() override;

    const std::shared_ptr<pf::Label>& titleLbl() const { return title_; }
    const std::shared_ptr<pf::Label>& timeLbl() const { return time_; }

private:
    std::shared_ptr<pf::Label> title_, info_, time_;
    std::shared_ptr<pf::View> line_;
};
