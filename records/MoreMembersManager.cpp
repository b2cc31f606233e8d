/*
 * Builds lists about an account's members from the member store, the report stores and the counts
 * kept in the user defaults. The lists follow PersonManager's order, by relation number, and treat
 * position 0 as the account holder. The report counts take their member numbers from
 * allMembersCYBHArray(), so asking for counts can also delete surplus holder records.
 */
#include "records/MoreMembersManager.h"

#include <optional>

#include "records/PersonManager.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/UserDefaults.h"
#include "records/HReportSql3.h"
#include "records/PhysicalReportManager.h"

namespace {

// The texts "(null)" and "<null>" count as blank too, as they can stand where a value was absent.
bool isBlank(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "(null)" || *text == "<null>";
}

std::optional<std::string> localAccount() { return SignedInAccount::memberNumber(); }

}  // namespace

MoreMembersManager& MoreMembersManager::sharedManager() {
    static MoreMembersManager shared;  // no state of its own
    return shared;
}

std::vector<std::string> MoreMembersManager::allMembersNameArray() {
    std::optional<std::string> account = SignedInMember::stored().memberNumber;
    if (isBlank(account)) account = localAccount();
    std::vector<std::string> names;
    for (const auto& member : PersonManager::sharedManager().allPersonWithPersonHYBH(account))
        names.push_back(member->name().value_or(""));
    if (!names.empty()) names.front() = "自己";
    return names;
}

std::vector<std::string> MoreMembersManager::allMembersCYBHArray() {
    auto& store = PersonManager::sharedManager();
    const auto account = localAccount();
    auto members = store.allPersonWithPersonHYBH(account);
    std::vector<std::size_t> holders;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i]->name() == std::optional<std::string>("自己")) holders.push_back(i);
    if (holders.size() >= 2) {
        // The first holder is the fallback when all carry "0". With the numbers "0", "31", "0" the
        // loop settles on "31" and the other two records are deleted.
        std::size_t keep = holders.front();
        for (std::size_t i : holders)
            if (members[i]->personId() != std::optional<std::string>("0")) {
                keep = i;
                break;
            }
        std::vector<std::shared_ptr<PersonInfo>> kept;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const bool surplus = i != keep && std::find(holders.begin(), holders.end(), i) != holders.end();
            if (surplus) store.deletePersonWithPersonId(members[i]->personId(), account);
            else kept.push_back(members[i]);
        }
        members = std::move(kept);
    }
    std::vector<std::string> numbers;
    for (const auto& member : members) numbers.push_back(member->personId().value_or(""));
    return numbers;
}

std::vector<std::string> MoreMembersManager::allMembersReportNumbersArray() {
    const auto account = localAccount();
    // Counts the rows that have a report number and are none of the three kinds named below; the
    // sum goes to the first member only.
    int hospitalRows = 0;
    for (const HRInfo& row : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(account)) {
        const std::string kind = row.YLZD4().value_or("");
        if (kind == "体检报告" || kind == "化验单" || kind == "图片报告" || isBlank(row.BGBH())) continue;
        ++hospitalRows;
    }
    const std::vector<std::string> numbers = allMembersCYBHArray();
    pf::Array counts = pf::UserDefaults::standard().arrayForKey("Return_Report_Number").value_or(pf::Array{});
    // Puts the holder's fresh count in front, where the search below meets it before the older "0"
    // entry. The break is essential: the insert moves the matched entry to i + 1, so the loop
    // would find it again without end.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i].text("CYBH") != std::optional<std::string>("0")) continue;
        pf::Dict holder;
        holder.set("BGSL", pf::Value(std::to_string(hospitalRows)));
        holder.set("CYBH", pf::Value("0"));
        counts.insert(counts.begin(), pf::Value(std::move(holder)));
        break;
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string server = "0";
        // The kept counts are used only when there are at least as many of them as members;
        // otherwise each server count stays "0".
        if (counts.size() >= numbers.size()) {
            for (const auto& entry : counts)
                if (entry.text("CYBH") == std::optional<std::string>(numbers[i])) {
                    server = entry.text("BGSL").value_or("0");
                    break;
                }
        }
        const int local = static_cast<int>(
            PhysicalReportManager::sharedManager().getPhysicalReportWithPersonId(numbers[i], account).size());
        // The first member gets both sums; for the others a local count of 1 or more wins over the
        // server's. With 4 counted rows, no local reports for the first member and a server count
        // of "5" for the second, the result is "4", "5"; two local reports for the second make it
        // "4", "2".
        if (i == 0) out.push_back(std::to_string(hospitalRows + local));
        else out.push_back(local < 1 ? server : std::to_string(local));
    }
    return out;
}
