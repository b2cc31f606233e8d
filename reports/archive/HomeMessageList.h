#pragma once
// The latest-messages view of the report home: one row for the newest report message
// (系统消息) and one for the newest other message (健康贴士), each opening its message list.
// The rows are fetched while the list is empty or its last fetch failed: the report
// messages first and, once they have been answered, the other messages. A kind without
// messages gets no row; a row with an empty title answers a tap with "没有系统消息". A
// kind whose list fails (no reply, a reply saying "error", one without its "List") keeps
// the row it showed, and the failure is told once a fetch is over ("网络不给力", or the
// reply's "error" text).
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doors/ChatDoors.h"
#include "records/QRBHistoryObject.h"
#include "records/IMMessageObject.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class HomeMessageList : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    explicit HomeMessageList(pf::Rect frame);
    std::shared_ptr<pf::TableView> tableView() const { return table_; }

    // Fetches the two rows when there are none yet. The owner is held weakly.
    void loadIfEmpty(std::weak_ptr<pf::ViewController> owner, const std::optional<std::string>& account,
                     const std::optional<std::string>& mobile);
    // Forgets the rows (another account signed in).
    void clear();
    // Reads the member's dialogues again (off the main thread); the rows change when they arrive.
    void reloadDialogues();
    const std::vector<IMMessageObject>& dialogues() const { return dialogues_; }
    const std::vector<QRBHistoryObject>& items() const { return items_; }
    // A row was tapped while signed out.
    std::function<void()> onSignInNeeded;

    int numberOfRows(pf::TableView&, int) override { return static_cast<int>(items_.size() + dialogues_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 70; }
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    bool canEditRow(pf::TableView&, const pf::IndexPath& path) override { return dialogueAt(path) != nullptr; }
    std::vector<std::shared_ptr<pf::TableViewRowAction>> editActionsForRow(pf::TableView&,
                                                                           const pf::IndexPath& path) override;

private:
    const IMMessageObject* dialogueAt(const pf::IndexPath& path) const;
    static constexpr std::size_t kReportKind = 0, kNoticeKind = 1;
    void fetch(std::size_t kind, std::function<void()> then);
    void showRows();

    std::shared_ptr<pf::TableView> table_;
    std::array<std::optional<QRBHistoryObject>, 2> rows_;  // by kind
    std::vector<QRBHistoryObject> items_;  // the rows shown, in order
    std::vector<IMMessageObject> dialogues_;
    std::weak_ptr<pf::ViewController> owner_;
    std::optional<std::string> account_, mobile_;
    bool loading_ = false;
    bool failed_ = false;  // a kind of the last fetch failed
    std::string failureText_;
    pf::WeakHandles handles_;  // the fetches of the rows shown now
    pf::WeakHandles dialogueReads_;  // the dialogue read of the account shown now
};
