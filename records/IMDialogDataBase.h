#pragma once
// The chat's dialogue store: Documents/dialogue.db with the messages (dialogue_table) and
// one summary per dialogue (base_table), every query filtered by the member number so that
// accounts signed in one after the other never see each other's dialogues. All statements
// run on the store's serial queue; each operation blocks until its turn is done, from any
// thread. Adding a message reads, replaces and writes the summary and inserts the message in
// one turn and one transaction, so writers on two threads never leave two summaries.
//
// A message is stored once per dialogue and id (a unique index over member, session and a
// non-empty msgID): a message delivered again updates its row. Opening a file made before
// that rule folds its repeated rows (the first of each is kept) before making the index, and
// marks a message still "sending" ("1"), whose send ended with the process, as failed ("-1").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/IMMessageObject.h"

class SqliteDatabaseQueue;

class IMDialogDataBase {
public:
    // The shared store, opened (and its tables created) on first use; null when the file or
    // its tables cannot be made: callers then read no rows and write nothing.
    static std::shared_ptr<IMDialogDataBase> shareIMDialogDataBase();
    static void resetForTesting();
    // The member's dialogue summaries in the shared store, newest first (none: the store
    // could not be opened), and the removal of one dialogue from it (nothing without a
    // store): what the screens that list dialogues outside the chat read and forget.
    static std::optional<std::vector<IMMessageObject>> dialoguesOf(const std::string& member);
    static void forgetDialogue(const IMMessageObject& dialogue);

    explicit IMDialogDataBase(std::unique_ptr<SqliteDatabaseQueue> queue);
    ~IMDialogDataBase();

    // Replaces the dialogue's summary by this message and stores the message; the result is
    // whether the message row was written. Empty texts of the record become ''. A message
    // whose id the dialogue holds already updates that row (its time and file address kept)
    // and leaves the summary alone.
    bool addItemWithModel(IMMessageObject& model);
    // The summary of the dialogue named by the record's sessionId and HYBH (doctor fields
    // not read); an empty record when there is none.
    IMMessageObject selectDialogueBaseInformationWithSessionID(const IMMessageObject& model);
    bool addBaseDialogueInformationWithData(IMMessageObject& model);
    bool deleteItemInBaseData(const IMMessageObject& model);
    // Sets the state of the message with the old id, then gives it the new id (a row already
    // under the new id goes).
    void updateMessageSendState(const std::string& state, const std::string& sessionId, const std::string& newMsgId,
                                const std::string& oldMsgId);
    // Sets the file address of every message with that id (state and session are not used).
    bool updateMessageLocalPath(const std::string& msgId, const std::string& path, const std::string& downloadState,
                                const std::string& sessionId);
    // Page `pageIndex` (from 0) of `pageSize` messages, newest first.
    std::vector<IMMessageObject> selectItemsWithSessionID(const std::string& sessionId, const std::string& HYBH,
                                                          int pageIndex, int pageSize);
    // Where a page read by selectOlderItems ended: its last message's time and row.
    struct PageMark {
        std::string strTime;
        std::int64_t rowId = 0;  // 0: no page read yet
    };
    // The next `pageSize` messages below the mark, newest first (from the newest with an empty
    // mark), and the mark moved to the last of them; each page costs the same at any depth.
    std::vector<IMMessageObject> selectOlderItems(const std::string& sessionId, const std::string& HYBH,
                                                  int pageSize, PageMark& mark);
    // The statement of selectOlderItems: the first page, or one below a mark.
    static std::string olderItemsStatement(bool belowMark, int pageSize);
    std::vector<IMMessageObject> selectImageItemsWithSessionID(const std::string& sessionId, const std::string& HYBH);
    // The member's dialogue summaries with the doctor fields, newest first.
    std::vector<IMMessageObject> selectAllItemsWithHYBH(const std::string& HYBH);
    // Removes the summary and every message of the dialogue; the result is the summary delete's.
    bool deleteOneDialogueWithModel(const IMMessageObject& model);
    bool deleteIMItemWithSessionID(const std::string& sessionId, const std::string& msgId);

private:
    std::unique_ptr<SqliteDatabaseQueue> queue_;
};
