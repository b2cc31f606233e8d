#pragma once
// "选择头像": a head image for a family member, from the camera, the photo album or one of
// the seven system portraits. A portrait is marked by a tap and handed back by the save
// button; a picked photo is handed back at once. The block gets (image, is a system
// portrait, portrait index).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// A portrait row: the portrait, its name and a check mark.
class ChooseIconCell : public pf::TableViewCell {
public:
    ChooseIconCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ChooseIconCell"; }
    void setupIconView(const std::string& imageName, const std::string& name);
    void updateCellSelected(bool selected);
    bool isIconSelected() const { return iconSelected_; }
    pf::ImageView* iconImgView() const { return iconImgView_.get(); }
    pf::Label* descripLabel() const { return descripLabel_.get(); }
    pf::ImageView* selectedImgView() const { return selectedImgView_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> iconImgView_, selectedImgView_;
    std::shared_ptr<pf::Label> descripLabel_;
    bool iconSelected_ = false;
};

// A photo-source row: its title and an arrow.
class PhotoIconCell : public pf::TableViewCell {
public:
    PhotoIconCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "PhotoIconCell"; }
    pf::Label* descripLabel() const { return descripLabel_.get(); }
    pf::ImageView* selectedImgView() const { return selectedImgView_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> descripLabel_;
    std::shared_ptr<pf::ImageView> selectedImgView_;
};

class VKNChooseHeadIconVC : public QRBCustomNavigationViewController,
                            public pf::TableViewDataSource,
                            public pf::TableViewDelegate,
                            public pf::ImagePickerControllerDelegate {
public:
    VKNChooseHeadIconVC() : QRBCustomNavigationViewController(ScreenBar{.title = "选择头像"}) {}
    using ChooseBlock = std::function<void(std::shared_ptr<pf::Image> image, bool isSystemIcon, std::int64_t index)>;
    std::string className() const override { return "VKNChooseHeadIconVC"; }

    void chooseNewHeadIcon(ChooseBlock block) { chooseNewHeaderIcon_ = std::move(block); }
    // The portrait to show as chosen; outside 0 to 6 marks none.
    void setSelectedSysIcon(std::int64_t index) { selectedSysIcon_ = index; }
    std::int64_t selectedSysIcon() const { return selectedSysIcon_; }
    const std::optional<pf::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }

    void viewDidLoad() override;
    // Hands back the marked portrait and closes the screen.
    void rightBarButtonClick(pf::Button& button) override;

    int numberOfSections(pf::TableView&) override { return 2; }
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;

    void imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController& picker) override;

    static const std::vector<std::string>& iconImages();
    static const std::vector<std::string>& iconNames();
    static const std::vector<std::string>& titles();
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

private:
    void willaddCarema();
    void willopenPicLibrary();
    void presentPicker(pf::ImagePickerSourceType source);
    ChooseBlock chooseNewHeaderIcon_;
    std::int64_t selectedSysIcon_ = 123455;
    std::optional<pf::IndexPath> selectedIndexPath_;
    std::shared_ptr<pf::TableView> tableView_;
    pf::WeakHandles handles_{this};
};
