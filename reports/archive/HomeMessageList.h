#pragma once
// The latest-messages view of the report home: one row for the newest report message
// (系统消息) and one for the newest other message (健康贴士), each opening its message list.
// The rows are fetched once while the list is empty: the report messages first and, once
// they have arrived, the other messages. A kind without messages gets no row; a row with
// an empty title answers a tap with "没有系统消息".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doors/ChatDoors.h"
#include "doors/NewsDoors.h"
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
    void fetch(const char* endpoint, const char* memberKey, const char* kind, std::function<void()> then);

    std::shared_ptr<pf::TableView> table_;
    std::vector<QRBHistoryObject> items_;
    std::vector<IMMessageObject> dialogues_;
    std::weak_ptr<pf::ViewController> owner_;
    std::optional<std::string> account_, mobile_;
    bool loading_ = false;
    pf::WeakHandles handles_;  // the fetches of the rows shown now
    pf::WeakHandles dialogueReads_;  // the dialogue read of the account shown now
};
