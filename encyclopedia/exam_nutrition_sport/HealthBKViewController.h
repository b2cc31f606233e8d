#pragma once
// The exam-item (type 1, "体检项目解读") and exam-abnormality (type 2, "体检异常项解读")
// encyclopedia. The opener sets the type before it pushes the screen.
//
// Stand-in until its subsystem is built: the title of its type, an empty page and a line
// saying the feature is not built yet.
#include <cstdint>

#include "screens/QRBCustomNavigationViewController.h"

class HealthBKViewController : public QRBCustomNavigationViewController {
public:
    HealthBKViewController() : QRBCustomNavigationViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "HealthBKViewController"; }
    void buildViews() override;

    std::int64_t baiKeType() const { return baiKeType_; }
    void setBaiKeType(std::int64_t v) { baiKeType_ = v; }

private:
    std::int64_t baiKeType_ = 0;
};
