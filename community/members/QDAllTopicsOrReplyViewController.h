#pragma once
// 全部话题 / 全部回复: every topic ("1", or any other value than 0) or reply ("0") of one
// community member, page by page (MemberPagedListScreen), 60-point topic rows; a row opens
// the topic with its circle. Without rows: "还没有话题" / "还没有回复" on the first page,
// "没有更多话题" / "没有更多回复" later.
#include <string>

#include "community/members/MemberPagedListScreen.h"

class QDAllTopicsOrReplyViewController : public MemberPagedListScreen {
public:
    QDAllTopicsOrReplyViewController() : MemberPagedListScreen(ScreenBar{.title = "全部话题"}) {}
    std::string className() const override { return "QDAllTopicsOrReplyViewController"; }

    // Set by the opener before the screen is shown.
    std::string userIDString, allType;

    bool listsTopics() const;

private:
    void buildViews() override;
    void sendPage(std::int64_t page, ServiceCallback<std::vector<CommunityArticleModel>> done) override;
    std::shared_ptr<pf::TableViewCell> cellFor(pf::TableView& table, const CommunityArticleModel& post) override;
    double rowHeight() const override;
    void open(const CommunityArticleModel& post) override;
    std::string emptyText() const override { return listsTopics() ? "还没有话题" : "还没有回复"; }
    std::string noMoreText() const override { return listsTopics() ? "没有更多话题" : "没有更多回复"; }
};
