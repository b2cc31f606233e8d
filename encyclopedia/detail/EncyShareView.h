#pragma once
// The collect-and-share bar at the foot of every encyclopedia detail page: a grey band 44
// points high with "收藏" centred at a quarter of its width and "分享" at three quarters, each
// a 20-point icon at the left of its 13-point grey label. The collect icon shows the
// collected flag: "news_collect_click" for 1, "news_collect" for 0 (any other value changes
// nothing). A tap on either button tells the delegate, which the bar holds weakly.
#include <cstdint>
#include <memory>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class EncyShareDelegate {
public:
    virtual ~EncyShareDelegate() = default;
    virtual void encyClickCollectButton() {}
    virtual void encyClickShareButton() {}
};

class EncyShareView : public pf::View {
public:
    static constexpr double kHeight = 44;

    explicit EncyShareView(std::int64_t isCollect);
    std::string className() const override { return "EncyShareView"; }

    void changeCollectImage(std::int64_t isCollect);
    pf::Button* collectButton() const { return collectButton_.get(); }
    pf::Button* shareButton() const { return shareButton_.get(); }
    // The picture the collect icon shows now ("news_collect" or "news_collect_click").
    const std::string& collectImageName() const { return collectImageName_; }

    void setDelegate(std::weak_ptr<EncyShareDelegate> d) { delegate_.set(std::move(d)); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Button> makeButton(const std::string& title, const std::string& image,
                                           std::shared_ptr<pf::ImageView>& icon);

    std::shared_ptr<pf::Button> collectButton_, shareButton_;
    std::shared_ptr<pf::ImageView> collectIcon_, shareIcon_;
    std::string collectImageName_;
    pf::DelegateRef<EncyShareDelegate> delegate_;
};
