#pragma once
// One topic of the community with its floors of replies; the opener hands it the topic.
//
// Stand-in until its subsystem is built: the topic's title, the record it was handed, and
// a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "community/circles/CommunityArticleModel.h"
#include "screens/QRBCustomNavigationViewController.h"

class CommunityArticleViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "话题详情";
    CommunityArticleViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "CommunityArticleViewController"; }
    void buildViews() override;

    const std::shared_ptr<CommunityArticleModel>& model() const { return model_; }
    void setModel(std::shared_ptr<CommunityArticleModel> m) { model_ = std::move(m); }

private:
    std::shared_ptr<CommunityArticleModel> model_;
};
