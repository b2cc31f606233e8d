#pragma once
// The header of a topic or reply section (30 high in its table): a count label at the left
// ("我的话题(3)", set by the owner) and a plain button at the right whose title the owner
// sets ("全部话题" or "全部回复"); a tap on the button tells the delegate, when one is set.
#include <memory>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QDPCTopicHeaderView;

class QDPCTopicHeaderViewDelegate {
public:
    virtual ~QDPCTopicHeaderViewDelegate() = default;
    virtual void QDPCTopicHeaderViewButton(QDPCTopicHeaderView& header, pf::Button& button) = 0;
};

class QDPCTopicHeaderView : public pf::View {
public:
    static constexpr double kHeight = 30;
    // Width is the screen's width.
    explicit QDPCTopicHeaderView(double width);
    std::string className() const override { return "QDPCTopicHeaderView"; }

    const std::shared_ptr<pf::ImageView>& backImgView() const { return backImgView_; }
    const std::shared_ptr<pf::Label>& topicNumLabel() const { return topicNumLabel_; }
    const std::shared_ptr<pf::Button>& allButton() const { return allButton_; }
    QDPCTopicHeaderViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QDPCTopicHeaderViewDelegate* d) { delegate_.set(d); }

private:
    std::shared_ptr<pf::ImageView> backImgView_;
    std::shared_ptr<pf::Label> topicNumLabel_;
    std::shared_ptr<pf::Button> allButton_;
    pf::DelegateRef<QDPCTopicHeaderViewDelegate> delegate_;
};
