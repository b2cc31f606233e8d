#pragma once
// The favourites screen the 我的 tab opens: MyAllMarkVC with the rows of its news page. Each
// favourite news item is a news row 80 points high ("NewscontentCell"); a tap opens its
// article page with this screen as the page's collect-state and share delegate and
// remembers the row. Removing or restoring the favourite there reads the news from page 1
// again; a share there puts the page's record (its share count raised) in place of the
// remembered row's item, without a reload.
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "doors/NewsDoors.h"
#include "personal/favourites/MyAllMarkVC.h"

class MyAllMarkAVC : public MyAllMarkVC, public QDCollectDelegate, public ShareNewsDelegate {
public:
    static constexpr const char* kRowIdentifier = "NewscontentCell";

    std::string className() const override { return "MyAllMarkAVC"; }

    void changeCollectStateWithModel(const std::string& model) override;
    void shareNewsCountChanged(const NewsRecord& news) override;
    // The index of the news row tapped last (-1 before any).
    int clickRow() const { return clickRow_; }

protected:
    void buildViews() override;
    std::shared_ptr<pf::TableViewCell> newsCell(pf::TableView& table, const pf::IndexPath& path,
                                                const NewsRecord& item) override;
    double newsRowHeight() const override;
    void newsTapped(const pf::IndexPath& path, const NewsRecord& item) override;

private:
    int clickRow_ = -1;
};
