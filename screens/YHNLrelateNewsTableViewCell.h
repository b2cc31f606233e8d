#pragma once
// The news row of the news favourites and of an exam item's related news (80 points
// high): thumbnail, bold title of at most two lines, the date (the text of "Time" before
// its first blank) and the favourite and share counts; odd rows tinted, even rows white.
// It only shows the record: its list handles taps.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "records/NewsRecord.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class YHNLrelateNewsTableViewCell : public pf::TableViewCell {
public:
    static constexpr double kHeight = 80;
    YHNLrelateNewsTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "YHNLrelateNewsTableViewCell"; }

    void loadDataFromNet(const NewsRecord& record, const pf::IndexPath& indexPath);

    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& collectLabel() const { return collectLabel_; }
    const std::shared_ptr<pf::Label>& shareLabel() const { return shareLabel_; }

private:
    std::shared_ptr<pf::ImageView> headImageView_, collectImageView_, shareImageView_;
    std::shared_ptr<pf::Label> titleLabel_, timeLabel_, collectLabel_, shareLabel_;
    std::string shownPicture_;
};
