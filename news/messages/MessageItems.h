#pragma once
// The pushed-message item as the message lists read it: made from one element of a
// message list reply, its read flag read as a number, and the read mark of a report
// message.
#include <cstdint>

#include "news/messages/QRBHistoryObject.h"
#include "platform/core/Value.h"

namespace message_items {

// The item of one "List" element ("n_title", "n_content", "time", "n_extras_YS",
// "n_extras_WZ" and, when asked, "readed"); numbers come over as their decimal text.
QRBHistoryObject itemOf(const pf::Value& element, bool withReadFlag = true);

// The integer value of the read flag (0 when there is none).
std::int64_t readFlag(const QRBHistoryObject& item);

// Requests the read-mark address of a report message, signed for the signed-in member,
// and waits for the answer. The item turns read ("1") only when the mark was taken
// (status "3"); an address off the operator hosts is not requested and leaves it unread.
// Answers whether the item turned read.
bool sendReadMark(QRBHistoryObject& item);

}  // namespace message_items
