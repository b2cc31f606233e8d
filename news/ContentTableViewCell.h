#pragma once
// The news row of a category list in the news tab: the thumbnail ("Images" > "Small",
// "def_02" until it arrives), the title, the date (the text of "Time" before its first
// blank), and the favourite and share counts with their icons. A tap anywhere on the row
// opens the article page with the row's record and the row as the page's delegate; when
// the page reports a changed record the row shows it at once and hands it to onRecordChanged,
// so that the list keeps it for the next time the row is drawn.
#include <functional>
#include <memory>
#include <string>

#include "records/NewsRecord.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ContentTableViewCell : public pf::TableViewCell, public collectionNewsDelegate {
public:
    static constexpr const char* kReuseIdentifier = "contentCellID";
    static constexpr double kHeight = 70;

    ContentTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ContentTableViewCell"; }

    void loadViewWithDictionary(const NewsRecord& record);
    const NewsRecord& dataSource() const { return dataSource_; }
    // Opens the article page for the row's record.
    void click();
    void collectionNewsChangeTheNewsInfomation(const NewsRecord& news) override;
    // The list's copy of the record, replaced by a changed one.
    std::function<void(const NewsRecord&)> onRecordChanged;

    const std::shared_ptr<pf::ImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& collectLabel() const { return collectLabel_; }
    const std::shared_ptr<pf::Label>& shareLabel() const { return shareLabel_; }

    void layoutSubviews() override;

private:
    void fill();
    NewsRecord dataSource_;
    std::shared_ptr<pf::ImageView> imgView_, collectImageView_, shareImageView_;
    std::shared_ptr<pf::Label> titleLabel_, timeLabel_, collectLabel_, shareLabel_;
    std::string shownPicture_;
};
