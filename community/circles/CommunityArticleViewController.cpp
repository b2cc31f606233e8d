#include "community/circles/CommunityArticleViewController.h"

#include "screens/StandInPage.h"

void CommunityArticleViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
