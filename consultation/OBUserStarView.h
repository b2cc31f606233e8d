#pragma once
// A recommendation tile: a check mark, the tag's icon and its title over one transparent
// button. A tap on the tile reaches the delegate as OBView_index_model with the tile itself;
// the screen that owns the tiles decides whether the tag is chosen and sets the check mark
// and the code (the tag's code while it is chosen, empty otherwise).
#include <memory>
#include <string>

#include "screens/OBView.h"

namespace pf {
class Button;
class ImageView;
class Label;
}  // namespace pf

class OBUserStarView : public OBView {
public:
    // Lays the tile out for its height h: the check mark 20 x 20 at (5, (h - 20) / 2), the
    // icon 30 x 30 at (30, (h - 30) / 2), the title 75 x 20 at (65, (h - 20) / 2) and the
    // button over the whole tile.
    explicit OBUserStarView(pf::Rect frame);
    std::string className() const override { return "OBUserStarView"; }

    // A tile with its title, check-mark picture and icon, and an empty code.
    static std::shared_ptr<OBUserStarView> creatWithFrame(pf::Rect frame, const std::string& viewTItle,
                                                          const std::string& OBImageName,
                                                          const std::string& SubImageName);

    const std::shared_ptr<pf::ImageView>& OBImageView() const { return checkMark_; }
    const std::shared_ptr<pf::ImageView>& SubImageView() const { return icon_; }
    const std::shared_ptr<pf::Label>& OBTitleLable() const { return title_; }
    const std::string& OBTitleCode() const { return code_; }
    void setOBTitleCode(const std::string& code) { code_ = code; }
    // The check mark shows this picture.
    void setCheckImage(const std::string& name);

private:
    std::shared_ptr<pf::ImageView> checkMark_, icon_;
    std::shared_ptr<pf::Label> title_;
    std::shared_ptr<pf::Button> button_;
    std::string code_;
};
