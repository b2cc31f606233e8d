#pragma once
// What the demo operator service answers for the disease and medicine encyclopedias of
// "BK_XXCX.asmx": the disease list (about 400 diseases in 15 categories, each category
// with a picture; one category holds none and one disease stands in no category), the
// disease records, the medicine list (about 2,000 names), the medicine categories (西药 and
// 中成药 with their sub-categories, 保健品 without any), the products of a sub-category or a
// name in pages of 20 (解热镇痛药 holds 45) and the product records; the server searches
// (categories and entries whose names hold the keyword, pages of 20); and the drawn
// product and category pictures (a box carrying the name). The diseases, medicines and their
// records' texts are the reply catalogue's part "disease-medicine", the replies' shapes its
// "baike-" parts.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace disease_medicine_demo {

// The answer to one of the methods above or to one of the pictures; nothing otherwise.
// `isCollected(type, number)` tells whether the run's account has collected an entry.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request,
                                               bool (*isCollected)(const std::string& type, const std::string& number));

// The parameters of an encyclopedia request: its SearchString deciphered under the method's
// key name (an empty dictionary when it cannot be read).
pf::Value paramsOf(const pf::test::RecordedRequest& request, const std::string& method);

// The name of a disease (collect type "1") or a medicine product (type "2"); nothing for others.
std::optional<std::string> nameOf(const std::string& type, const std::string& number);

}  // namespace disease_medicine_demo
