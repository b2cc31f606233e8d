#pragma once
// One circle of the community with its topics; the opener hands it the circle record and
// itself as the delegate told of a join or quit.
//
// Stand-in until its subsystem is built: the circle's name as the title, the record and
// delegate it was handed, and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "community/circles/AddOrQuitCircleDelegate.h"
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

    const CommunityCirclModel& model() const { return *model_; }
    // The record, shared with the list that opened the circle.
    const std::shared_ptr<CommunityCirclModel>& modelRecord() const { return model_; }
    void setModel(CommunityCirclModel m) { setModel(std::make_shared<CommunityCirclModel>(std::move(m))); }
    void setModel(std::shared_ptr<CommunityCirclModel> m);
    AddOrQuitCircleDelegate* successDelegate() const { return successDelegate_.lock().get(); }
    void setSuccessDelegate(std::weak_ptr<AddOrQuitCircleDelegate> d) { successDelegate_ = std::move(d); }

private:
    std::shared_ptr<CommunityCirclModel> model_ = std::make_shared<CommunityCirclModel>();
    std::weak_ptr<AddOrQuitCircleDelegate> successDelegate_;
};
