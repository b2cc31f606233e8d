#pragma once
// A titled read-only text block: a bold light-blue title over a bordered white text view
// that finds telephone numbers, links and dates (its detectors and fonts may be changed
// through the two parts). The about page and the help pages for a missing SMS code use it.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/OBView.h"

class OBAboutUsView : public OBView {
public:
    OBAboutUsView(pf::Rect frame, const std::string& title, const std::string& content);
    std::string className() const override { return "OBAboutUsView"; }

    const std::shared_ptr<pf::Label>& OBTitleLabel() const { return title_; }
    const std::shared_ptr<pf::TextView>& OBTextViewContent() const { return content_; }
    // The title's light blue.
    static pf::Color titleColor();

private:
    std::shared_ptr<pf::Label> title_;
    std::shared_ptr<pf::TextView> content_;
};
