#pragma once
// The read-only header of a typed-in or photographed report's reading screen, 113 points
// high across the screen: a card with the member's name, the institution and the exam date,
// the member's age in the exam year on a badge and a picture by sex, then the section bar
// "体检信息" (typed-in) or "图片信息" (photographed). The two demo reports show fixed values.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "doors/ArchiveDoors.h"

class VKNBarView;

class VKNInfoHeaderView : public pf::View {
public:
    static constexpr double kHeight = 113;
    static constexpr const char* kDemoTypedReport = "NL718850484439755152";
    static constexpr const char* kDemoPhotoReport = "VM943027407353298120";

    // The frame given is not used: the header takes the screen's width and its own height.
    static std::shared_ptr<VKNInfoHeaderView> initWithFrame(pf::Rect frame,
                                                            const std::shared_ptr<PersonPhysicalReportInfo>& report);
    std::string className() const override { return "VKNInfoHeaderView"; }

    // What the header shows.
    struct Shown {
        std::string name, date, sexPicture, institution, bar;
        long age = 0;
    };
    static Shown shownFor(const std::shared_ptr<PersonPhysicalReportInfo>& report);
    const Shown& shown() const { return shown_; }

private:
    Shown shown_;
};
