#pragma once
// The member's favourites (我的收藏): collected doctors, encyclopedia entries, foods and news in tabs.
//
// Stand-in until the favourites and feedback are built: the right title, an empty page and
// a line saying the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class MyAllMarkAVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "我的收藏";
    MyAllMarkAVC() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "MyAllMarkAVC"; }
    void buildViews() override;
};
