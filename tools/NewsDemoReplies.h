#pragma once
// What the demo operator service answers for the news tab: the categories (健康 and 养生
// for everyone, 饮食 subscribed, 运动 and 慢病 offered, and an 其它 that is never shown),
// each category's 45 articles in pages of twenty (the first two of every category are
// picture articles, all published "2016-05-03 08:30:00"), and the articles' pictures: a
// tinted card with the category's name, drawn when asked for. An article's page: its own
// short text 640 points wide, three related articles and its praises (one article of 慢病
// has been removed); praises, favourites, subscriptions and read marks are kept in the home's demo state.
// The pushed messages: 25 report messages, 10 a page (the first the report home's; report
// ones carry a read-mark address on the demo host, every sixth is a notice with a page),
// and 12 health tips, each with its page.
#include <optional>

#include "platform/core/Value.h"
#include "tests/support/LoopbackServer.h"

namespace news_demo {

// The answer to a news, subscription, favourite, praise or message request, a read mark,
// a message's page or a news picture; nothing otherwise.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

// The demo account's favourite articles now: twelve from before this run (less those taken
// out in it), then those added in it.
pf::Array favouriteArticles(const pf::test::RecordedRequest& request);

// The subscriptions, favourites, praises and read marks this home keeps, as the demo starts.
void restoreChoices();

}  // namespace news_demo
