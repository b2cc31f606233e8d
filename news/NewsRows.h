#pragma once
// What the news rows share: their looks (screens/NewsRowLooks.h) and opening the article
// page from a row.
#include <memory>

#include "records/NewsRecord.h"
#include "screens/NewsRowLooks.h"

namespace news_rows {

// Pushes the article page for `record` on the stack of the screen that shows `row`, with
// `delegate` told of a changed record.
void openArticle(pf::View& row, const NewsRecord& record, std::weak_ptr<collectionNewsDelegate> delegate);

}  // namespace news_rows
