/*
 * Builds the placeholder pages: two screens pass themselves to StandInPage for a bar page, and a
 * white view stretches its notice across its width at each layout.
 */
#include "diet/DietStandIns.h"

#include "screens/StandInPage.h"

void FootSearchViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }

void RecipesSearchResultViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }

EfficacyView::EfficacyView() {
    setBackgroundColor(pf::Color::whiteColor());
    notice_ = StandInPage::addNotice(*this, 0);
}

void EfficacyView::layoutSubviews() {
    pf::View::layoutSubviews();
    pf::Rect f = notice_->frame();
    notice_->setFrame(pf::Rect(0, f.y(), bounds().width(), f.height()));
}
