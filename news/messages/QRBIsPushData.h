#pragma once
// A count kept as text for each kind of pushed message, in its own file "ispush.db" in the
// Documents folder (table isPushTable: ispushId, ispushType, ispushCount). Rows are only
// added, so one kind may have several. Looking up, deleting and updating by kind are there
// for a caller to come and give back "" for now. Every statement runs on the store's serial
// queue while the caller waits, so calls from several threads come one after another.
#include <memory>
#include <string>

#include "foundation/SqliteDatabaseQueue.h"

class QRBIsPushData {
public:
    static constexpr const char* kCreateTable =
        "CREATE TABLE IF NOT EXISTS isPushTable(ispushId INTEGER PRIMARY KEY AUTOINCREMENT, ispushType TEXT, "
        "ispushCount TEXT);";

    // The one store, made on first use (once, whichever threads ask first).
    static QRBIsPushData& shareDataBase();
    static void resetForTesting();

    // "插入成功" when the row went in, "插入失败" otherwise.
    std::string addIspushType(const std::string& type, const std::string& count);
    // Steps through the kind's rows and gives back "".
    std::string selectIspushType(const std::string& type);
    std::string deleteIspushType(const std::string& type);
    std::string updataIspushType(const std::string& type);

    SqliteDatabaseQueue& queue() { return queue_; }

private:
    explicit QRBIsPushData(std::string path);
    SqliteDatabaseQueue queue_;
};
