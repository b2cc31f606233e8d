#pragma once
// What the demo operator service answers for the member's favourites: the favourite news
// (the demo account's twelve articles and those favoured in this run, ten to a page, with
// "Recordcount") and the followed doctors (MyDoDudozi: five doctors of 浙江省人民医院, free
// and paid consultations, with and without a package, less those unfollowed in this run).
#include <optional>

#include "tests/support/LoopbackServer.h"

namespace favourites_demo {

// The answer to the favourite-news list or MyDoDudozi; nothing otherwise.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

}  // namespace favourites_demo
