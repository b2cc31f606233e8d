#pragma once
// The exam-item interpretation page. The opener sets the item (currentTitle, also the page title, and
// currentItmeId), the doctor array handed on to the doctor pages, the four request texts (empty
// for items from a photo identification or the encyclopedia) and isFromTxtReport, then pushes it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>
#include <vector>

#include "app/QRBCustomNavigationViewController.h"

class NewJiBingViewController : public QRBCustomNavigationViewController {
public:
    std::string className() const override { return "NewJiBingViewController"; }
    void viewDidLoad() override;

    const std::vector<std::string>& getDoctorArray() const { return getDoctorArray_; }
    void setGetDoctorArray(std::vector<std::string> v) { getDoctorArray_ = std::move(v); }
    const std::string& currentTitle() const { return currentTitle_; }
    void setCurrentTitle(std::string v) { currentTitle_ = std::move(v); }
    const std::string& currentItmeId() const { return currentItmeId_; }
    void setCurrentItmeId(std::string v) { currentItmeId_ = std::move(v); }
    const std::string& OrganID() const { return OrganID_; }
    void setOrganID(std::string v) { OrganID_ = std::move(v); }
    const std::string& PublishID() const { return PublishID_; }
    void setPublishID(std::string v) { PublishID_ = std::move(v); }
    const std::string& EncryptPwd() const { return EncryptPwd_; }
    void setEncryptPwd(std::string v) { EncryptPwd_ = std::move(v); }
    const std::string& VerifyCode() const { return VerifyCode_; }
    void setVerifyCode(std::string v) { VerifyCode_ = std::move(v); }
    bool isFromTxtReport() const { return isFromTxtReport_; }
    void setIsFromTxtReport(bool v) { isFromTxtReport_ = v; }

private:
    std::vector<std::string> getDoctorArray_;
    std::string currentTitle_;
    std::string currentItmeId_;
    std::string OrganID_;
    std::string PublishID_;
    std::string EncryptPwd_;
    std::string VerifyCode_;
    bool isFromTxtReport_ = false;
};
