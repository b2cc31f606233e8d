#include "community/members/CentreStandIns.h"

#include "screens/StandInPage.h"

void QDAllTopicsOrReplyViewController::buildViews() {
    setBarTitle(allType == "1" ? "全部话题" : "全部回复");
    StandInPage::buildCustomBarPage(*this);
}
void QDFocusOrFansViewController::buildViews() {
    setBarTitle(isFocus ? "关注" : "粉丝");
    StandInPage::buildCustomBarPage(*this);
}
