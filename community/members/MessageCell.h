#pragma once
// One row of a private conversation, placed by its CellFrameModel: the grey centred time
// (when shown), the round avatar ("memListDefault" until it is loaded) and the text
// in its bubble ("chat_send_nor" for one's own, "chat_recive_nor" for his, stretched from
// their centres). Transparent, no selection highlight.
#include <memory>
#include <string>

#include "community/members/MessageModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MessageCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MessageCell";

    MessageCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MessageCell"; }

    void setCellFrame(const CellFrameModel& frame);
    const CellFrameModel& cellFrame() const { return cellFrame_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<pf::Button>& textView() const { return textView_; }

private:
    CellFrameModel cellFrame_;
    std::shared_ptr<pf::Label> timeLabel_;
    std::shared_ptr<pf::ImageView> iconView_;
    std::shared_ptr<pf::Button> textView_;
};
