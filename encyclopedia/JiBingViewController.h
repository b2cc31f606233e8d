#pragma once
// The abnormality interpretation page. The opener sets the title, the prepared request it
// sends, the key of the section list in the reply ("JBJD"), the load mode (0: send the
// request) and the doctor array, then pushes it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/net/Http.h"

class JiBingViewController : public QRBCustomNavigationViewController {
public:
    std::string className() const override { return "JiBingViewController"; }
    void viewDidLoad() override;

    const pf::HttpRequest& jibingRequest() const { return jibingRequest_; }
    void setJibingRequest(pf::HttpRequest v) { jibingRequest_ = std::move(v); }
    const std::string& allDataKey() const { return allDataKey_; }
    void setAllDataKey(std::string v) { allDataKey_ = std::move(v); }
    const std::string& currentTitle() const { return currentTitle_; }
    void setCurrentTitle(std::string v) { currentTitle_ = std::move(v); }
    std::int64_t getOrPoseMode() const { return getOrPoseMode_; }
    void setGetOrPoseMode(std::int64_t v) { getOrPoseMode_ = v; }
    const std::vector<std::string>& getDoctorArray() const { return getDoctorArray_; }
    void setGetDoctorArray(std::vector<std::string> v) { getDoctorArray_ = std::move(v); }

private:
    pf::HttpRequest jibingRequest_;
    std::string allDataKey_;
    std::string currentTitle_;
    std::int64_t getOrPoseMode_ = 0;
    std::vector<std::string> getDoctorArray_;
};
