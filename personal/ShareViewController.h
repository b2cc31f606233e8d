#pragma once
// The invitation page ("分享好友"): the member's own invitation code, fetched once when the
// page opens, shown digit by digit under "优惠码", the rules of the scheme under
// "推荐说明", and the 推荐 button, which opens the share sheet with an invitation message
// carrying the code and the application's download link. A failed fetch toasts
// "网络不给力哦" or the server's message and leaves the code row empty; 推荐 still works.
#include <memory>
#include <string>

#include "screens/BasesViewController.h"

class ShareViewController : public BasesViewController {
public:
    static constexpr const char* kTitle = "分享好友";

    ShareViewController() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "ShareViewController"; }

    const std::string& shareCodeMessage() const { return shareCodeMessage_; }
    // The invitation message the sheet shares.
    std::string shareText() const;

    void getUserShareMessage();
    void AddCommendGetKBButton();
    void didSelectShare();
    // Fills the share kit's default data for a page share with this title and link.
    static void shareWithTitleCode(const std::string& title, const std::string& webUrl);

private:
    void buildViews() override;

    std::string shareCodeMessage_;
};
