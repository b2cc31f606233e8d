#pragma once
// The local store of one kind of reading: one SQLite file with one table, reached only
// through this class. Every statement runs on the store's own serial queue; an operation
// hands its work to the queue and waits for it, so callers on any thread get their own
// result. Each change that takes more than one statement (add, void, key change, kind
// change) runs whole in one turn of the queue, as one transaction: it happens entirely or
// not at all, and no other statement runs in between.
//
// Table rules:
//   - personID (the family member's CYBH) selects a member's readings; the store keeps the
//     readings of every member of every account.
//   - keyID is the server id, "0" for a reading not yet uploaded. An id other than "0"
//     stands on at most one row: adding a reading with such an id replaces that row.
//     Every reading with "0" is always added as a new row.
//   - iseffective "Y" marks valid readings; voided ("N") readings stay in the table and
//     are left out of the newest, last-nine, valid-month and not-uploaded queries.
//   - Newest first is checkTime in descending text order (the fixed-width server time).
//   - A change time (createTime) is written to the rows with the reading's server id,
//     or, for a reading not yet uploaded, to its own row (by _id) only.
//   - A reading not yet uploaded whose upload has begun but has not ended known (no ids,
//     no refusal; also one cut short by the end of the process) is marked as sent, in a
//     table of its own beside the readings (its row id only), until its server id is
//     written or the mark is cleared. Such a reading may already be on the server.
// A row comes back as a new record with _id as mainKey; a NULL column reads "(null)".
//
// When the file cannot be opened or its table not created, the store is unusable: every
// operation does nothing and answers false, an empty reading or an empty list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SqliteDatabase.h"
#include "platform/core/RunLoop.h"

class SqliteDataReader;

template <class Columns>
class ReadingStore {
public:
    using Model = typename Columns::Model;

    // Opens the file (creating it and its table when missing) and keeps the connection
    // for the store's life.
    explicit ReadingStore(const std::string& path);
    ~ReadingStore();
    ReadingStore(const ReadingStore&) = delete;
    ReadingStore& operator=(const ReadingStore&) = delete;

    bool isUsable() const { return usable_; }
    const std::string& path() const { return database_.filename(); }

    // Adds a reading as a new row, first removing the row that holds its server id when
    // that id is not "0". False when the insert failed (nothing changed then).
    bool addItemWithModel(const Model& model);
    // Adds a downloaded list in one transaction, each reading as addItemWithModel adds it:
    // all are stored or, when one fails, none.
    bool addItemsWithModels(const std::vector<Model>& models);

    // The last matching row in table order; a record with every field absent when none.
    Model selectItemWithkeyID(const std::optional<std::string>& keyID);
    // All of a member's readings, voided ones included, newest first.
    std::vector<Model> selectAllDataWithCYBH(const std::optional<std::string>& CYBH);
    // A member's readings of one month, newest first: from the first second of the month
    // up to and including the first second of the next.
    std::vector<Model> selectOneMonthDataWithCYBH(const std::optional<std::string>& CYBH, int year, int month);
    std::vector<Model> selectOneMonthEffectiveDataWithCYBH(const std::optional<std::string>& CYBH, int year,
                                                           int month);
    // The newest valid reading; a record whose mainKey is absent when there is none.
    Model selectLastItemWithCYBH(const std::optional<std::string>& CYBH);
    // At most nine valid readings, newest first.
    std::vector<Model> selectLastNineItemsWithCYBH(const std::optional<std::string>& CYBH);
    // The valid readings not yet uploaded, in table order.
    std::vector<Model> selectAllUnloadDataCYBH(const std::optional<std::string>& CYBH);
    // At most one reading of the member (valid or void) whose equipmentID is not "0".
    std::vector<Model> selectEquipmentUploadDadat(const std::optional<std::string>& CYBH);

    // Voids the reading ("N"): by server id, which also reaches a row that replaced the
    // one read; a reading not yet uploaded only on its own row. Then writes its createTime.
    bool singleItemUneffective(const Model& model);
    // Writes the reading's keyID to its row (by mainKey), then its createTime; clears the
    // row's sent mark.
    bool changeItemKeyID(const Model& model);

    // Marks the readings not yet uploaded among these (by mainKey) as sent, or clears the
    // marks of these readings; one change each, written before the call returns.
    bool markSent(const std::vector<Model>& models);
    bool clearSent(const std::vector<Model>& models);
    // The member's valid readings not yet uploaded that are marked as sent, in table order.
    std::vector<Model> selectSentUnloadDataCYBH(const std::optional<std::string>& CYBH);
    // Writes only the reading's createTime.
    bool changeItemCreateTime(const Model& model);
    bool deleteOneItemWithModel(const Model& model);
    bool deleteAllData();

protected:
    // One or more statements as one transaction on the queue: false (and rolled back)
    // when a statement fails.
    bool change(const std::function<bool()>& statements);
    // A statement with bound values on the open connection (queue side).
    bool run(const std::string& sql, const pf::Array& values);
    // The createTime statement (queue side).
    bool stampCreateTime(const Model& model);
    static pf::Value rowId(const Model& model);

private:
    std::vector<Model> query(const std::string& where, const pf::Array& values);
    std::vector<Model> readRows(const std::string& where, const pf::Array& values);
    bool insert(const Model& model);
    static std::string sentTable() { return std::string(Columns::kTable) + "_sent"; }
    Model readRow(const SqliteDataReader& reader) const;

    pf::SerialQueue queue_;
    SqliteDatabase database_;
    bool usable_ = false;
};

// Value columns and statements of one kind, given to ReadingStore.
struct BloodSugarColumns;
struct BloodPressureColumns;
