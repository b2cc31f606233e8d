#pragma once
// The circle categories: every circle by category, to join or leave; the opener is told of
// a join or quit through its delegate.
//
// Stand-in until its subsystem is built: the right title, the delegate it was handed, and
// a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "community/circles/AddOrQuitCircleDelegate.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDAddCircleViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "添加圈子";
    QDAddCircleViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "QDAddCircleViewController"; }
    void buildViews() override;

    QDQuitSuccessDelegate* successDelegate() const { return successDelegate_.lock().get(); }
    void setSuccessDelegate(std::weak_ptr<QDQuitSuccessDelegate> d) { successDelegate_ = std::move(d); }

private:
    std::weak_ptr<QDQuitSuccessDelegate> successDelegate_;
};
