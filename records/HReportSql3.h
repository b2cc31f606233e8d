#pragma once
// The report store: the one SQLite file ("HRSql3.sqlite3" in Documents) holding the heads of
// every report of every account that signed in on the phone, one row per (hospital, report
// number, account). Every value is kept scrambled (CustomBase64) and goes into SQL only as
// a bound value; a missing value is written as the scrambled "(null)" and reads back as "".
//
// The store keeps one connection open while it lives; each operation is its own transaction
// unless it runs inside performInTransaction, which makes one transaction of all the
// operations of its body (the report-list synchronisation writes a whole reply that way).
// Used on the main thread only.
//
// Commits go through a write-ahead log synced at every commit and kept between starts (one
// disk sync per commit; a large write also folds the log into the file in its commit, a sync
// of each).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/SqliteDatabase.h"
#include "platform/core/Value.h"
#include "records/HRInfo.h"

class PersonPhysicalReportInfo;

class HReportSql3 {
public:
    using Text = std::optional<std::string>;

    static std::string hReportSql3filename();
    // Makes the file and its table when no file exists; an existing file is left as it is.
    static void createHReportSql3DatabaseIfNotExists();
    // The shared store (the file and table are made on first use when missing).
    static HReportSql3& hReportSaveSql3();
    static void resetForTesting();

    // 0 on success, else SQLite's code (a row whose key exists is refused and kept).
    int addHRInfo(const HRInfo& row, SqliteError* error = nullptr);
    // Rewrites every field but the cached detail of the row with the row's key.
    int updateHRInfo(const HRInfo& row, SqliteError* error = nullptr);
    // Stores (or, with nothing, clears) the cached detail of one row.
    int OnlyUpdateHRBGXQWith(const Text& BGXQ, const Text& YYBH, const Text& BGBH, const Text& HYBH);
    // The cached detail / change marker of a row ("" when empty or written missing);
    // nothing when there is no such row.
    std::optional<std::string> onlySelectBGXQByYYBH(const Text& YYBH, const Text& BGBH, const Text& HYBH);
    std::optional<std::string> onlySelectSCSJByYYBH(const Text& YYBH, const Text& BGBH, const Text& HYBH);

    // Rows, newest exam date first, without the cached detail.
    std::vector<HRInfo> selectAllHReportSql3WithHYBH(const Text& HYBH);
    // The same rows handed to visit one by one as they are read, so that no list of them is held.
    void eachRowWithHYBH(const Text& HYBH, const std::function<void(HRInfo&&)>& visit);
    // How many rows the account has.
    int reportCountWithHYBH(const Text& HYBH);
    std::vector<HRInfo> healthReportDetailWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH);
    std::vector<HRInfo> imageReportDetailWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH,
                                                  const Text& CXMM);
    int selectHealthReportWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH);
    // Whether the account has any row, without reading them.
    bool hasReportsWithHYBH(const Text& HYBH);
    int selectImageReportCountWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH,
                                       const Text& CXMM);
    // Hospital numbers of the account's rows stored with neither kind nor member.
    std::vector<std::string> selectOnlyHospitalNumberWithHYBH(const Text& HYBH);

    // Runs one deletion statement with its values bound.
    void deleteLocalOverdueHReportUseSqlWithSqlString(const std::string& sql, const pf::Array& values);
    // What a server list names: how many records it holds and the report numbers they give
    // under one key, in any order and repeats allowed (records without it add none).
    struct ListedReports {
        std::size_t count = 0;
        std::vector<std::string> numbers;
    };
    // Deletes the account's hospital exam rows the server list no longer names (by BGBH), when
    // the list is shorter than the local exam rows; reports held by an outside service stay.
    void deleteSqliteReportWithCYBH(const Text& CYBH, const Text& HYBH, const pf::Array& serverReports);
    void deleteSqliteReportWithCYBH(const Text& HYBH, const ListedReports& server);
    // The same for the member's typed-in and photographed reports (by their TJPH), in the
    // typed-in report store and their rows in this table.
    void deleteTheTrashyReportWithCYBH(const Text& CYBH, const Text& HYBH, const pf::Array& serverReports);
    void deleteTheTrashyReportWithCYBH(const Text& CYBH, const Text& HYBH, const ListedReports& server);
    // The same with the member's stored heads already at hand.
    void deleteTheTrashyReportWithCYBH(const Text& HYBH, const pf::Array& serverReports,
                                       const std::vector<std::shared_ptr<PersonPhysicalReportInfo>>& local);
    void deleteTheTrashyReportWithCYBH(const Text& HYBH, const ListedReports& server,
                                       const std::vector<std::shared_ptr<PersonPhysicalReportInfo>>& local);

    // Stores rows by the insert-or-update rule: a new key is inserted; an existing row takes
    // every field but the cached detail, which is cleared when the change marker differs
    // (an empty marker and a missing one count as equal). Rows without a report number are
    // skipped. 0 or the first failing SQLite code.
    int upsertHRInfos(const std::vector<HRInfo>& rows);
    // The same for rows of views (the synchronisation writes a reply's texts where they are).
    // A write given in slices names the rows of all its slices (`totalRows`), so that every
    // slice goes in statements of the size that suits the whole write; a write made as a
    // reply is read, whose total is not known yet, names the rows known so far.
    int upsertRows(std::span<const HRInfo::Views> rows, std::size_t totalRows = 0);
    // Deletes the rows of one report number under one account only.
    int deleteReportWithBGBH(const Text& BGBH, const Text& HYBH);

    // Runs the body on one open connection inside one transaction; commits when the body
    // answers true, else rolls back. False when the file cannot be opened, the body fails or
    // the commit fails. Nested calls join the outer transaction.
    bool performInTransaction(const std::function<bool()>& body);

private:
    HReportSql3();
    // Opens the connection when it is not open; false when the file cannot be opened.
    bool connect();
    int run(const std::string& sql, const pf::Array& values, SqliteError* error = nullptr);
    std::vector<HRInfo> selectRows(const std::string& where, const pf::Array& values);
    void eachRow(const std::string& where, const pf::Array& values, const std::function<void(HRInfo&&)>& visit);
    std::optional<std::string> selectFirstText(const std::string& sql, const pf::Array& values);
    int selectCount(const std::string& sql, const pf::Array& values);

    SqliteDatabase db_;
    int transactionDepth_ = 0;
};
