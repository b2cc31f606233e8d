#pragma once
// What the demo operator service answers for the gene encyclopedia of "BK_XXCX.asmx": the
// gene disease categories (8, one without diseases), about 60 gene diseases (one in no
// category), the 20 popular-science articles, a gene disease's record (检测说明, three to
// five relation cards and 健康建议; one record without relation cards) and an article's
// parts; written in plain words from general health knowledge.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace gene_search_demo {

// The answer to GetJYBKList, GetJYJBXXModel or GetJYKPMXList; nothing otherwise.
// `isCollected(type, number)` tells whether the run's account has collected an entry.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request,
                                               bool (*isCollected)(const std::string& type, const std::string& number));

// The name of a gene disease (collect type "0") or an article (type "5"); nothing for others.
std::optional<std::string> nameOf(const std::string& type, const std::string& number);

}  // namespace gene_search_demo
