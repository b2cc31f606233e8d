#pragma once
// The strip of four reply filters that drops under the topic page's title: 全部, 只看楼主,
// 最新回复 and 只看图片 (tags 863 to 866), each a quarter of the screen wide with its picture
// above its title, over a thin grey line along the bottom. A tap reports the choice's code
// (tag − 862: 1 to 4) to the delegate, also for the filter already in force, and removes
// the strip; the strip does not mark the current filter. A removed strip is not shown
// again: the owner makes a new one each time.
#include <memory>

#include "screens/CollectButton.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/View.h"

class QDChoosePostDelegate {
public:
    virtual ~QDChoosePostDelegate() = default;
    virtual void choosePostWay(int code) { (void)code; }
};

class QDChoosePostView : public pf::View {
public:
    static constexpr int kFirstTag = 863;
    static constexpr int kTagToCode = 862;

    QDChoosePostView();
    std::string className() const override { return "QDChoosePostView"; }

    QDChoosePostDelegate* chooseDelegate() const { return chooseDelegate_.get(); }
    void setChooseDelegate(std::weak_ptr<QDChoosePostDelegate> d) { chooseDelegate_.set(std::move(d)); }
    void setChooseDelegate(QDChoosePostDelegate* d) { chooseDelegate_.set(d); }
    bool isCreate() const { return isCreate_; }
    void setIsCreate(bool v) { isCreate_ = v; }

    const std::shared_ptr<CollectButton>& allButton() const { return allButton_; }
    const std::shared_ptr<CollectButton>& louzhuButton() const { return louzhuButton_; }
    const std::shared_ptr<CollectButton>& latestButton() const { return latestButton_; }
    const std::shared_ptr<CollectButton>& onlyPicButton() const { return onlyPicButton_; }

    void selectWays(pf::Button& button);
    void dismiss();

    void layoutSubviews() override;

private:
    pf::DelegateRef<QDChoosePostDelegate> chooseDelegate_;
    bool isCreate_ = false;
    std::shared_ptr<CollectButton> allButton_, louzhuButton_, latestButton_, onlyPicButton_;
    std::shared_ptr<pf::View> line_;
};
