#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"

#include "screens/StandInPage.h"

void YDBKViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
