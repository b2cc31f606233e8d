#include "family/VKNChooseHeadIconVC.h"

#include "family/MemberListCell.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {
constexpr const char* kPhotoId = "photo";
constexpr const char* kIconId = "icon";
constexpr int kPortraits = 7;

// The rows stand 10 points in from both sides of the screen.
void insetContent(pf::TableViewCell& cell) {
    const double W = pf::Window::screenBounds().width();
    pf::Rect f = cell.contentView()->frame();
    cell.contentView()->setFrame(pf::Rect(10, f.y(), W - 20, f.height()));
}
}  // namespace

ChooseIconCell::ChooseIconCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    iconImgView_ = std::make_shared<pf::ImageView>();
    iconImgView_->setContentMode(pf::ContentMode::AspectFit);
    descripLabel_ = std::make_shared<pf::Label>();
    descripLabel_->setTextColor(pf::Color::white(128.0 / 255));
    selectedImgView_ = std::make_shared<pf::ImageView>();
    selectedImgView_->setContentMode(pf::ContentMode::AspectFit);
    contentView()->addSubview(iconImgView_);
    contentView()->addSubview(descripLabel_);
    contentView()->addSubview(selectedImgView_);
    updateCellSelected(false);
}

void ChooseIconCell::setupIconView(const std::string& imageName, const std::string& name) {
    iconImgView_->setImage(pf::Image::imageNamed(imageName));
    descripLabel_->setText(name);
}

void ChooseIconCell::updateCellSelected(bool selected) {
    iconSelected_ = selected;
    selectedImgView_->setImage(pf::Image::imageNamed(selected ? "gouxuan" : "gouxuan_no"));
}

void ChooseIconCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    insetContent(*this);
    const pf::Rect b = contentView()->bounds();
    iconImgView_->setFrame(pf::Rect(10, 5, 45, 45));
    descripLabel_->setFrame(pf::Rect(iconImgView_->frame().maxX() + 20, 0, 150, 60));
    selectedImgView_->setFrame(pf::Rect(b.width() - 35, b.height() / 2 - 10, 20, 20));
}

PhotoIconCell::PhotoIconCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    descripLabel_ = std::make_shared<pf::Label>();
    descripLabel_->setTextColor(pf::Color::white(0.2));
    selectedImgView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("XMKDClickNextPage.png"));
    selectedImgView_->setContentMode(pf::ContentMode::AspectFit);
    contentView()->addSubview(descripLabel_);
    contentView()->addSubview(selectedImgView_);
}

void PhotoIconCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    insetContent(*this);
    const pf::Rect b = contentView()->bounds();
    descripLabel_->setFrame(pf::Rect(10, 0, 150, 60));
    selectedImgView_->setFrame(pf::Rect(b.width() - 30, b.height() / 2 - 10, 15, 15));
}

const std::vector<std::string>& VKNChooseHeadIconVC::iconImages() { return MemberListCell::iconImages(); }

const std::vector<std::string>& VKNChooseHeadIconVC::iconNames() {
    static const std::vector<std::string> names = {"中年男像", "中年女像", "老年男像", "老年女像",
                                                   "男孩",     "女孩",     "其他"};
    return names;
}

const std::vector<std::string>& VKNChooseHeadIconVC::titles() {
    static const std::vector<std::string> names = {"拍照", "从手机相册里选择"};
    return names;
}

void VKNChooseHeadIconVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    const double W = view()->frame().width();
    rightBarButton()->setFrame(pf::Rect(W - 40, 30, 25, 25));
    rightBarButton()->setBackgroundImage(pf::Image::imageNamed("new_right_save_data"), pf::ControlState::Normal);
    rightBarButton()->setBackgroundImage(pf::Image::imageNamed("upload_data_pressure_click"),
                                         pf::ControlState::Highlighted);
    rightBarButton()->setUserInteractionEnabled(false);

    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Grouped);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->registerClass<PhotoIconCell>(kPhotoId);
    tableView_->registerClass<ChooseIconCell>(kIconId);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);
}

int VKNChooseHeadIconVC::numberOfRows(pf::TableView&, int section) {
    return section == 0 ? int(titles().size()) : kPortraits;
}

std::shared_ptr<pf::TableViewCell> VKNChooseHeadIconVC::cellForRow(pf::TableView& tableView,
                                                                  const pf::IndexPath& path) {
    if (path.section == 0) {
        auto cell = std::static_pointer_cast<PhotoIconCell>(tableView.dequeueReusableCellWithIdentifier(kPhotoId, path));
        cell->descripLabel()->setText(titles()[std::size_t(path.row) % titles().size()]);
        QRBTools::setSeparatorWithTableViewCell(*cell);
        return cell;
    }
    auto cell = std::static_pointer_cast<ChooseIconCell>(tableView.dequeueReusableCellWithIdentifier(kIconId, path));
    const auto row = std::size_t(path.row) % iconImages().size();
    cell->setupIconView(iconImages()[row], iconNames()[row]);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    const bool marked = selectedIndexPath_ ? *selectedIndexPath_ == path : path.row == selectedSysIcon_;
    cell->updateCellSelected(marked);
    QRBTools::setSeparatorWithTableViewCell(*cell);
    return cell;
}

void VKNChooseHeadIconVC::didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) {
    if (path.section == 0) {
        tableView.deselectRowAtIndexPath(path, true);
        if (path.row == 0) willaddCarema();
        else willopenPicLibrary();
        return;
    }
    for (int r = 0; r < kPortraits; ++r) {
        if (auto cell = std::dynamic_pointer_cast<ChooseIconCell>(
                tableView.cellForRowAtIndexPath(pf::IndexPath::forRow(r, 1))))
            cell->updateCellSelected(r == path.row);
    }
    rightBarButton()->setUserInteractionEnabled(true);
    selectedIndexPath_ = path;
}

void VKNChooseHeadIconVC::rightBarButtonClick(pf::Button&) {
    if (chooseNewHeaderIcon_ && selectedIndexPath_) {
        const auto row = std::size_t(selectedIndexPath_->row);
        chooseNewHeaderIcon_(pf::Image::imageNamed(iconImages()[row]), true, std::int64_t(row));
    }
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void VKNChooseHeadIconVC::presentPicker(pf::ImagePickerSourceType source) {
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void VKNChooseHeadIconVC::willaddCarema() {
    if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::Camera)) {
        presentPicker(pf::ImagePickerSourceType::Camera);
    } else {
        pf::AlertView::create(std::string("温馨提示"), std::string("您的设备没有相机"), nullptr, std::string("确定"))
            ->show();
    }
}

void VKNChooseHeadIconVC::willopenPicLibrary() {
    if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::PhotoLibrary))
        presentPicker(pf::ImagePickerSourceType::PhotoLibrary);
}

void VKNChooseHeadIconVC::imagePickerDidFinishPicking(pf::ImagePickerController& picker,
                                                      const pf::PickedMedia& media) {
    if (chooseNewHeaderIcon_) chooseNewHeaderIcon_(media.editedImage, false, 0);
    picker.setDelegate(nullptr);
    dismissViewControllerAnimated(true, handles_.bind([this] {
        if (navigationController()) navigationController()->popViewControllerAnimated(false);
    }));
}

void VKNChooseHeadIconVC::imagePickerDidCancel(pf::ImagePickerController&) { dismissViewControllerAnimated(true); }
