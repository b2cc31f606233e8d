#pragma once
// The A–Z lists of the exam-item (kind 1) and abnormality (kind 2) encyclopedias kept on the
// phone: one SQLite file and table per kind in Documents ("ttbk.sqlite3" / ttbk,
// "jjbk.sqlite3" / jjbk), rows (ID, Name, JP, QP, Time). Every statement runs on the store's
// own serial queue with its values bound. A fetched list is written whole in one transaction
// into a file of its own that takes the store's name only once committed, so a failed write
// leaves no file and the next opening fetches again.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

class SqliteDatabaseQueue;

struct TTJJBKInfo {
    std::string Name, ID, JP, QP, Time;
    bool operator==(const TTJJBKInfo&) const = default;
    // From a reply entry (absent members as empty texts).
    static TTJJBKInfo fromEntry(const pf::Value& entry);
    pf::Value toEntry() const;
};

class HealthBKStore {
public:
    explicit HealthBKStore(int kind);
    ~HealthBKStore();
    int kind() const { return kind_; }
    const std::string& table() const { return table_; }
    std::string filename() const;
    bool exists() const;
    // The whole list in one transaction (see above), each ID once (its first entry); true
    // when it was committed.
    bool writeList(const std::vector<TTJJBKInfo>& list);
    // Every row, ordered by JP descending (rows of the same JP as stored); empty when the file
    // cannot be read.
    std::vector<TTJJBKInfo> selectAll();
    bool insert(const TTJJBKInfo& info);
    // Removes every row of the entry's ID.
    bool remove(const TTJJBKInfo& info);

private:
    SqliteDatabaseQueue& queue();
    int kind_;
    std::string table_, file_;
    std::unique_ptr<SqliteDatabaseQueue> queue_;
};

class TTBKSql3 {
public:
    static HealthBKStore& TTBKSql3SaveSql3();
};
class JJBKSql3 {
public:
    static HealthBKStore& JJBKSql3SaveSql3();
};
// The store of a kind (1 or 2).
HealthBKStore& healthBKStore(int kind);
