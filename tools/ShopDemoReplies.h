#pragma once
// The demo shop: the shop site's home page (v2/showcase/homepage), our own HTML page of the
// operator's shop with 体检套餐, 电子血压计 and 血糖仪 and their prices, each a link to its
// goods page (v2/showcase/goods?alias=...).
#include <optional>

#include "tests/support/LoopbackServer.h"

namespace shop_demo {

// The answer to a shop page; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);

}  // namespace shop_demo
