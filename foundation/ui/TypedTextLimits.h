#pragma once
// The most a member can type into each kind of field, in characters a person sees (each
// with its bound in UTF-16 units, pf::TextLimit). A screen sets the one fitting what its
// field holds (`field->setTextLimit(typed_limits::kPlanTitle)`); typing or pasting past it
// stops there. Where a screen checks a length of its own with its own message (a name of at
// most 16, a title of at most 90 units), the field's limit lies above it, so that message
// still shows.
#include "platform/core/TextLimit.h"

namespace typed_limits {

using pf::TextLimit;

// ---- account and numbers ----
// A mobile or telephone number: 11 digits, room for a "+86" or "0086" in front.
inline constexpr TextLimit kPhoneNumber = TextLimit::ofCharacters(20);
// A code sent by SMS.
inline constexpr TextLimit kSmsCode = TextLimit::ofCharacters(10);
// A password: above the 64 units the account screens refuse with their own message.
inline constexpr TextLimit kPassword = TextLimit::ofCharacters(100);
// A promotion code, a recharge card's number or password, a device's serial number.
inline constexpr TextLimit kCode = TextLimit::ofCharacters(32);
// An account name given by an examination centre.
inline constexpr TextLimit kAccountName = TextLimit::ofCharacters(32);

// ---- names ----
// A person's name or nickname (member, user, community name): twice the 16 a form allows.
inline constexpr TextLimit kPersonName = TextLimit::ofCharacters(32);
// A hospital, examination centre or other institution.
inline constexpr TextLimit kInstitution = TextLimit::ofCharacters(50);
// Words to search for.
inline constexpr TextLimit kSearch = TextLimit::ofCharacters(50);

// ---- plans ----
inline constexpr TextLimit kPlanTitle = TextLimit::ofCharacters(30);
inline constexpr TextLimit kPlanContent = TextLimit::ofCharacters(200);
// The tag of a plan's alarm clock.
inline constexpr TextLimit kClockTag = TextLimit::ofCharacters(20);

// ---- community ----
// A topic's title (the send refuses one over 90 UTF-16 units with its own message).
inline constexpr TextLimit kTopicTitle = TextLimit::ofCharacters(200);
// A topic's content or a reply to one.
inline constexpr TextLimit kPostText = TextLimit::ofCharacters(1000);
inline constexpr TextLimit kSignature = TextLimit::ofCharacters(50);

// ---- messages ----
// A chat message to a doctor or a member.
inline constexpr TextLimit kMessage = TextLimit::ofCharacters(500);
inline constexpr TextLimit kFeedback = TextLimit::ofCharacters(500);
// A question put to a doctor with pictures.
inline constexpr TextLimit kQuestion = TextLimit::ofCharacters(1000);
// A reason for recommending a doctor (the send refuses one over 100 units with its own
// message).
inline constexpr TextLimit kRecommendation = TextLimit::ofCharacters(200);

// ---- reports ----
// A value in a report's table or an item's name.
inline constexpr TextLimit kReportValue = TextLimit::ofCharacters(50);
// A report's result or conclusion text.
inline constexpr TextLimit kReportText = TextLimit::ofCharacters(2000);
// A line of additional information on a report.
inline constexpr TextLimit kReportNote = TextLimit::ofCharacters(200);

}  // namespace typed_limits
