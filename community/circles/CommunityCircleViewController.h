#pragma once
// One circle of the community with its topics; the opener hands it the circle record.
//
// Stand-in until its subsystem is built: the circle's name as the title, the record it was
// handed, and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "community/circles/CommunityCirclModel.h"
#include "screens/QRBCustomNavigationViewController.h"

class CommunityCircleViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "圈子";
    CommunityCircleViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "CommunityCircleViewController"; }
    void buildViews() override;

    const CommunityCirclModel& model() const { return model_; }
    void setModel(CommunityCirclModel m);

private:
    CommunityCirclModel model_;
};
