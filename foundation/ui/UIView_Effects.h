#pragma once
// A blur veil over a view: a blurred picture of the view under a white veil.
namespace pf {
class View;
}

class UIView_Effects {
public:
    static constexpr int kBlurTag = -1, kVeilTag = -2;
    static void blur(pf::View& view);
    static void unBlur(pf::View& view);
};
