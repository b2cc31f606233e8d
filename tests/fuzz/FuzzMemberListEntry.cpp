/*
 * Feeds the input as a member-list reply through the service's reader and the record's, then
 * checks that only a success carries members, none of them null.
 */
#include "tests/fuzz/FuzzEntries.h"

#include "records/MemberListReply.h"
#include "services/TxtReportNetService.h"

namespace fuzz {

void memberList(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    const MemberListReply reply = MemberListReply::read(TxtReportNetService::readMemberList(bytes));
    if (reply.kind != MemberListReply::Kind::Success) check(reply.members.empty());
    for (const auto& member : reply.members) check(member != nullptr);
}

}  // namespace fuzz
