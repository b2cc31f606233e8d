/*
 * Lists help topics and opens the web page belonging to the tapped row. Titles and page keys are
 * two separate lists joined only by row number, so their order has to agree. buildViews settles
 * the titles before the table asks for rows, and didSelectRow turns the row into a key, an address
 * and a pushed page.
 */
#include "personal/HelpsViewViewController.h"

#include <array>

#include "foundation/Configuration.h"
#include "personal/HelpTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "screens/HelpWebViewController.h"

namespace {
constexpr double kRowHeight = 60;
constexpr double kLeftInset = 5;
const std::array<const char*, 9> kTopics = {"怎么查报告？", "查不到报告？", "收不到验证码", "怎么拍照录入报告", "体检报告帮助",
                                            "用户须知",     "注册帮助",     "充值帮助",     "咨询帮助"};
// The help site's page keys, by row.
const std::array<const char*, 9> kPageKeys = {"zmcbg",     "cbdbg",     "sbdyzm",    "zmbzlrbg", "yhnl_tjbg",
                                              "yhnl_yhxz", "yhnl_zcbz", "yhnl_czbz", "yhnl_zxbz"};
}  // namespace

// The host is joined to "web/" without a separator, so the configured value has to end with its
// own slash. The key is appended as it stands, without escaping.
std::string HelpsViewViewController::pageAddress(const std::string& key) {
    return Configuration::shared().string(ConfigKey::kHelpSiteHost) + "web/help.aspx?type=" + key;
}

void HelpsViewViewController::buildViews() {
    if (list_.empty()) list_.assign(kTopics.begin(), kTopics.end());
    // Titles beyond the ninth are dropped, since didSelectRow uses the row as an index into
    // kPageKeys.
    if (list_.size() > kPageKeys.size()) list_.resize(kPageKeys.size());
    const pf::Rect area = contentView()->bounds();
    table_ = std::make_shared<pf::TableView>(pf::Rect(kLeftInset, 0, area.width(), area.height()));
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    table_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(pf::Color::clear());
    table_->registerClass<HelpTableViewCell>(HelpTableViewCell::kReuseIdentifier);
    table_->setDataSource(this);
    table_->setDelegate(this);
    contentView()->addSubview(table_);
}

std::shared_ptr<pf::TableViewCell> HelpsViewViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    // The cast relies on HelpTableViewCell being registered under this identifier in buildViews.
    auto cell = std::dynamic_pointer_cast<HelpTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(HelpTableViewCell::kReuseIdentifier, path));
    cell->loadData(list_.at(std::size_t(path.row)));
    return cell;
}

double HelpsViewViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return kRowHeight; }

void HelpsViewViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    const auto row = std::size_t(path.row);
    // A negative row turns into a huge unsigned number and is stopped by the same bounds check.
    if (!nav || row >= list_.size()) return;
    auto page = std::make_shared<HelpWebViewController>();
    page->setUrlStr(pageAddress(kPageKeys[row]));
    page->setMyTitle(list_[row]);
    nav->pushViewController(page, true);
}
