#pragma once
// One of the two top entries of the family member list (the account holder's own entry
// and "添加成员"): a round picture, a name, a relation at the right edge and a line along
// the bottom.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class AddMemberButton : public pf::Button {
public:
    explicit AddMemberButton(pf::Rect frame);
    std::string className() const override { return "AddMemberButton"; }

    // The named picture and the name; the relation only when given; enabled or not.
    void buttonWithIconImg(const std::string& iconImg, const std::string& labelText,
                           const std::optional<std::string>& relationString, bool canBeClicked);
    // Each part only when given: the picture from a web address (with "morentouxiang"
    // until it arrives), the name, the relation.
    void updateIconImg(const std::optional<std::string>& iconUrl, const std::optional<std::string>& nameText,
                       const std::optional<std::string>& relationText);

    pf::ImageView* iconImgView() const { return iconImgView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* relationLabel() const { return relationLabel_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> iconImgView_;
    std::shared_ptr<pf::Label> nameLabel_, relationLabel_;
    std::shared_ptr<pf::View> line_;
};
