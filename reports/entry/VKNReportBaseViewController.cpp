/*
 * Holds the report being read, builds its header and opens the editor that suits the report's
 * type. A saved edit comes back through the delegate call and replaces the report by way of
 * setReportInfo, while upload answers from the picture editor arrive through returnImageMD5.
 */
#include "reports/entry/VKNReportBaseViewController.h"

#include "platform/ui/NavigationController.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "reports/entry/VKNInfoHeaderView.h"
#include "reports/entry/VKNTxtEditReportViewController.h"

VKNReportBaseViewController::VKNReportBaseViewController(std::shared_ptr<PersonPhysicalReportInfo> report)
    : VKNNaviBaseViewController(ScreenBar{.rightTitle = "编辑"}), reportInfo_(std::move(report)) {}

bool VKNReportBaseViewController::isEditable() const {
    // A missing report or id becomes empty text, which matches neither demo id and so counts as
    // editable; editButtionClik checks for a null report itself.
    const std::string id = reportInfo_ ? reportInfo_->reportId().value_or("") : "";
    return id != VKNInfoHeaderView::kDemoTypedReport && id != VKNInfoHeaderView::kDemoPhotoReport;
}

void VKNReportBaseViewController::viewDidLoad() {
    headerView_ = VKNInfoHeaderView::initWithFrame(pf::Rect(), reportInfo_);  // the screen places it as it builds
    VKNNaviBaseViewController::viewDidLoad();
    setBarTitle(type_);
    view()->setBackgroundColor(pf::Color::rgb(242, 242, 242));
    contentView()->setBackgroundColor(pf::Color::rgb(242, 242, 242));
    rightBarButton()->setHidden(!isEditable());
}

// Before the view has loaded there is no old header to remove. The new header is only created
// here, not added to a view, so an overriding screen has to place it.
void VKNReportBaseViewController::setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> report) {
    reportInfo_ = std::move(report);
    if (headerView_) headerView_->removeFromSuperview();
    headerView_ = VKNInfoHeaderView::initWithFrame(pf::Rect(), reportInfo_);
}

void VKNReportBaseViewController::editButtionClik() {
    auto* nav = navigationController();
    if (!nav || !reportInfo_) return;
    // Types other than 1 and 2 open nothing.
    if (reportInfo_->reportType() == 1) {
        auto editor = std::make_shared<VKNTxtEditReportViewController>(reportInfo_);
        editor->setDelegate(pf::weakAs<VKNEditReportBaseDelegate>(this));
        nav->pushViewController(editor, true);
    } else if (reportInfo_->reportType() == 2) {
        auto editor = VKNImgEditReportViewController::initWithReport(reportInfo_);
        editor->setDelegate(pf::weakAs<VKNEditReportBaseDelegate>(this));
        editor->setType(type_);
        // Held by the editor: the answers reach this screen while the editor lives.
        auto self = std::static_pointer_cast<VKNReportBaseViewController>(shared_from_this());
        editor->setUpdateImageMD5(
            [self](const std::string& md5, const std::string& reply) { self->returnImageMD5(md5, reply); });
        nav->pushViewController(editor, true);
    }
}

void VKNReportBaseViewController::sucessfullEditReportViewController(
    const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    // The call is virtual, so a subclass's override runs and can refresh its own views too.
    setReportInfo(report);
}
