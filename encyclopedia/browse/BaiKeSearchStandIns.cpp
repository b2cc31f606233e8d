/*
 * Shows the keyword as the title above a notice, requesting nothing.
 */
#include "encyclopedia/browse/BaiKeSearchStandIns.h"

#include "screens/StandInPage.h"

void BaiKeSearchStandIn::buildViews() {
    setBarTitle(gjz_);
    StandInPage::addNotice(*contentView(), 40);
}
