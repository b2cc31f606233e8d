#pragma once
// The header of the personal-information screen: the background picture (150 points
// high), the member's circular photo on a half-transparent white ring overlapping its
// lower edge, the member's name at the right, and a thin line along the bottom.
//
// A tap on the photo reaches the delegate as OBView_index_model(view, 0, model); a tap on
// the name as btnClick(the name button). Without a name (absent or empty) the name button
// has an empty title.
#include <memory>
#include <optional>
#include <string>

#include "screens/OBView.h"
#include "platform/ui/Button.h"

class OBTopView : public OBView {
public:
    static constexpr double kBackHeight = 150;
    static constexpr const char* kPhotoPlaceholder = "userImageDefault.png";
    OBTopView(pf::Rect frame, const std::optional<std::string>& photoUrl, const std::optional<std::string>& name);
    static std::shared_ptr<OBTopView> initWithFrame(pf::Rect frame, const std::optional<std::string>& photoUrl,
                                                    const std::optional<std::string>& name) {
        return std::make_shared<OBTopView>(frame, photoUrl, name);
    }
    std::string className() const override { return "OBTopView"; }

    const std::shared_ptr<pf::Button>& backImageButton() const { return backImageButton_; }
    const std::shared_ptr<pf::Button>& userHeadImageButton() const { return userHeadImageButton_; }
    const std::shared_ptr<pf::Button>& userNameBtn() const { return userNameBtn_; }

private:
    std::shared_ptr<pf::Button> backImageButton_, userHeadImageButton_, userNameBtn_;
};
