#pragma once
// One category of the subscription screen: its round icon, "<名称>资讯" and a button that
// shows "unsubscribe" for a subscribed category and "subscribe" for the others, over a
// hairline on white.
#include <memory>
#include <string>

#include "news/NewsCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class NewsCateTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "newscateid";
    static constexpr double kHeight = 60;

    NewsCateTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "NewsCateTableViewCell"; }

    void loadDataToViewWithDictionary(const news_calls::NewsCategory& category);
    const news_calls::NewsCategory& dataSource() const { return dataSource_; }
    void setDataSource(news_calls::NewsCategory category) { dataSource_ = std::move(category); }
    // The subscribe button's picture for a category subscribed or not.
    void showSubscribed(bool subscribed);

    pf::ImageView* contentImageView() const { return contentImageView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    const std::shared_ptr<pf::Button>& subscribeButton() const { return subscribeButton_; }
    void layoutSubviews() override;

private:
    news_calls::NewsCategory dataSource_;
    std::shared_ptr<pf::ImageView> contentImageView_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::Button> subscribeButton_;
    std::shared_ptr<pf::View> line_;
};
