#pragma once
// The member switch on the cover of the report home: a 25-point member icon at the top
// centre above the member's name (white, 8 pt, centred, 15 points high along the bottom).
// The report home builds it once and changes it whenever another member is selected:
//   no address          the named picture;
//   one character       the relation picture "relationship_type_big_NN" of that relation
//                       number (two digits, a leading zero);
//   a longer address    the picture at that address through the image cache, with the
//                       placeholder "new_membership_coverpage" until it arrives (it stays
//                       when the picture cannot be had).
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class NewCoverNaviButton : public pf::Button {
public:
    static constexpr double kIconSide = 25, kLabelHeight = 15, kLabelFont = 8;
    static constexpr const char* kPlaceholder = "new_membership_coverpage";
    using pf::Button::Button;
    std::string className() const override { return "NewCoverNaviButton"; }

    // Builds the icon with the named picture and the name label with the title.
    void creatNavigationButton(const std::string& imageName, const std::string& title);
    // Shows another member (see the header comment).
    void changeButtonState(const std::string& imageName, const std::string& imageUrl, const std::string& title);
    // The picture name for a relation number text of one character ("7" gives
    // "relationship_type_big_07"); a character that is not a digit reads as 0.
    static std::string relationImageName(const std::string& relation);

    const std::shared_ptr<pf::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<pf::Label>& label() const { return label_; }

private:
    std::shared_ptr<pf::ImageView> topImageView_;
    std::shared_ptr<pf::Label> label_;
};
