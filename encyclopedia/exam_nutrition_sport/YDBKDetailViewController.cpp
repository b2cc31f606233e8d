#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"

#include "screens/StandInPage.h"

void YDBKDetailViewController::buildViews() {
    StandInPage::addNotice(*contentView(), 40);
}
