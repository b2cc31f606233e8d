#pragma once
// One pushed message in the message-centre list: on a white card, the title, the text in
// light grey and the time as the server sent it, over a hairline. A read message (read flag
// exactly 1) draws its title and time in light grey, any other in dark grey.
#include <memory>
#include <string>

#include "records/QRBHistoryObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MessageDetailTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MessageDetailTableViewCell";
    static constexpr double kHeight = 90;

    MessageDetailTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MessageDetailTableViewCell"; }

    void loadDataWithModel(const QRBHistoryObject& model);

    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* infoLabel() const { return infoLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> card_, line_;
    std::shared_ptr<pf::Label> titleLabel_, infoLabel_, timeLabel_;
};
