/*
 * Reads doctors out of server replies and turns their coded fields into the texts a list row
 * shows. Records are filled by key, and the display methods work from those optional texts on each
 * call, storing nothing. Title code, education code and starting year share one strict digit
 * parser, so odd server text ends as an empty string and not as an exception. The functions at the
 * end choose between a member number and the configured guest.
 */
#include "records/ConsultedDoctor.h"

#include <algorithm>
#include <array>

#include "foundation/Configuration.h"
#include "foundation/KeyValueFiller.h"
#include "foundation/NSDate_Utils.h"
#include "platform/core/Date.h"

namespace {

const std::array<const char*, 5> kConsultedTitles = {"", "医师", "主治医师", "副主任医师", "主任医师"};
const std::array<const char*, 11> kConsultedEducations = {"未知", "文盲/半文盲", "小学", "初中", "高中", "中专",
                                                 "大专", "本科", "硕士", "博士", "博士后"};

// The whole number a text holds ("2", " 2", "02"); nothing for another text.
std::optional<long long> wholeNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string t = *text;
    t.erase(0, t.find_first_not_of(' '));
    // For a text of spaces only, the erase above has emptied it; find_last_not_of then gives npos,
    // npos + 1 wraps to 0, and erasing from 0 is harmless.
    t.erase(t.find_last_not_of(' ') + 1);
    // Nine digits at most keep stoll in range, and refusing a sign means the result is never
    // negative, which codeEntry relies on when it indexes.
    if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(t);
}

template <std::size_t N>
std::string codeEntry(const std::array<const char*, N>& table, const std::optional<std::string>& code) {
    // An absent code counts as "0", so a missing education reads "未知", while a present but
    // unreadable one gives "". With the five titles, "02" gives entry 2, "主治医师", and "5" is past
    // the end and gives "".
    const auto n = wholeNumber(code.value_or("0"));
    return n && *n < static_cast<long long>(N) ? table[static_cast<std::size_t>(*n)] : "";
}

}  // namespace

ConsultedDoctor ConsultedDoctor::read(const pf::Value& record) { return KeyValueFiller::fill<ConsultedDoctor>(record); }

std::vector<ConsultedDoctor> ConsultedDoctor::listOf(const pf::Value& reply) {
    const pf::Value* list = reply.get("DoctorList");
    const pf::Value* doctors = list ? list->get("YSJBXX") : nullptr;
    return doctors ? KeyValueFiller::fillList<ConsultedDoctor>(*doctors) : std::vector<ConsultedDoctor>{};
}

std::int64_t ConsultedDoctor::recordCountOf(const pf::Value& reply) {
    const pf::Value* count = reply.get("RecordCount");
    return count ? count->intValue() : 0;
}

std::string ConsultedDoctor::titleName() const { return codeEntry(kConsultedTitles, ZCBH); }

std::string ConsultedDoctor::departmentAndTitle() const { return KSMC.value_or("") + "/" + titleName(); }

std::string ConsultedDoctor::educationName() const { return codeEntry(kConsultedEducations, WHCDBH); }

std::string ConsultedDoctor::yearsOfPractice() const {
    const auto start = wholeNumber(CJGZNF);
    if (!start) return "";
    return std::to_string(NSDate_Utils::year(pf::Date::now()) - *start) + "年从业经验";
}

std::string ConsultedDoctor::praiseCount() const { return PJCS ? *PJCS + "次" : ""; }

// An absent XB compares unequal to the text, so it takes the second picture.
std::string ConsultedDoctor::placeholderName() const { return XB == "女" ? "women.jpg" : "touxiang_nan.jpg"; }

namespace consulted_doctor {

std::optional<std::string> memberNumber(const std::optional<std::string>& number) {
    if (!number || number->empty() || *number == "(null)" || *number == "<null>") return std::nullopt;
    return number;
}

std::string guestMember() { return Configuration::shared().string(ConfigKey::kConsultedGuestMember); }

std::string memberOrGuest(const std::optional<std::string>& number) {
    return memberNumber(number).value_or(guestMember());
}

}  // namespace consulted_doctor
