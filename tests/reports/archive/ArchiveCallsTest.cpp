/*
 * Feeds made-up replies of a blocking web call to readBlockingDeletion and checks which of three
 * outcomes it reads: deleted, refused or a network failure. Two small builders nest the replies
 * the way the reader expects, with the service's status outside and the code and message inside
 * "Result". Each table row is then judged through the result's truth value, its transport error
 * and, for a refusal, its failure text.
 */
#include "reports/archive/ArchiveCalls.h"

#include <gtest/gtest.h>

namespace {

pf::Value blockingReply(std::initializer_list<std::pair<const char*, pf::Value>> members) {
    pf::Dict reply;
    for (const auto& [name, value] : members) reply.set(name, value);
    return pf::Value(std::move(reply));
}

// Builds the inner status, where code 0 is success. The cast gives Value an exact std::int64_t,
// which on some platforms is a different type from long long.
pf::Value statusOf(long long code, const char* message) {
    return blockingReply({{"ReturnSuccess", pf::Value(static_cast<std::int64_t>(code))}, {"ReturnMsg", pf::Value(message)}});
}

// A blocking deletion counts only on a reply that came and said success; the words told are
// a refusal's own, else the deletion's failure text; nothing judged is the network's fault.
TEST(ArchiveCallsTest, ABlockingDeletionIsDoneOnlyOnAnExplicitSuccessThatCame) {
    enum Told { Deleted, Refused, Network };
    const struct {
        const char* name;
        pf::Array result;
        Told told;
        // Compared only for Refused rows; the other rows leave it empty.
        const char* words;
    } cases[] = {
        {"success deep in the reply",
         {blockingReply({{"Web_Service_Status", pf::Value("4")}, {"Result", statusOf(0, "删除成功")}})}, Deleted, ""},
        {"a reply that came saying no, its words not told",
         {blockingReply({{"Web_Service_Status", pf::Value("4")}, {"Result", statusOf(-1, "别的原因")}})}, Refused,
         "删除失败"},
        {"a reply that came without a status", {blockingReply({{"Web_Service_Status", pf::Value("4")}})}, Refused,
         "删除失败"},
        {"a refusal with its words",
         {blockingReply({{"Web_Service_Status", pf::Value("3")}, {"Result", statusOf(-1, "报告不存在")}})}, Refused,
         "报告不存在"},
        {"a refusal without words", {blockingReply({{"Web_Service_Status", pf::Value("3")}})}, Refused, "删除失败"},
        {"no reply", {blockingReply({{"Web_Service_Status", pf::Value("1")}})}, Network, ""},
        {"nothing collected", {blockingReply({{"Web_Service_Status", pf::Value("2")}})}, Network, ""},
        {"an unknown status", {blockingReply({{"Web_Service_Status", pf::Value("9")}})}, Network, ""},
        {"no result at all", {}, Network, ""},
    };
    for (const auto& c : cases) {
        const auto result = archive_calls::readBlockingDeletion(c.result);
        // The two flags together tell the three outcomes apart: a deletion is true without a
        // transport error, a network failure is false with one, and a refusal is false without
        // one.
        EXPECT_EQ(bool(result), c.told == Deleted) << c.name;
        EXPECT_EQ(bool(result.transportError()), c.told == Network) << c.name;
        if (c.told == Refused) {
            // The argument is the fallback text. With status "3" the reply's own "报告不存在" wins over
            // it, while status "4" with code -1 gives the fallback even though the reply carries
            // "别的原因".
            EXPECT_EQ(result.failureText("删除失败"), c.words) << c.name;
        }
    }
}

}  // namespace
