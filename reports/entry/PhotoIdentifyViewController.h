#pragma once
// The identification of a stored photographed report's pictures: the pictures side by side
// (paged, "1/3" at the bottom) under the bar's segment 上传原图 / 识别解读. 识别解读 asks the
// server for the shown picture's recognition ("SM") and lays the recognised-text panel over
// the pictures; the panel's 保存 sends the member's text as typed. Its keywords open nothing
// here, and 原文 has no unedited text to show. 上传原图 brings the pictures back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "doors/ArchiveDoors.h"
#include "reports/entry/PhotoItmesView.h"
#include "screens/BasesViewController.h"

class PhotoIdentifyViewController : public BasesViewController,
                                    public pf::ScrollViewDelegate,
                                    public PhotoItemsViewDelegate {
public:
    PhotoIdentifyViewController() : BasesViewController(ScreenBar{}) {}
    static std::shared_ptr<PhotoIdentifyViewController> initWithPersonReport(
        const std::shared_ptr<PersonPhysicalReportInfo>& report);
    std::string className() const override { return "PhotoIdentifyViewController"; }

    const std::vector<ThumbInfo>& photoImageArray() const { return photoImageArray_; }
    const std::optional<std::string>& TJPH() const { return TJPH_; }
    // The picture shown, counting from 1.
    long offsetX() const { return offsetX_; }
    pf::ScrollView* scrollImageView() const { return scrollImageView_.get(); }
    pf::Label* showScrollLabel() const { return showScrollLabel_.get(); }
    PhotoItmesView* LN_PhotoItmesView() const { return panel_.get(); }
    pf::SegmentedControl* LN_segment() const { return segment_.get(); }

    void scrollViewDidEndDecelerating(pf::ScrollView& sv) override;
    bool PhotoItmesViewRefreshedByUserEditedWithModel(const std::string& text) override;

private:
    void buildViews() override;
    void segmentChanged(int index);
    void showPageLabel();
    // The picture shown, when the list has it.
    std::optional<ThumbInfo> shownPicture() const;

    std::vector<ThumbInfo> photoImageArray_;
    std::optional<std::string> TJPH_;
    long offsetX_ = 1;
    std::shared_ptr<pf::ScrollView> scrollImageView_;
    std::shared_ptr<pf::Label> showScrollLabel_;
    std::shared_ptr<PhotoItmesView> panel_;
    std::shared_ptr<pf::SegmentedControl> segment_;
    pf::WeakHandles handles_{this};
};
