#include "encyclopedia/exam_nutrition_sport/HealthBKViewController.h"

#include "screens/StandInPage.h"

void HealthBKViewController::buildViews() {
    setBarTitle(baiKeType_ == 2 ? "体检异常项解读" : "体检项目解读");
    StandInPage::buildCustomBarPage(*this);
}
