#pragma once
// The foot of a topic row: the poster's round avatar, his name, the time since posting, and
// the replies as an icon with their count, the labels alike in font and colour.
#include <memory>
#include <tuple>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

struct CommunityRowFoot {
    std::shared_ptr<pf::ImageView> avatar;
    std::shared_ptr<pf::Label> name, time, replies;
    std::shared_ptr<pf::ImageView> repliesIcon;

    // The parts as the cells keep them: avatar, name, time, replies and their icon.
    auto parts() { return std::tie(avatar, name, time, replies, repliesIcon); }

    static CommunityRowFoot make(double avatarSide, double fontSize, pf::Color colour,
                                 std::shared_ptr<pf::Image> repliesIconImage) {
        CommunityRowFoot foot;
        foot.avatar = std::make_shared<pf::ImageView>();
        foot.avatar->layer().setCornerRadius(avatarSide / 2);
        foot.avatar->layer().setMasksToBounds(true);
        for (auto* label : {&foot.name, &foot.time, &foot.replies}) {
            *label = std::make_shared<pf::Label>();
            (*label)->setFont(pf::Font::systemFont(fontSize));
            (*label)->setTextColor(colour);
        }
        foot.repliesIcon = std::make_shared<pf::ImageView>(std::move(repliesIconImage));
        return foot;
    }
};
