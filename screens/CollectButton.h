#pragma once
// A plain button that carries one small picture and one short title as subviews of its own,
// in one of four arrangements chosen by the build call made once after creating it (13-point
// centred title in each):
//   createButton / createShareButton: white title; picture 20 × 20 at the left edge and the
//     title in a 40 × 40 box at the right edge, both centred vertically (favourite, share);
//   createCommunityButton: grey title; picture 20 × 20 at the left, title 30 × 30 at the
//     right (the 回复 buttons);
//   createPostButton: grey title; picture 20 × 20 centred horizontally, 5 below the top, the
//     title across the full width along the bottom, 40 high (the reply filters).
// The button has no action of its own; owners add their target and may change imgView's
// picture later (a favourite turned on or off).
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class CollectButton : public pf::Button {
public:
    static constexpr const char* kCollected = "icon_zixun_shoucang_checked";
    static constexpr const char* kNotCollected = "icon_zixun_shoucang";
    static constexpr const char* kShare = "icon_zixun_fenxiang";

    CollectButton() = default;
    explicit CollectButton(pf::Rect frame) { setFrame(frame); }
    std::string className() const override { return "CollectButton"; }

    void createButton(const std::string& title, bool collect);
    void createShareButton(const std::string& title);
    void createCommunityButton(const std::string& title, const std::string& imageName);
    void createPostButton(const std::string& title, const std::string& imageName);

    // Null until a build call made them.
    const std::shared_ptr<pf::ImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<pf::Label>& label() const { return label_; }

    void layoutSubviews() override;

private:
    enum class Arrangement { None, SideBySide, Community, Post };
    void build(const std::string& title, const std::string& imageName, pf::Color titleColour, Arrangement arrangement);

    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> label_;
    Arrangement arrangement_ = Arrangement::None;
};
