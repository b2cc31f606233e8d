#include "encyclopedia/exam_nutrition_sport/FoodViewController.h"

#include "screens/StandInPage.h"

void FoodViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
