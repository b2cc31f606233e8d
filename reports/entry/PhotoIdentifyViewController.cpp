/*
 * Shows a report's pictures in a paged scroll view laid over a recognised-text panel of the same
 * frame, and switches between the two by changing which is in front. offsetX_, set when a swipe
 * comes to rest, ties the parts together: the page label prints it, and both server requests use
 * it through shownPicture to find the picture's MD5. A request that fails leaves the panel's
 * content and the order of the views as they were. The panel calls back here to save, and the bool
 * it gets decides which text it keeps.
 */
#include "reports/entry/PhotoIdentifyViewController.h"

#include <cmath>

#include "foundation/SignedInAccount.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/components/ImageDownloader.h"
#include "reports/entry/FolioViewController.h"
#include "reports/entry/ImageReportReply.h"
#include "services/ClientXMLObject.h"

namespace {

constexpr double kPageLabelHeight = 30;
constexpr double kStatusBar = 20;

}  // namespace

// With a null report the list stays empty and TJPH_ unset, so the label reads "1/0" and
// shownPicture finds nothing to ask about.
std::shared_ptr<PhotoIdentifyViewController> PhotoIdentifyViewController::initWithPersonReport(
    const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    auto screen = std::make_shared<PhotoIdentifyViewController>();
    if (report) {
        if (report->imageReport()) screen->photoImageArray_ = report->imageReport()->thumbList();
        screen->TJPH_ = report->reportId();
    }
    return screen;
}

void PhotoIdentifyViewController::buildViews() {
    offsetX_ = 1;
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, s = kStatusBar;
    const pf::Rect area(0, s + 44, W, screen.height - s - 44);
    // Added before the scroll view, which therefore covers it. On a 320 by 568 screen both get y
    // 64 and height 504.
    panel_ = PhotoItmesView::initWithFrame(area, s);
    panel_->setDelegates(this);
    view()->addSubview(panel_);

    scrollImageView_ = std::make_shared<pf::ScrollView>(area);
    scrollImageView_->setPagingEnabled(true);
    // Opaque, so that the panel beneath shows only when 识别解读 raises it.
    scrollImageView_->setBackgroundColor(pf::Color::whiteColor());
    scrollImageView_->setDelegate(this);
    view()->addSubview(scrollImageView_);
    const double w = scrollImageView_->bounds().width(), h = scrollImageView_->bounds().height();
    for (std::size_t i = 0; i < photoImageArray_.size(); ++i) {
        // Picture i starts i screen widths in: at 320 points the third lies at 640. The loading
        // callback holds its own copy of the name, so it does not reach back into this screen's
        // list.
        auto picture = std::make_shared<pf::ImageView>(pf::Rect(double(i) * W, 0, w, h));
        // Read and decoded on the picture worker, shown when it is ready.
        pf::ImageDownloader::setImageMadeAway(
            *picture, {}, [name = photoImageArray_[i].name()] { return VKNCommonUtil::imageWithFileName(name); },
            nullptr);
        picture->setContentMode(pf::ContentMode::AspectFit);
        picture->setUserInteractionEnabled(true);
        scrollImageView_->addSubview(picture);
    }
    showScrollLabel_ = std::make_shared<pf::Label>(pf::Rect(0, area.maxY() - kPageLabelHeight, w, kPageLabelHeight));
    showScrollLabel_->setFont(pf::Font::systemFont(20));
    showScrollLabel_->setTextColor(pf::Color::black());
    showScrollLabel_->setBackgroundColor(pf::Color::clear());
    showScrollLabel_->setTextAlignment(pf::TextAlignment::Center);
    view()->addSubview(showScrollLabel_);
    showPageLabel();
    scrollImageView_->setContentSize(pf::Size{double(photoImageArray_.size()) * w, h});

    segment_ = FolioViewController::identifySegment({"上传原图", "识别解读"});
    segment_->addTarget(this, handles_.bind([this](pf::Control&) { segmentChanged(segment_->selectedSegmentIndex()); }),
                        pf::ControlEvents::ValueChanged);
    navigationItem().setTitleView(segment_);
}

void PhotoIdentifyViewController::showPageLabel() {
    showScrollLabel_->setText(std::to_string(offsetX_) + "/" + std::to_string(photoImageArray_.size()));
}

std::optional<ThumbInfo> PhotoIdentifyViewController::shownPicture() const {
    // Pages count from 1 and the index from 0, so with three pictures 1 to 3 pass. An empty list
    // fails at page 1, and page 0 would otherwise index before the first picture.
    if (offsetX_ < 1 || std::size_t(offsetX_) > photoImageArray_.size()) return std::nullopt;
    return photoImageArray_[std::size_t(offsetX_ - 1)];
}

void PhotoIdentifyViewController::scrollViewDidEndDecelerating(pf::ScrollView& sv) {
    const double width = sv.bounds().width();
    if (width <= 0) return;
    // An offset of 640 on a 320-point page gives 2 + 1 = 3.
    offsetX_ = long(std::floor(sv.contentOffset().x / width)) + 1;
    showPageLabel();
}

void PhotoIdentifyViewController::segmentChanged(int index) {
    if (index == 0) {
        // The label is raised last, since the opaque scroll view would otherwise cover it.
        view()->bringSubviewToFront(scrollImageView_.get());
        view()->bringSubviewToFront(showScrollLabel_.get());
        return;
    }
    // A page beyond the list has no picture to ask about.
    const auto picture = shownPicture();
    if (!picture) return;
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Photo_Indentifation_ImageWithHYBH(
        SignedInAccount::memberNumber().value_or(""), TJPH_, picture->imageMD5(), std::string("SM"));
    const auto answer = ImageReportReply::read(reply, *view());
    if (!answer) return;
    panel_->FitstPhotoItmesViewRefreshViewWithModel(*answer);
    view()->bringSubviewToFront(panel_.get());
}

// True makes PhotoResultView keep the text as the member's; false sends it back to the server's
// text. Only the keywords are refreshed, because the typed text is already in the panel.
bool PhotoIdentifyViewController::PhotoItmesViewRefreshedByUserEditedWithModel(const std::string& text) {
    const auto picture = shownPicture();
    if (!picture) return false;
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Photo_Set_Indentifation_Content_ImageWithHYBH(
        SignedInAccount::memberNumber().value_or(""), TJPH_, picture->imageMD5(), text);
    const auto answer = ImageReportReply::read(reply, *view());
    if (!answer) return false;
    panel_->PhotoItmesViewRefreshViewWithModel(answer->rows);
    view()->bringSubviewToFront(panel_.get());
    return true;
}
