#pragma once
// What the clinical find screens share: the signed-in account read at the tap, the member
// partner records are filed under, storing the rows a search found, the partner system's
// JSON replies, and toasts of the two lengths these screens use.
//
// Rows are stored in the reply callbacks whether or not the screen is still there; only
// what the member sees needs the screen.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "doors/ArchiveDoors.h"
#include "screens/SearchReportViewController.h"

namespace pf {
class View;
}
class BaseScreen;

namespace clinical_finding {

inline constexpr double kShortToast = 2, kLongToast = 3;
// After a successful search the screen leaves for the root this long after its toast.
inline constexpr double kBackToRootDelay = 2;
inline constexpr const char* kPartnerMark = "qin";
inline constexpr const char* kAdded = "添加成功";
inline constexpr const char* kDataError = "数据错误";

// "SQL__LOCAL_HYBH" and "APP_Mobile_Number" ("" when none).
std::string account();
std::string mobile();
// The first member of the account (the holder), or "0" when the account has none.
std::string holder();
// "RELATE_REPORT_IDENTIFY" := NO, as every search reply does.
void markReplied();

// The hospital, query account and password of a find-by-account screen, after the keyboard
// went: a missing one is asked for ("请选择医院", "请输入账号", "请输入密码", in that order)
// and false returned.
bool typedAccount(SearchReportViewController& screen, std::string& hospital, std::string& account,
                  std::string& password);

// Stores the rows found under the account, in one transaction; the rows stored.
std::vector<HRInfo> storeRows(std::vector<HRInfo> rows, const std::string& account);

// The row of a partner medical record or prescription (kind by `row`): the record with
// HYBH, YYBH := ZHID, the partner mark and the member, mapped; BGXQ the whole record as
// JSON when `keepRecord`. Stored (found again: updated, its BGXQ replaced when kept).
void storePartnerRow(const pf::Value& item, const std::string& ZHID, const std::string& account,
                     const std::string& member, HRInfo (*row)(const pf::Value&), bool keepRecord);

// What a search's reply makes the member see, worked out (and its rows stored) without the
// screen, then shown by it when it is still there: toasts in order, the busy indicator
// removed, the first lab sheet opened, the return to the root 2 s later.
struct Outcome {
    std::vector<std::pair<std::string, double>> toasts;
    bool hideBusy = false;
    bool backToRoot = false;
    struct Sheet {
        std::string YYBH, JYDH, CXMM;
    };
    std::optional<Sheet> openSheet;
    Outcome& say(std::string text, double seconds = kShortToast) {
        toasts.emplace_back(std::move(text), seconds);
        return *this;
    }
};
// Shows the outcome on the screen; the return to the root runs only while the screen lives.
void show(BaseScreen& screen, const Outcome& outcome);

}  // namespace clinical_finding
