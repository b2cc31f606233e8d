#pragma once
// Pull down beyond the top of the content to refresh.
#include <functional>
#include <memory>

#include "platform/ui/components/RefreshComponent.h"

namespace pf {

class RefreshHeader : public RefreshComponent {
public:
    static constexpr double kHeight = 54;
    explicit RefreshHeader(std::function<void()> block = {});
    static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(std::function<void()> block);
    std::string className() const override { return "RefreshHeader"; }

protected:
    void place() override;
    bool pulledPastThreshold() const override;
    void openInset() override;
    void closeInset() override;
};

}  // namespace pf
