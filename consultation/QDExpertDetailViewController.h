#pragma once
// The page of one doctor: the opener hands it the doctor record (model) and, when it wants to
// hear of follow changes, itself as collectDelegate (held weakly).
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet, and the button 图文咨询 that opens
// the chat with the doctor (signing the member in first).
#include <memory>
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "consultation/QRBDoctorQuestionModel.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDExpertDetailViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "医生详情";
    static constexpr const char* kPictureTextConsult = "图文咨询";
    QDExpertDetailViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "QDExpertDetailViewController"; }
    void buildViews() override;

    const std::shared_ptr<QRBDoctorQuestionModel>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBDoctorQuestionModel> m) { model_ = std::move(m); }
    std::shared_ptr<QDCollectDelegate> collectDelegate() const { return collectDelegate_.lock(); }
    void setCollectDelegate(std::weak_ptr<QDCollectDelegate> d) { collectDelegate_ = std::move(d); }

private:
    std::shared_ptr<QRBDoctorQuestionModel> model_;
    std::weak_ptr<QDCollectDelegate> collectDelegate_;
};
