#pragma once
// The signed-in member's own community centre; it finds his community identity by itself.
//
// Stand-in until its subsystem is built: the title and a line saying the feature is not
// built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QDPesonnalCommunityVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "我的社区";
    QDPesonnalCommunityVC() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "QDPesonnalCommunityVC"; }
    void buildViews() override;
};
