#pragma once
// The member header at the top of 我的: a band with its background picture, the member's
// photo in a circle inside a ring, and a name line under it. Signed in it shows the photo
// and the name of the signed-in member's record; signed out the default photo and
// "点击快速登入". Only the photo takes touches: a tap reports OBView_index_model(header, 0,
// empty model) to the delegate. Reloading updates the parts made the first time, so the
// header never stacks a second photo, ring or name line.
#include <memory>
#include <string>

#include "foundation/SignedInMember.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/OBView.h"

class PersonHeaderView : public OBView {
public:
    static constexpr const char* kSignedOutText = "点击快速登入";
    static constexpr double kHeight = 158;

    PersonHeaderView(pf::Rect frame, bool signedIn, const SignedInMember& member);
    std::string className() const override { return "PersonHeaderView"; }

    void reloadUserLoginedStatusWithLoginStatus(bool signedIn, const SignedInMember& member);

    const std::shared_ptr<pf::ImageView>& userIconImageView() const { return userIcon_; }
    const std::shared_ptr<pf::ImageView>& iconBoundImageView() const { return ring_; }
    const std::shared_ptr<pf::Label>& userNameLabel() const { return name_; }
    const std::shared_ptr<pf::Control>& userIconControl() const { return iconControl_; }

private:
    void makePhoto();
    void setName(const std::string& text);

    std::shared_ptr<pf::ImageView> background_, ring_, userIcon_;
    std::shared_ptr<pf::Control> iconControl_;
    std::shared_ptr<pf::Label> name_;
};
