#pragma once
// One key slot of a measuring device: the key icon, a link icon, the member's picture over
// a hidden selection ring, and the member's name with its member number (or the state text
// of a free or taken key; see PersonSlot.h). A tap on the picture flips the slot's
// selection flag and hands the flag as it was before the tap to the owner's handler; the
// owner decides what the tap means and shows or hides the ring. A slot once shown as taken
// takes no more taps.
#include <functional>
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class OnePersonConnectView : public pf::View {
public:
    OnePersonConnectView();
    std::string className() const override { return "OnePersonConnectView"; }

    // Key 1 of the record, without looking at the taken flag.
    void loadDataWithModel(const EquipmentModel& model);
    // Key 1 / key 2 of the record, a taken flag first.
    void loadFirstPersonWithModel(const EquipmentModel& model);
    void loadSecondPersonWithModel(const EquipmentModel& model);
    // The tap handler; it gets the selection flag as it was before the tap.
    void relieveButton(std::function<void(bool)> block) { block_ = std::move(block); }

    pf::ImageView& headImageView() const { return *head_; }
    pf::View& redCircleView() const { return *ring_; }
    pf::ImageView& personImage() const { return *person_; }
    pf::Label& nameLabel() const { return *name_; }
    bool relieveFirst() const { return relieveFirst_; }

    void layoutSubviews() override;

private:
    enum class State { Free, Taken, Bound };
    void show(State state, const std::string& person, const std::string& name, const std::string& picture);
    void changerPerson();

    std::shared_ptr<pf::ImageView> head_, link_, person_;
    std::shared_ptr<pf::View> ring_;
    std::shared_ptr<pf::Label> name_;
    std::function<void(bool)> block_;
    bool relieveFirst_ = false;
};
