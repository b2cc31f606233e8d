#pragma once
// A section bar of the report screens: a light-blue strip inset 2 points from each side of
// the screen, 30 points high (36 for type 2), with its title in white at the left.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VKNBarView : public pf::View {
public:
    // The frame given is replaced by the bar's own (x 2, y 0); the caller moves it down.
    static std::shared_ptr<VKNBarView> initWithFrame(pf::Rect frame, const std::string& title, long type);
    std::string className() const override { return "VKNBarView"; }

    long type() const { return type_; }
    // Keeps the type; the bar keeps the size it was built with.
    void setType(long type) { type_ = type; }
    pf::Label* titleLabel() const { return title_.get(); }

private:
    long type_ = 1;
    std::shared_ptr<pf::Label> title_;
};
