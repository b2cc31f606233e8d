#pragma once
// One topic of a member's lists, 60 high: the topic's picture (50 square, rounded, "def_02"
// until it is loaded), the title across the top, the circle's name at the bottom left, and
// at the bottom right how long ago it was written and its number of replies, each behind
// its icon. Every fill sets every text, so a reused row keeps nothing.
#include <memory>
#include <string>

#include "community/circles/CommunityArticleModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class QDMyPostTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "topiccell";
    static constexpr double kRowHeight = 60;

    QDMyPostTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDMyPostTableViewCell"; }

    void loadDataToView(const CommunityArticleModel& model);
    // A reused (or new) row of the table, filled with the model when one is given.
    static std::shared_ptr<QDMyPostTableViewCell> dequeue(pf::TableView& table, const CommunityArticleModel* model);
    // The time text of a topic: its time without a fraction after ".", as how long ago.
    static std::string timeText(const std::string& time);

    const std::shared_ptr<pf::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& circleLabel() const { return circleLabel_; }
    const std::shared_ptr<pf::ImageView>& timeImageView() const { return timeImageView_; }
    const std::shared_ptr<pf::ImageView>& followImageView() const { return followImageView_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& followLabel() const { return followLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> headImageView_, timeImageView_, followImageView_;
    std::shared_ptr<pf::Label> titleLabel_, circleLabel_, timeLabel_, followLabel_;
};
