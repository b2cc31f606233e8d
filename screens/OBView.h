#pragma once
// The plain base view of the feature views (headers, detail panels, pickers, the content
// of cells): it carries a model and reports its controls' taps to one delegate.
//
// Subclasses wire their controls' touch-up-inside to the forwarders below; each forwarder
// passes the view (and the sending control's tag, or the model) on to the delegate. The
// delegate's operations do nothing by default, so a delegate answers only what it
// overrides; without a delegate a tap does nothing. The view holds its model strongly
// and its delegate weakly (or by a plain pointer its owner keeps alive), so a view never
// keeps its owner alive.
#include <any>
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

class OBView;

// A view's model: any record, held strongly. Records are usually handed over as
// std::shared_ptr<Record>; OBModel::as<Record>(model) reads them back (null when the
// model is something else).
namespace OBModel {
template <class T>
T* as(const std::any& model) {
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&model)) return p->get();
    if (auto* v = std::any_cast<T>(&model)) return const_cast<T*>(v);
    return nullptr;
}
}  // namespace OBModel

class OBViewDelegate {
public:
    virtual ~OBViewDelegate() = default;
    // A control of the view was tapped: its tag.
    virtual void OBView_index(OBView& view, int index) { (void)view, (void)index; }
    // A control of the view was tapped: its tag and the view's model.
    virtual void OBView_index_model(OBView& view, int index, const std::any& model) {
        (void)view, (void)index, (void)model;
    }
    // The view was tapped as a whole: its model.
    virtual void OBView_model(OBView& view, const std::any& model) { (void)view, (void)model; }
    // A button of the view (a name button) was tapped.
    virtual void btnClick(pf::Control& sender) { (void)sender; }
};

class OBView : public pf::View {
public:
    OBView();
    explicit OBView(pf::Rect frame);
    // A view with one image view filling its bounds showing "yhnl_informe_book_add".
    static std::shared_ptr<OBView> initWithFrameForButton(pf::Rect frame);
    std::string className() const override { return "OBView"; }

    OBViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(OBViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<OBViewDelegate> d) { delegate_.set(std::move(d)); }
    const std::any& model() const { return model_; }
    void setModel(std::any model) { model_ = std::move(model); }

    // The forwarders subclasses make their controls' actions.
    // Delegate OBView_index_model(this, sender's tag, model).
    void controlEvent(pf::Control& sender);
    // Delegate OBView_model(this, model).
    void controlEvent1();
    // Delegate OBView_index(this, sender's tag).
    void changeBackImageEvent(pf::Control& sender);
    // Delegate OBView_model(this, model); the sender is not used.
    void ClearBackImageEvent(pf::Control& sender);
    // Delegate btnClick(sender).
    void updateUserNameClick(pf::Control& sender);
    // A hook for subclasses; does nothing here.
    virtual void layoutSubviewssss() {}

    // Wires a control's touch-up-inside to one of the forwarders above.
    void forwardTaps(pf::Control& control, void (OBView::*forwarder)(pf::Control&));

private:
    pf::DelegateRef<OBViewDelegate> delegate_;
    std::any model_;
};
