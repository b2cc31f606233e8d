#pragma once
// The page of one sport entry, opened with the entry's number, its name as the navigation
// title and (from the collected entries) the list to tell after a collect reply.
//
// Stand-in until its subsystem is built: the title it was given, the number and delegate
// kept, and a line saying the feature is not built yet.
#include <memory>
#include <optional>
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "screens/BasesViewController.h"

class YDBKDetailViewController : public BasesViewController {
public:
    YDBKDetailViewController() : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "YDBKDetailViewController"; }

    const std::optional<std::string>& YDXXBH() const { return YDXXBH_; }
    void setYDXXBH(std::optional<std::string> v) { YDXXBH_ = std::move(v); }
    const std::weak_ptr<QDCollectDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<QDCollectDelegate> d) { delegate_ = std::move(d); }

private:
    void buildViews() override;
    std::optional<std::string> YDXXBH_;
    std::weak_ptr<QDCollectDelegate> delegate_;
};
