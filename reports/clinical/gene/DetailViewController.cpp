/*
 * Builds the disease screen as a table with one row per section and acts as that table's data
 * source and delegate. The table asks back by section number, so the switches in cellForRow and
 * heightForRow, the entries of kHeaders and the section tests in viewForHeader have to stay in
 * step. Answers are read from sickness_ and the two lists at the moment of asking; changing those
 * fields tells the table nothing, so a later change needs a reload. Each visible header button
 * carries a tag, from which detailBtnAction picks the page to push.
 */
#include "reports/clinical/gene/DetailViewController.h"

#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/gene/GeneDetailCells.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

const pf::Color kBand = pf::Color::rgb(220, 221, 222);
const pf::Color kHeaderText = pf::Color::rgb(57, 57, 57);
const pf::Color kHeaderButton = pf::Color::rgb(135, 99, 11);
// Indexed by section. Entry 0 is null because that header shows the disease's name, so
// viewForHeader must test for section 0 before it makes a std::string from an entry: a null
// pointer there is undefined behaviour.
constexpr const char* kHeaders[] = {nullptr, "您的遗传评估结果", "遗传因素贡献率", "基因型检测结果", "健康建议"};

std::shared_ptr<pf::View> band(pf::Rect frame) { return gene_theme::line(frame, kBand); }

}  // namespace

void DetailViewController::buildViews() {
    setBarTitle(shown(sickness_.SickName));
    view()->setBackgroundColor(gene_theme::kPageBackground);
    contentView()->setBackgroundColor(gene_theme::kPageBackground);
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setAllowsSelection(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableHeaderView(band(pf::Rect(0, 0, pf::Screen::main().size().width, 10)));
    contentView()->addSubview(tableView_);
}

// Makes a new cell for each request instead of dequeuing one, so nothing left over from another
// row has to be cleared. The section alone decides the cell, as each section has a single row.
std::shared_ptr<pf::TableViewCell> DetailViewController::cellForRow(pf::TableView&, const pf::IndexPath& path) {
    const Sickness& s = sickness_;
    switch (path.section) {
        case 0: {
            auto cell = std::make_shared<DetailSickNameCell>();
            cell->setIncidence(shown(s.Incidence));
            cell->setSusceptibility(shown(s.Susceptibility));
            cell->setRelativeCoefficient(shown(s.RelativeCoefficient));
            return cell;
        }
        case 1: {
            auto cell = std::make_shared<DetailEvaluateCell>();
            cell->setIncidence(shown(s.Incidence));
            cell->setSusceptibility(shown(s.Susceptibility));
            cell->setRelativeCoefficient(shown(s.RelativeCoefficient));
            return cell;
        }
        case 2: {
            auto cell = std::make_shared<DetailContributeCell>();
            cell->setContributionGrade(shown(s.ContributionGrade));
            return cell;
        }
        case 3: {
            auto cell = std::make_shared<DetailTestResultCell>();
            cell->setGeneTestResultsArray(geneTestResultsArray_);
            cell->setDetailSicknessTitle(shown(s.SickName));
            return cell;
        }
        default: return std::make_shared<DetailAdviceCell>(healthAdviceArray_);
    }
}

double DetailViewController::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    const double W = pf::Screen::main().size().width;
    switch (path.section) {
        case 0: return 90;
        case 1:
            // Measures the sentence templates with their marks, not the filled-in texts. W - 50 is
            // also the width DetailEvaluateCell gives its two labels, so a change there has to be
            // made here too.
            return gene_detail::textHeight(std::string("① ") + gene_detail::kFirstSentence, W - 50) + 10 +
                   gene_detail::textHeight(std::string("② ") + gene_detail::kSecondSentence, W - 50) + 10;
        case 2: return 54;
        case 3: return DetailTestResultCell::heightFor(geneTestResultsArray_.size());
        default: {
            // An empty list gives the same 40 as the sum below would: 10 above the texts and 30
            // under them. Two texts 36 and 18 high give 10 + 54 + 30 = 94. W - 30 must equal the
            // label width in DetailAdviceCell, or the texts would wrap differently from what is
            // measured.
            if (healthAdviceArray_.empty()) return 40;
            float sum = 0;
            for (const std::string& text : healthAdviceArray_) sum += float(gene_detail::textHeight(text, W - 30));
            return 10 + double(sum) + 30;
        }
    }
}

std::shared_ptr<pf::View> DetailViewController::viewForHeader(pf::TableView&, int section) {
    const double W = pf::Screen::main().size().width;
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, W, 50));
    header->setBackgroundColor(pf::Color::whiteColor());
    header->addSubview(band(pf::Rect(0, 0, W, 1)));
    auto label = std::make_shared<pf::Label>(pf::Rect(15, 0, W - 95, 49));
    label->setFont(pf::Font::boldSystemFont(17));
    label->setTextColor(kHeaderText);
    label->setText(section == 0 ? shown(sickness_.SickName) : std::string(kHeaders[section]));
    header->addSubview(label);
    auto button = pf::Button::buttonWithType(pf::ButtonType::System);
    button->setFrame(pf::Rect(W - 95, 7, 80, 36));
    button->setTitle(std::string("查看详情"), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::boldSystemFont(15));
    button->setTitleColor(kHeaderButton, pf::ControlState::Normal);
    button->addTarget(this, [this](pf::Control& c) { detailBtnAction(static_cast<pf::Button&>(c)); },
                      pf::ControlEvents::TouchUpInside);
    // Only a present, empty description hides the button; an absent one opens an empty page.
    if (section == 0) {
        button->setTag(kSickNameButton);
        button->setHidden(sickness_.sickDescription && sickness_.sickDescription->empty());
    } else if (section == 2) {
        button->setTag(kContributionButton);
        button->setHidden(sickness_.ContributionDescription && sickness_.ContributionDescription->empty());
    } else {
        button->setHidden(true);
    }
    header->addSubview(button);
    // At y 50 the line lies just under the 50-high frame made above, in the last point of the 51
    // that heightForHeader reserves.
    header->addSubview(gene_theme::line(pf::Rect(15, 50, W - 30, 1)));
    return header;
}

std::shared_ptr<pf::View> DetailViewController::viewForFooter(pf::TableView&, int) {
    return band(pf::Rect(0, 0, pf::Screen::main().size().width, 10));
}

void DetailViewController::detailBtnAction(pf::Button& button) {
    std::shared_ptr<GeneHtmlScreen> page;
    // Any tag other than kSickNameButton leads to the contribution page, so a third kind of button
    // would need its own branch here.
    if (button.tag() == kSickNameButton) {
        auto sick = std::make_shared<SickDescriptionViewController>();
        sick->setSickDescriptionHtml(sickness_.sickDescription);
        page = sick;
    } else {
        auto contribution = std::make_shared<ContributionDescriptionViewController>();
        contribution->setContributionDescriptionHtml(sickness_.ContributionDescription);
        page = contribution;
    }
    // The description was handed over before this point because these pages read it while building
    // their views; pushing first could show them without it. Without a navigation controller the
    // page is simply dropped.
    page->setTitle(shown(sickness_.SickName));
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
