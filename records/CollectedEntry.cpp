/*
 * Converts the encyclopedia text through pf::Value, answering -1 without converting when it is
 * absent.
 */
#include "records/CollectedEntry.h"

#include "platform/core/Value.h"

std::int64_t CollectedEntry::kind() const { return BKXXLB ? pf::Value(*BKXXLB).intValue() : -1; }
