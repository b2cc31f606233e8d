#pragma once
// Tappable title tiles for a hospital and a city, and the scroll views that lay such tiles
// out over striped backgrounds (cities in rows of four, hospital strips in pairs). A tile
// reports a tap to its delegate as OBView_index_model (the button's tag 0, the model).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/OBView.h"
#include "platform/core/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class HospitalView : public OBView {
public:
    explicit HospitalView(pf::Rect frame);
    static std::shared_ptr<HospitalView> creatWithFrame(pf::Rect frame, const std::string& viewTItle,
                                                        const std::optional<std::string>& YYBH);
    std::string className() const override { return "HospitalView"; }
    pf::ImageView* OBImageView() const { return imageView_.get(); }
    pf::Label* OBTitleLable() const { return titleLabel_.get(); }
    const std::optional<std::string>& YYBH() const { return YYBH_; }
    void setYYBH(std::optional<std::string> v) { YYBH_ = std::move(v); }

private:
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::Button> button_;
    std::optional<std::string> YYBH_;
};

// Only the left half of a city tile takes taps.
class CityView : public OBView {
public:
    explicit CityView(pf::Rect frame);
    static std::shared_ptr<CityView> creatWithFrame(pf::Rect frame, const std::string& viewTItle);
    std::string className() const override { return "CityView"; }
    pf::ImageView* OBImageView() const { return imageView_.get(); }
    pf::Label* OBTitleLable() const { return titleLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::Button> button_;
};

class CityScrollView : public pf::ScrollView {
public:
    CityScrollView(pf::Rect frame, const std::vector<std::string>& CityDataSources);
    std::string className() const override { return "CityScrollView"; }
    // The last tile made.
    const std::shared_ptr<CityView>& hosView() const { return hosView_; }

private:
    std::shared_ptr<CityView> hosView_;
};

class HospitalScrollView : public pf::ScrollView {
public:
    HospitalScrollView(pf::Rect frame, const pf::Array& HosDataSources);
    std::string className() const override { return "HospitalScrollView"; }
    // A slot for the owner; the view places no tiles itself.
    const std::shared_ptr<HospitalView>& hosView() const { return hosView_; }
    void setHosView(std::shared_ptr<HospitalView> v) { hosView_ = std::move(v); }

private:
    std::shared_ptr<HospitalView> hosView_;
};
