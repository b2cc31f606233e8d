/*
 * Shows the settings list and sends each tap to its screen or to the clearing of the caches
 * folder. The row titles are held in a table of sections that both the cells and the tap handler
 * read. The cache size is measured while the views are built and kept as text for the first
 * section; after a confirmed clearing, the removal runs on a background queue, then control
 * returns to the main queue to announce the end, measure again and redraw that one row.
 */
#include "personal/PrivateSetupViewController.h"

#include <sys/stat.h>

#include <cstdio>
#include <system_error>

#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "doors/NewsDoors.h"
#include "personal/HelpsViewViewController.h"
#include "personal/MysettingTableViewCell.h"
#include "personal/PushNotificationViewController.h"
#include "personal/aboutUsVC.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "screens/HelpWebViewController.h"

namespace {
constexpr double kRowHeight = 45;
constexpr double kFirstHeader = 15, kOtherHeader = 1;
constexpr double kBytesPerM = 1048576.0;

// For 1572864 bytes the size is 1572864 / 1048576 = 1.5, which "%0.2fM" turns into "1.50M". The
// buffer holds 31 characters and the terminator; snprintf cuts off anything longer.
std::string sizeText(const char* format, float m) {
    char text[32];
    std::snprintf(text, sizeof text, format, double(m));
    return text;
}
}  // namespace

PrivateSetupViewController::PrivateSetupViewController() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}

// ---- the caches folder

std::int64_t PrivateSetupViewController::fileSizeAtPath(const std::filesystem::path& path) {
    // lstat measures a symbolic link itself, not its target, so a link pointing out of the folder
    // doesn't add the size of a foreign file.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return std::int64_t(st.st_size);
}

float PrivateSetupViewController::folderSizeAtPath(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return 0;
    std::int64_t total = 0;
    // The walk visits subfolders as entries too, so their own reported sizes are part of the
    // total. The error_code overloads don't throw on a file system error: the walk ends there and
    // what was added so far is the result.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        total += fileSizeAtPath(it->path());
    return float(double(total) / kBytesPerM);
}

float PrivateSetupViewController::filePath() { return folderSizeAtPath(pf::AppHome::caches()); }

// Looks only at the folder's direct entries and removes each with its whole subtree, so the spared
// name protects an entry at the top level, not one of the same name deeper down. The folder itself
// stays.
void PrivateSetupViewController::clearFolder(const std::filesystem::path& folder, const std::string& spared) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == spared) continue;
        // A separate code for the removal: sharing the loop's would end the loop at the first
        // entry that can't be removed.
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

// ---- the screen

void PrivateSetupViewController::buildViews() {
    table_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Grouped);
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    table_->setBackgroundColor(pf::Color::clear());
    table_->setShowsVerticalScrollIndicator(false);
    table_->registerClass<MysettingTableViewCell>(MysettingTableViewCell::kReuseIdentifier);
    table_->setDataSource(this);
    table_->setDelegate(this);
    contentView()->addSubview(table_);
    pushVC_ = std::make_shared<PushNotificationViewController>();
    // didSelectRow compares these titles, so a changed text must be changed there too, or its tap
    // does nothing. Moving 清除缓存图片 also affects the fixed index path in clearCacheSuccess.
    sections_ = {{"隐私密码", "清除缓存图片"}, {"推送设置"}, {"历史消息", "应用帮助", "免责声明", "关于我们"}};
    cachStr_ = sizeText("%0.2fM", filePath());
    table_->reloadData();
}

std::shared_ptr<pf::TableViewCell> PrivateSetupViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<MysettingTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(MysettingTableViewCell::kReuseIdentifier, path));
    const std::string& title = sections_.at(std::size_t(path.section)).at(std::size_t(path.row));
    // Both rows of the first section are handed the size text; the other sections get an empty
    // one.
    cell->loadDataToView(title, path.section == 0 ? cachStr_ : "", path);
    return cell;
}

double PrivateSetupViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return kRowHeight; }
double PrivateSetupViewController::heightForHeader(pf::TableView&, int section) {
    return section == 0 ? kFirstHeader : kOtherHeader;
}
double PrivateSetupViewController::heightForFooter(pf::TableView&, int) { return kOtherHeader; }

void PrivateSetupViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    // The row is deselected before this check, so without a navigation controller the tap leaves
    // no highlight behind.
    auto* nav = navigationController();
    if (!nav) return;
    const std::string& title = sections_.at(std::size_t(path.section)).at(std::size_t(path.row));
    if (title == "隐私密码") return AccountDoors::installed().openGestureLockSettings(*this);
    if (title == "清除缓存图片") return askToClear();
    if (title == "推送设置") return nav->pushViewController(pushVC_, true);
    if (title == "历史消息") {
        if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this);
        return news_doors::installed().openPushHistory(*nav);
    }
    if (title == "应用帮助") return nav->pushViewController(std::make_shared<HelpsViewViewController>(), true);
    if (title == "免责声明") {
        auto page = std::make_shared<HelpWebViewController>();
        page->setMyTitle("注册协议");
        page->setUrlStr(Configuration::shared().string(ConfigKey::kUpdateHost) + "apk/yhnl_agreement.html");
        return nav->pushViewController(page, true);
    }
    if (title == "关于我们") return nav->pushViewController(std::make_shared<aboutUsVC>(), true);
}

void PrivateSetupViewController::askToClear() {
    auto sheet = pf::ActionSheet::create("点击退出不清理缓存", nullptr, std::nullopt, std::nullopt);
    sheet->setTag(kClearSheetTag);
    sheet->addDestructiveButton("清理缓存", handles_.bind([this] { clearCache(); }));
    sheet->addCancelButton("退出");
    sheet->showInView(view().get());
}

void PrivateSetupViewController::clearCache() {
    const std::filesystem::path caches = pf::AppHome::caches();
    auto done = handles_.bind([this] { clearCacheSuccess(); });
    // The queued work captures copies of the path and the callback, not the screen, and
    // clearFolder is static, so the removal doesn't touch the screen's members. The callback goes
    // through the main queue because it shows an alert and reloads a row.
    pf::SerialQueue::global().async([caches, done] {
        clearFolder(caches, kSparedFolder);
        pf::dispatchMainAsync(done);
    });
}

void PrivateSetupViewController::clearCacheSuccess() {
    pf::AlertView::create("提 示", "缓存清理完毕", nullptr, "确定")->show();
    // The size is measured again instead of set to zero, since the spared folder and failed
    // removals still take up space. The text must be set before the reload, which reads it for row
    // 1 of section 0.
    cachStr_ = sizeText("%0.0fM", filePath());
    table_->reloadRowsAtIndexPaths({pf::IndexPath::forRow(1, 0)}, pf::TableViewRowAnimation::Left);
}
