#pragma once
// 设置管理, opened from 我的: a grouped list of seven rows in three sections.
//   隐私密码 (the gesture lock's menu) and 清除缓存图片 (the size of the caches folder; a tap asks
//   "点击退出不清理缓存" with 清理缓存 and 退出);
//   推送设置 (the same push-settings screen on every tap while this screen lives);
//   历史消息 (the push-message history signed in, the sign-in screen signed out), 应用帮助,
//   免责声明 (the registration agreement, titled 注册协议) and 关于我们.
//
// The stack's bar is shown on every appearance: the sign-in screen and the message history
// it opens hide it for their own bars, and the screens it opens next keep it.
//
// The size is measured when the screen loads ("%0.2fM") and after a clearing ("%0.0fM").
// Clearing empties the caches folder on a background queue except "local_image_root", where
// the report photographs not yet uploaded wait, and ends with "缓存清理完毕".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class PushNotificationViewController;

class PrivateSetupViewController : public BasesViewController,
                                   public pf::TableViewDataSource,
                                   public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "设置管理";
    static constexpr int kClearSheetTag = 100001;
    // The folder of the caches folder that clearing leaves alone.
    static constexpr const char* kSparedFolder = "local_image_root";

    PrivateSetupViewController();
    std::string className() const override { return "PrivateSetupViewController"; }

    // The size of the caches folder in M (2^20 bytes).
    static float filePath();
    static float folderSizeAtPath(const std::filesystem::path& folder);
    // The size the file system reports for what is at the path; 0 when nothing is there.
    static std::int64_t fileSizeAtPath(const std::filesystem::path& path);
    // Removes everything below the folder except its entry `spared` (and what is in it);
    // removals that fail are passed over.
    static void clearFolder(const std::filesystem::path& folder, const std::string& spared);

    const std::shared_ptr<pf::TableView>& tableView() const { return table_; }
    const std::string& cachStr() const { return cachStr_; }
    const std::shared_ptr<PushNotificationViewController>& pushVC() const { return pushVC_; }

    // pf::TableViewDataSource / pf::TableViewDelegate
    int numberOfSections(pf::TableView&) override { return int(sections_.size()); }
    int numberOfRows(pf::TableView&, int section) override { return int(sections_.at(std::size_t(section)).size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForHeader(pf::TableView&, int section) override;
    double heightForFooter(pf::TableView&, int section) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

private:
    void buildViews() override;
    void askToClear();
    void clearCache();
    void clearCacheSuccess();

    std::vector<std::vector<std::string>> sections_;
    std::string cachStr_;
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<PushNotificationViewController> pushVC_;
    pf::WeakHandles handles_{this};
};
