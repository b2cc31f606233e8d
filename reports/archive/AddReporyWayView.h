#pragma once
// One way of finding exam reports on the report hub: a numbered badge (方式一, 方式二, 体验),
// an explanation and an action button. Type 1 is the search by name and reserved mobile
// number (the mobile of the signed-in account shown in the explanation), type 2 the search
// by the hospital's account and password, type 3 the demo report. The owner wires the
// action button and shows or hides the panel; any other type leaves the panel empty.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class AddReporyWayView : public pf::View {
public:
    AddReporyWayView();
    std::string className() const override { return "AddReporyWayView"; }

    void loadDataToViewWithType(int type);

    pf::Button* topButton() const { return topButton_.get(); }
    pf::Label* contentLabel() const { return contentLabel_.get(); }
    pf::Button* downButton() const { return downButton_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Button> topButton_, downButton_;
    std::shared_ptr<pf::Label> contentLabel_;
};
