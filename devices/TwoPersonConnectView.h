#pragma once
// The two key slots of the two-user monitor side by side, each with its key icon, a link
// icon, the member's picture over a hidden selection ring and the member's name under it.
// A tap on a picture flips that key's selection flag and hands the owner's handler the flag
// as it was, the key's member number and the key (1 or 2). A key without a member is free
// whatever its taken flag; a taken key takes no more taps.
#include <functional>
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TwoPersonConnectView : public pf::View {
public:
    TwoPersonConnectView();
    std::string className() const override { return "TwoPersonConnectView"; }

    // Keeps the record and shows both keys (a free key wins over a taken flag).
    void loadDataWithModel(const EquipmentModel& model);
    // The tap handler: (flag before the tap, the tapped key's member number, key 1 or 2).
    void relievePersonConnect(std::function<void(bool, const std::string&, int)> block) { block_ = std::move(block); }

    pf::View& redCircleView(int key) const { return key == 1 ? *ring1_ : *ring2_; }
    pf::ImageView& selectPerson(int key) const { return key == 1 ? *person1_ : *person2_; }
    pf::Label& nameLabel(int key) const { return key == 1 ? *name1_ : *name2_; }
    bool relieveFirst() const { return relieveFirst_; }
    bool relieveSecond() const { return relieveSecond_; }

    void layoutSubviews() override;

private:
    void showKey(int key, const std::string& person, const std::string& name, const std::string& picture,
                 const std::string& used);
    void tapped(int key);

    std::shared_ptr<pf::ImageView> head1_, head2_, link1_, link2_, person1_, person2_;
    std::shared_ptr<pf::View> ring1_, ring2_;
    std::shared_ptr<pf::Label> name1_, name2_;
    EquipmentModel thisModel_;
    std::function<void(bool, const std::string&, int)> block_;
    bool relieveFirst_ = false, relieveSecond_ = false;
};
