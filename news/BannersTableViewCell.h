#pragma once
// The picture row at the top of a category's list: one page per record, side by side in
// a paging scroll view (200 points high), each its "Images" > "Large" picture ("def_02"
// until it arrives) with the title on a light-grey strip along its foot and, when there is
// more than one record, page dots in the strip's right corner. A tap opens the article
// of the page in view, with the row as the page's delegate; a changed record from the page
// replaces that page's record (the picture and title stay) and goes to onRecordChanged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/NewsRecord.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

class BannersTableViewCell : public pf::TableViewCell, public collectionNewsDelegate {
public:
    static constexpr const char* kReuseIdentifier = "bannaCellId";
    static constexpr double kHeight = 200;
    static constexpr int kPageTag = 333;

    BannersTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "BannersTableViewCell"; }

    void loadViewWithData(const std::vector<NewsRecord>& records);
    void click();
    void collectionNewsChangeTheNewsInfomation(const NewsRecord& news) override;
    // Never turns the pages by itself.
    void timer() {}
    std::function<void(const NewsRecord&)> onRecordChanged;

    const std::shared_ptr<pf::ScrollView>& scrollView() const { return scrollView_; }
    int pageCount() const { return static_cast<int>(dataSource_.size()); }
    const std::vector<NewsRecord>& dataSource() const { return dataSource_; }
    int page() const { return page_; }

private:
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::View> containerView_;
    std::vector<NewsRecord> dataSource_;
    int page_ = 0;
};
