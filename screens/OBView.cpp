/*
 * Turns taps on a view's controls into calls on its delegate. A subclass wires a control once with
 * forwardTaps; each tap then runs the chosen forwarder, which looks the delegate up afresh and
 * hands it the model held at that moment.
 */
#include "screens/OBView.h"

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"

OBView::OBView() = default;

OBView::OBView(pf::Rect frame) : pf::View(frame) {}

std::shared_ptr<OBView> OBView::initWithFrameForButton(pf::Rect frame) {
    auto view = std::make_shared<OBView>(frame);
    // The picture starts at 0, 0 because a subview is placed in its parent's coordinates, not in
    // those of `frame`.
    auto image = std::make_shared<pf::ImageView>(pf::Rect(0, 0, frame.width(), frame.height()));
    image->setImage(pf::Image::imageNamed("yhnl_informe_book_add"));
    image->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    view->addSubview(image);
    return view;
}

void OBView::controlEvent(pf::Control& sender) {
    if (auto* d = delegate()) d->OBView_index_model(*this, sender.tag(), model_);
}

void OBView::controlEvent1() {
    if (auto* d = delegate()) d->OBView_model(*this, model_);
}

void OBView::changeBackImageEvent(pf::Control& sender) {
    if (auto* d = delegate()) d->OBView_index(*this, sender.tag());
}

// Takes a sender only to fit forwardTaps, which controlEvent1 does not.
void OBView::ClearBackImageEvent(pf::Control& sender) {
    (void)sender;
    controlEvent1();
}

void OBView::updateUserNameClick(pf::Control& sender) {
    if (auto* d = delegate()) d->btnClick(sender);
}

void OBView::forwardTaps(pf::Control& control, void (OBView::*forwarder)(pf::Control&)) {
    // The action holds this view by plain pointer and does not keep it alive.
    control.addTarget(this, [this, forwarder](pf::Control& sender) { (this->*forwarder)(sender); },
                      pf::ControlEvents::TouchUpInside);
}
