#pragma once
// "选择医院" by province: the 31 provinces in a narrow column on the left (opening on the
// member's own province), the partner hospitals of the marked province on the right. A
// chosen hospital goes back under "User_Selected_Hospital" straight to the screen that
// opened the first picker: one screen back when opened directly (no usable postal code),
// else past the postal-area picker too.
#include <memory>
#include <optional>
#include <string>

#include "screens/BasesViewController.h"
#include "family/OBCityTableView.h"
#include "platform/core/Value.h"

class CityHospViewController : public BasesViewController {
public:
    std::string className() const override { return "CityHospViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void addCityTableViewAndHospTableView();
    // The province's hospitals; nothing (after the toast) on failure or an empty list.
    std::optional<pf::Array> getHospSourceArrayWithString(const std::string& province);

    const std::shared_ptr<OBHospTableView>& hospTableView() const { return hospTableView_; }
    const std::shared_ptr<OBCityTableView>& cityTableView() const { return cityTableView_; }

private:
    void choose(const pf::Value& hospital);
    std::shared_ptr<OBHospTableView> hospTableView_;
    std::shared_ptr<OBCityTableView> cityTableView_;
};
