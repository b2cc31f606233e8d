#pragma once
// The A–Z index of the exam-item (kind 1) and abnormality (kind 2) encyclopedias: the full
// list fetched from the operator's API host and grouped by the first letter of its pinyin, or
// the list kept on the phone (HealthBKStore) brought up to date by change time.
//
// Fixed entries are always listed under "#": for kind 1 the IDs "3215", "118", "3142",
// "4026" and "3298", for kind 2 the IDs whose integer value is 7055 or 6977. An entry is
// listed once per key it belongs to: a fixed entry with a letter stands under "#" and under
// its letter, but is written to the phone once.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/exam_nutrition_sport/HealthBKStore.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

// A category of the list: its name and number, as the reply writes them ("Name", "ID").
struct ListCategoryMode {
    std::string name, CategoryID;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("Name", name), fill("ID", CategoryID);
    }
};

struct HealthBKIndex {
    // The names of each key: their places in dataArray, in order.
    std::map<std::string, std::vector<std::size_t>> names;
    std::vector<std::string> keys;
    // Every listed entry: of a fetched list the keys' names one after another in key order
    // (a fixed entry with a letter twice), of the kept list its rows as read.
    std::vector<TTJJBKInfo> dataArray;
    std::vector<std::size_t> countsArray;

    // How many names the key lists (0 for a key it does not hold).
    std::size_t count(const std::string& key) const;
    // The key's name at the row; null past its names.
    const TTJJBKInfo* entry(const std::string& key, std::size_t row) const;
    // The key's names, in order.
    std::vector<TTJJBKInfo> entries(const std::string& key) const;
};

namespace HealthBKData {

// The reply status: "1" no reply or not UTF-8 text; "2" the top-level JSON object has a
// member "error", or a body that is not JSON holds "error"; "3" otherwise (members merged,
// the text under "JSON_Return_Str").
pf::Dict handSleWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data);
// The blocking GET of the full list of a kind (page 1 of 10000, YYBH "85").
pf::Dict getFullList(int kind);
bool isFixedID(int kind, const std::string& ID);
// The grouping letter ("A"–"Z"), or "" when the QP starts with no letter.
std::string letterOf(const TTJJBKInfo& info);

// The index of a fetched reply: letters with entries in order, then "#"; the server total
// under `recordcount` (0 when missing).
HealthBKIndex groupFetched(int kind, const pf::Value& data, std::int64_t& recordcount);
// The index of stored rows: "#" and all 26 letters.
HealthBKIndex groupStored(int kind, std::vector<TTJJBKInfo> rows);

// A reply of the categories (or the copy of one kept on the phone) and of a category's
// entries, read: the records of its "data" list; a reply without the list (none, null, a
// refusal) is a refusal with the server's ReturnMsg where it gave one.
ServiceResult<std::vector<ListCategoryMode>> readCategories(const std::optional<pf::Value>& reply);
ServiceResult<std::vector<TTJJBKInfo>> readEntries(const std::optional<pf::Value>& reply);

// Fetches the full list; writes it to the phone when the server total is at least 1 and the
// index holds at least (total − 100) entries, each ID once, and stores as the refresh time the
// device time at which the fetch was sent. No reply is a transport error; a reply without its
// list of entries (an error, a refusal, null) a refusal with the server's error or ReturnMsg;
// neither writes anything.
ServiceResult<HealthBKIndex> fetchAndStore(int kind);

// Asks for the changes since the stored refresh time (or now, when none is stored); status 3
// stores the reply's "time" and applies the changes (a "Deleted" entry only removes its rows). The message to show on failure: the server's error or "网络不给力哦".
std::optional<std::string> applyChanges(int kind);

}  // namespace HealthBKData
