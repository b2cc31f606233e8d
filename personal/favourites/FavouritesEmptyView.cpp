/*
 * Passes frame and text straight on, so this look follows the paged lists' own.
 */
#include "personal/favourites/FavouritesEmptyView.h"

#include "platform/ui/View.h"
#include "screens/PagedList.h"

namespace favourites {

std::shared_ptr<pf::View> emptyStateView(pf::Rect frame, const std::string& text) { return paged_list::emptyLook(frame, text); }

}  // namespace favourites
