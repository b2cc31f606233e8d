#pragma once
// The row of one kind of pushed message on the report home's message view: the kind's icon
// and name (系统消息 for report messages, 健康贴士 for the others), the title of the latest
// message and its date.
#include <memory>
#include <string>

#include "records/QRBHistoryObject.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MessageCoverpageTableViewCell : public pf::TableViewCell {
public:
    MessageCoverpageTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MessageCoverpageTableViewCell"; }

    void loadDataWithModel(const QRBHistoryObject& model);

    pf::ImageView* headImageView() const { return headImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* messageLabel() const { return messageLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> headImageView_;
    std::shared_ptr<pf::Label> nameLabel_, messageLabel_, timeLabel_;
    std::shared_ptr<pf::View> line_;
};
