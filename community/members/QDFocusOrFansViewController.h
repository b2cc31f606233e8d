#pragma once
// 关注 / 粉丝: the members a community member follows (isFocus) or his fans, page by page
// (MemberPagedListScreen), 80-point member rows. A row opens one's own community centre
// when it is the signed-in member, otherwise that member's home page. A reply whose result
// is not "success" shows nothing. Without rows: "没有关注任何人" / "没有任何粉丝" on the
// first page, "没有更多关注" / "没有更多粉丝" later.
#include <string>

#include "community/members/MemberListPaging.h"

class QDFocusOrFansViewController : public MemberPagedListScreen {
public:
    QDFocusOrFansViewController() : MemberPagedListScreen(ScreenBar{.title = "关注"}) {}
    std::string className() const override { return "QDFocusOrFansViewController"; }

    // Set by the opener before the screen is shown.
    std::string userIDString;
    bool isFocus = false;

    // One member of a list reply: only the member fields are set, a null nickname is "".
    static CommunityArticleModel readMember(const pf::Value& item);
    // The members of a decoded list reply, appended to rows; false (nothing read) when its
    // result is not "success".
    static bool readPage(const pf::Value& reply, std::deque<CommunityArticleModel>& rows);

    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

private:
    void buildViews() override;
    void sendPage(std::int64_t page, CommunityNetWork::Done done) override;
    bool readRows(const pf::Value& reply, std::deque<CommunityArticleModel>& rows) override {
        return readPage(reply, rows);
    }
    std::string emptyText() const override { return isFocus ? "没有关注任何人" : "没有任何粉丝"; }
    std::string noMoreText() const override { return isFocus ? "没有更多关注" : "没有更多粉丝"; }
};
