#pragma once
// The entry store: the four entry lists of the encyclopedias in the SQLite file
// "Documents/baike_database.db", one table per store class (ZZBK_TABLE, YPBK_TABLE,
// JBBK_TABLE, JBBKFL_TABLE, JYBK_TABLE). The five classes share one connection behind one
// serial queue, so their statements never overlap; each class creates its table when its
// shared instance is made (and again when a fresh home replaced the file). Rows are plain inserts: a record whose number is already stored is refused
// and the stored row stays. Reads come back in the database's order (the screens sort).
// Absent fields are stored as NULL and read back absent.
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"

class SqliteDatabaseQueue;

// What a table holds: its name and its columns, the first the key.
template <class Record>
struct BaiKeTableTraits;

// The statements of one table on the shared queue.
template <class Record>
class BaiKeTable {
public:
    using List = std::vector<Record>;

    // Whether the table exists (made now when it is not yet in this file).
    bool isReady();
    List readAll();
    List readWhere(const std::string& column, const std::string& value);
    bool insert(const Record& record);
    // Row by row, each on its own turn; a refused row does not stop the rest. Always true.
    bool insertRows(const List& list);
    // In one transaction: a refused row is passed over; true when the transaction committed.
    bool insertInTransaction(const List& list);
    // Row by row, a stored number's row replaced by the record; true when every row was written.
    bool replaceRows(const List& list);
    bool remove(const Record& record);
};

class ZZBKDataBase {
public:
    static ZZBKDataBase& sharedInstance();
    std::vector<ZZBKItemModel> getZZBKList() { return table_.readAll(); }
    bool insertZZBKItem(const ZZBKItemModel& item) { return table_.insert(item); }
    bool insertZZBKListWithArray(const std::vector<ZZBKItemModel>& list) { return table_.insertRows(list); }
    bool replaceZZBKListWithArray(const std::vector<ZZBKItemModel>& list) { return table_.replaceRows(list); }
    bool useTransactionInsertZZBKListWithArray(const std::vector<ZZBKItemModel>& list) {
        return table_.insertInTransaction(list);
    }
    bool deleteItemWithModel(const ZZBKItemModel& item) { return table_.remove(item); }
    void deleteZZBKListWithArray(const std::vector<ZZBKItemModel>& list) {
        for (const auto& item : list) table_.remove(item);
    }

private:
    BaiKeTable<ZZBKItemModel> table_;
};

class YPBKDataBase {
public:
    static YPBKDataBase& sharedInstance();
    std::vector<YPBKItemModel> getYPBKList() { return table_.readAll(); }
    bool insertYPBKItem(const YPBKItemModel& item) { return table_.insert(item); }
    bool insertYPBKListWithArray(const std::vector<YPBKItemModel>& list) { return table_.insertRows(list); }
    bool replaceYPBKListWithArray(const std::vector<YPBKItemModel>& list) { return table_.replaceRows(list); }
    bool useTransactionInsertYPBKListWithArray(const std::vector<YPBKItemModel>& list) {
        return table_.insertInTransaction(list);
    }
    bool deleteItemWithModel(const YPBKItemModel& item) { return table_.remove(item); }
    void deleteYPBKListWithArray(const std::vector<YPBKItemModel>& list) {
        for (const auto& item : list) table_.remove(item);
    }

private:
    BaiKeTable<YPBKItemModel> table_;
};

class JBBKDataBase {
public:
    static JBBKDataBase& sharedInstance();
    std::vector<JBBKItemModel> getJBBKList() { return table_.readAll(); }
    std::vector<JBBKItemModel> getJBBKListWithJBFLBH(const std::string& JBFLBH) {
        return table_.readWhere("JBFLBH", JBFLBH);
    }
    bool insertJBBKItem(const JBBKItemModel& item) { return table_.insert(item); }
    bool insertJBBKListWithArray(const std::vector<JBBKItemModel>& list) { return table_.insertRows(list); }
    bool replaceJBBKListWithArray(const std::vector<JBBKItemModel>& list) { return table_.replaceRows(list); }
    bool useTransactionInsertJBBKListWithArray(const std::vector<JBBKItemModel>& list) {
        return table_.insertInTransaction(list);
    }
    bool deleteItemWithModel(const JBBKItemModel& item) { return table_.remove(item); }
    void deleteJBBKListWithArray(const std::vector<JBBKItemModel>& list) {
        for (const auto& item : list) table_.remove(item);
    }

private:
    BaiKeTable<JBBKItemModel> table_;
};

class JBBKFLDataBase {
public:
    static JBBKFLDataBase& sharedInstance();
    std::vector<JBBKFLItemModel> getJBBKFLList() { return table_.readAll(); }
    bool insertJBBKFLItem(const JBBKFLItemModel& item) { return table_.insert(item); }
    bool insertJBBKFLListWithArray(const std::vector<JBBKFLItemModel>& list) { return table_.insertRows(list); }
    bool replaceJBBKFLListWithArray(const std::vector<JBBKFLItemModel>& list) { return table_.replaceRows(list); }

private:
    BaiKeTable<JBBKFLItemModel> table_;
};

class JYBKDataBase {
public:
    static JYBKDataBase& sharedInstance();
    std::vector<JYBKItemModel> getJYBKList() { return table_.readAll(); }
    std::vector<JYBKItemModel> getJYBKListWithJYJBFLBH(const std::string& JYJBFLBH) {
        return table_.readWhere("JYJBFLBH", JYJBFLBH);
    }
    bool insertJYBKItem(const JYBKItemModel& item) { return table_.insert(item); }
    bool insertJYBKListWithArray(const std::vector<JYBKItemModel>& list) { return table_.insertRows(list); }
    bool replaceJYBKListWithArray(const std::vector<JYBKItemModel>& list) { return table_.replaceRows(list); }
    bool useTransactionInsertJYBKListWithArray(const std::vector<JYBKItemModel>& list) {
        return table_.insertInTransaction(list);
    }

private:
    BaiKeTable<JYBKItemModel> table_;
};

// The one queue of the five stores, opened on first use; resetForTesting forgets it and
// the shared instances (a test's fresh home gets fresh stores).
class BaiKeDataBaseQueue {
public:
    static SqliteDatabaseQueue* shared();
    static void resetForTesting();
};
