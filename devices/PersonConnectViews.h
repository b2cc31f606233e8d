#pragma once
// The key slots of a measuring device: OnePersonConnectView shows one key (key icon, link
// icon, the member's picture over a hidden selection ring, the member's name);
// TwoPersonConnectView shows the two keys of the two-user monitor side by side. They read
// a device record and never call the server. A tap on a member picture flips the slot's
// selection flag and hands the flag as it was before the tap to the owner's handler; the
// owner decides what the tap means and shows or hides the rings.
//
// A slot shows one of three states: free ("未绑定用户", the unselected-person picture),
// taken by another account ("已绑定其他用户", the default head, the picture no longer
// takes taps, for the life of the view) or bound (the member's picture and name). A bound
// member's picture text of one character is a relation number and picks the built-in
// relation picture; any other text is a picture address.
#include <functional>
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace person_slot {
inline constexpr const char* kFree = "未绑定用户";
inline constexpr const char* kTaken = "已绑定其他用户";
// Shows a bound member's picture text in the image view (see the header comment).
void showPicture(pf::ImageView& view, const std::string& pictureText);
// The local picture of a one-character picture text; empty for any other text.
std::string relationPictureName(const std::string& pictureText);
}  // namespace person_slot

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
