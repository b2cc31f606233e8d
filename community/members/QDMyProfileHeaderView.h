#pragma once
// The head of the profile editor: the avatar (a yellow circle until the picture comes), the
// title "昵称" beside it, the nickname under that title (a label, or in edit mode a bordered
// field in its place) and a thin rule under them. The screen takes totoalHeight, the rule's
// bottom edge, as the head's height. A tap on the avatar calls onAvatar.
#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class QDMyProfileHeaderView : public pf::View {
public:
    explicit QDMyProfileHeaderView(pf::Rect frame);
    std::string className() const override { return "QDMyProfileHeaderView"; }

    const std::shared_ptr<pf::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<pf::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<pf::Label>& nickTFLabel() const { return nickTFLabel_; }
    const std::shared_ptr<pf::TextField>& nickTF() const { return nickTF_; }
    const std::shared_ptr<pf::View>& horLineView() const { return horLineView_; }
    double totoalHeight() const { return totoalHeight_; }

    std::function<void()> onAvatar;

    // The look of the editor's fields: a light-grey 1-point border with round corners and
    // the text a little in from it.
    static void styleField(pf::TextField& field);

private:
    std::shared_ptr<pf::ImageView> iconView_;
    std::shared_ptr<pf::Label> nickNameLabel_, nickTFLabel_;
    std::shared_ptr<pf::TextField> nickTF_;
    std::shared_ptr<pf::View> horLineView_;
    double totoalHeight_ = 0;
};
