#pragma once
// 关注 / 粉丝: the members a community member follows (isFocus) or his fans, page by page
// (MemberPagedListScreen), 80-point member rows. A row opens one's own community centre
// when it is the signed-in member, otherwise that member's home page. A reply whose result
// is not "success" is a failure. Without rows: "没有关注任何人" / "没有任何粉丝" on the
// first page, "没有更多关注" / "没有更多粉丝" later.
#include <string>

#include "community/members/MemberPagedListScreen.h"

class QDFocusOrFansViewController : public MemberPagedListScreen {
public:
    QDFocusOrFansViewController() : MemberPagedListScreen(ScreenBar{.title = "关注"}) {}
    std::string className() const override { return "QDFocusOrFansViewController"; }

    // Set by the opener before the screen is shown.
    std::string userIDString;
    bool isFocus = false;

private:
    void buildViews() override;
    void sendPage(std::int64_t page, ServiceCallback<std::vector<CommunityArticleModel>> done) override;
    std::shared_ptr<pf::TableViewCell> cellFor(pf::TableView& table, const CommunityArticleModel& member) override;
    double rowHeight() const override;
    void open(const CommunityArticleModel& member) override;
    std::string emptyText() const override { return isFocus ? "没有关注任何人" : "没有任何粉丝"; }
    std::string noMoreText() const override { return isFocus ? "没有更多关注" : "没有更多粉丝"; }
};
