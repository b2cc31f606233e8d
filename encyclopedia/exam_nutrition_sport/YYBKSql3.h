#pragma once
// The food-composition table of the nutrition encyclopedia: the read-only SQLite file
// "yybk.sqlite3" that comes with the application, table swyy512 of 1,506 foods in 21
// categories, 26 text columns (name, category, energy and 23 nutrients per 100 g; a value
// the source lacks is NULL and reads as an empty text). Each query opens the file, reads
// and closes it again; category and name are bound, so a name holding "'" is found.
// The file is made when the application is built, from the creation script that
// scripts/make-food-table.py writes out of resources/food/swyy512.tsv.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

struct YYBKInfo {
    std::string swmc, swfl, rl, dbz, zf, tshhw, ssqw, wssA, hlbs, shcdl, las, hhs, ys, wssC, wssE, dgc, Jia, Na, Gai, Mei,
        Tie, Meng, Xin, Tong, Lin, Xi;
    static constexpr std::size_t kColumns = 26;
    // The column's value by its name ("" for an unknown name).
    const std::string& column(const std::string& name) const;
    // The 26 values in column order joined by ",".
    std::string description() const;
};

class YYBKSql3 {
public:
    static constexpr const char* kTable = "swyy512";
    static const std::array<const char*, YYBKInfo::kColumns>& columnNames();

    // The file: the resource folder's, else the one drawn when the application was built.
    static std::string YYBKSql3filename();
    // The shared store on that file.
    static YYBKSql3& YYBKSql3SaveSql3();
    // Runs the creation script into a new file at `path` when none is there; false when the
    // script failed (no file is left then).
    static bool createYYBKSql3DatabaseIfNotExists(const std::string& path, const std::string& script);

    explicit YYBKSql3(std::string path);
    ~YYBKSql3();

    // Each category once, in the order of its first row.
    std::vector<std::string> onlySelectAllYYFL();
    // The names of a category's foods, in table order.
    std::vector<std::string> onlySelectModelsWithYYFLName(const std::string& category);
    // The names of all foods, in table order.
    std::vector<std::string> selectAllYYFLName();
    // The names of the category's first n foods run together.
    std::string onlySelectOneYYFLName(const std::string& category, int n);
    // The last row of that name, or nothing.
    std::optional<YYBKInfo> onlySelectModelsWithYYMCName(const std::string& name);

private:
    std::vector<std::vector<std::string>> query(const std::string& sql, const std::vector<std::string>& values,
                                                std::size_t columns);
    std::unique_ptr<SqliteDatabase> database_;
};
