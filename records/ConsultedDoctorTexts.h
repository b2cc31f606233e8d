#pragma once
// What a consulted doctor's record shows in the list and the older doctor detail: the
// title and education names for their codes, the years of practice, the praise count, and
// the member number sent for the reads of a visitor (the deployment's guest member).
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace consulted_doctor {

// ZCBH 0-4 → "", "医师", "主治医师", "副主任医师", "主任医师"; any other code → "".
std::string titleName(const pf::Value& record);
// "KSMC/title".
std::string departmentAndTitle(const pf::Value& record);
// WHCDBH 0-10 → "未知", "文盲/半文盲", ..., "博士后"; any other code → "".
std::string educationName(const pf::Value& record);
// "N年从业经验" of this year minus CJGZNF; "" when CJGZNF is missing or not a number.
std::string yearsOfPractice(const pf::Value& record);
// "N次" of PJCS; "" when it is missing.
std::string praiseCount(const pf::Value& record);

// The number when it names a member; nothing when it is missing, empty, "(null)" or "<null>".
std::optional<std::string> memberNumber(const std::optional<std::string>& number);
// The configured guest member number.
std::string guestMember();
// memberNumber(number), or the guest member number.
std::string memberOrGuest(const std::optional<std::string>& number);

}  // namespace consulted_doctor
