#pragma once
// The network-error placeholder screens lay over their content: a picture, the message
// "网络异常,请检查你的网络" and, once asked for, a reload button reported to the delegate.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QRBPointOutViewDelegate {
public:
    virtual ~QRBPointOutViewDelegate() = default;
    virtual void refurbishValue() {}
};

class QRBPointOutView : public pf::View {
public:
    explicit QRBPointOutView(pf::Rect frame);
    ~QRBPointOutView() override;
    std::string className() const override { return "QRBPointOutView"; }

    std::shared_ptr<pf::ImageView> imgView();
    std::shared_ptr<pf::Label> meassagelbl();
    // Made (and shown) on the first call.
    std::shared_ptr<pf::Button> refurbishBtn();
    void refurbish();

    QRBPointOutViewDelegate* delegate() const { return delegate_; }
    void setDelegate(QRBPointOutViewDelegate* d) { delegate_ = d; }

private:
    std::shared_ptr<pf::ImageView> meassageImg_;
    std::shared_ptr<pf::Label> meassagelbl_;
    std::shared_ptr<pf::Button> refurbishBtn_;
    QRBPointOutViewDelegate* delegate_ = nullptr;
};
