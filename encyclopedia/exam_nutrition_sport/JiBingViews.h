#pragma once
// The small views of the abnormality interpretation page: the title bar of a section and
// the panel shown when nothing was found.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/OBView.h"

// A section's title bar: white, the title at the left (16 points, two lines at most), a
// closed-section arrow at the right unless the tag is 1 (the first section, always open), a
// thin grey line along the bottom. A tap anywhere tells the delegate (index 0).
class OBJiBingTitleView : public OBView {
public:
    static constexpr const char* kOpenArrow = "black_arrow_Open.png";
    static constexpr const char* kClosedArrow = "black_arrow_Close.png";
    OBJiBingTitleView(pf::Rect frame, const std::string& title, int tag);
    std::string className() const override { return "OBJiBingTitleView"; }
    const std::shared_ptr<pf::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    // True while the arrow shows the section open.
    bool showsOpen() const { return open_; }
    void showOpen(bool open);

private:
    std::shared_ptr<pf::ImageView> iconImageView_;
    std::shared_ptr<pf::Label> titleLabel_;
    bool open_ = false;
};

// The panel for an abnormality without interpretation: a text naming the item and two
// buttons, consult a doctor (index 1) and back to the report (index 2).
class OBEmptyContentView : public OBView {
public:
    static constexpr int kConsultTag = 1, kBackTag = 2;
    OBEmptyContentView(pf::Rect frame, const std::string& itemTitle);
    std::string className() const override { return "OBEmptyContentView"; }
};
