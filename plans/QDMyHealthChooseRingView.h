#pragma once
// The ring chooser laid over the clock editor's whole screen: on a dimmed veil, a wheel of
// the nine ring names above a "确定" bar. Turning the wheel to a ring plays it once as a
// preview (the previous preview's sound is let go first); "确定" or a tap on the veil hands
// the ring turned to to the owner (chooseRing), who hides the chooser. The wheel keeps the
// row last turned to for the next showing.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PickerView.h"

namespace pf {
class Button;
}

// The owner of a ring chooser: told the ring the member confirmed.
class QDChooseRingDelegate {
public:
    virtual ~QDChooseRingDelegate() = default;
    virtual void chooseRing(const std::string& ring) { (void)ring; }
};

class QDMyHealthChooseRingView : public pf::View, public pf::PickerViewDataSource, public pf::PickerViewDelegate {
public:
    static constexpr double kComponentWidth = 100, kRowHeight = 40;
    // The ring a new clock and the preset clocks have.
    static constexpr const char* kDefaultRing = "clockRing";

    QDMyHealthChooseRingView();
    ~QDMyHealthChooseRingView() override;
    std::string className() const override { return "QDMyHealthChooseRingView"; }

    // The ring names in wheel order; each is the base name of a "wav" sound resource.
    static const std::vector<std::string>& ringNames();
    // The sound of the last preview (0 when none is held); one for every chooser.
    static unsigned previewSoundId();

    const std::vector<std::string>& dataSource() const { return dataSource_; }
    const std::string& selectRing() const { return selectRing_; }
    void setSelectRing(std::string r) { selectRing_ = std::move(r); }
    const std::shared_ptr<pf::PickerView>& pickView() const { return pickView_; }
    QDChooseRingDelegate* delegate() const { return delegate_; }
    void setDelegate(QDChooseRingDelegate* d) { delegate_ = d; }

    // Turns the wheel to the ring (row 0 for a name not in the list), quietly.
    void loadOldRingStr(const std::string& ring);
    // Lets the preview go and hands selectRing to the owner.
    void confirmHideView();

    // ---- the wheel ----
    int numberOfComponents(pf::PickerView&) override { return 1; }
    int numberOfRowsInComponent(pf::PickerView&, int) override { return int(dataSource_.size()); }
    double widthForComponent(pf::PickerView&, int) override { return kComponentWidth; }
    double rowHeightForComponent(pf::PickerView&, int) override { return kRowHeight; }
    std::shared_ptr<pf::View> viewForRow(pf::PickerView& picker, int row, int component,
                                         std::shared_ptr<pf::View> reusing) override;
    void didSelectRow(pf::PickerView&, int row, int component) override;

protected:
    void layoutSubviews() override;

private:
    std::vector<std::string> dataSource_;
    std::string selectRing_;
    std::shared_ptr<pf::PickerView> pickView_;
    std::shared_ptr<pf::View> line_;
    std::shared_ptr<pf::Button> confirmButton_;
    QDChooseRingDelegate* delegate_ = nullptr;
};
