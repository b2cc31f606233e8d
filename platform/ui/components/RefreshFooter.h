#pragma once
// Pull up beyond the end of the content to load more.
#include <functional>
#include <memory>

#include "platform/ui/components/RefreshComponent.h"

namespace pf {

class RefreshFooter : public RefreshComponent {
public:
    static constexpr double kHeight = 44;
    explicit RefreshFooter(std::function<void()> block = {});
    static std::shared_ptr<RefreshFooter> footerWithRefreshingBlock(std::function<void()> block);
    std::string className() const override { return "RefreshFooter"; }

protected:
    void place() override;
    bool pulledPastThreshold() const override;
    void openInset() override;
    void closeInset() override;

private:
    // The offset at which the bottom of the content meets the bottom of the view.
    double happenOffsetY() const;
    double addedBottom_ = 0;
};

}  // namespace pf
