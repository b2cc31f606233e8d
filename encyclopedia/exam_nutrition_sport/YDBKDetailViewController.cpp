#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"

#include "screens/StandInPage.h"

void YDBKDetailViewController::buildViews() {
    setBarTitle(title().value_or(""));
    StandInPage::addNotice(*contentView(), 40);
}
