/*
 * Shows sequencing rows as a four-column table whose first row is the title. The view is its
 * table's data source and delegate; it fills reused cells and marks each as title or data, and the
 * cell turns that mark into colours when it is laid out. Setting the rows does not reload the
 * table, so whoever sets them must reload it afterwards.
 */
#include "reports/clinical/gene/DNATestResultView.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Screen.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

using namespace gene_theme;

constexpr const char* kIdentifier = "dnaResultCell";

}  // namespace

// The subviews are created here once, and each reuse of the cell only changes their texts, colours
// and frames.
NDATestResultCell::NDATestResultCell(pf::TableViewCellStyle style, const std::string& reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier) {
    loadSubView();
    setSelected(false, false);
}

void NDATestResultCell::loadSubView() {
    numLabel_ = columnLabel();
    geneLabel_ = columnLabel();
    pointLabel_ = columnLabel();
    geneTypeLabel_ = columnLabel();
    horiLine_ = line();
    line1_ = line();
    line2_ = line();
    line3_ = line();
    for (const auto& v : {std::static_pointer_cast<pf::View>(numLabel_), line1_, std::static_pointer_cast<pf::View>(geneLabel_),
                          line2_, std::static_pointer_cast<pf::View>(pointLabel_), line3_,
                          std::static_pointer_cast<pf::View>(geneTypeLabel_), horiLine_})
        contentView()->addSubview(v);
}

// Columns are sized from the screen's width, not the cell's. At a width of 320, c is 75 and the
// columns are 74, 60, 90 and 75 wide with three 1-point lines between them, 302 in all. The site
// column gains the fifth of c that the gene column gives up.
void NDATestResultCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double W = pf::Screen::main().size().width;
    const double c = (W - 20) / 4, h = DNATestResultView::kRowHeight;
    double x = 0;
    // Places a view at the running x and moves x past it, so the calls below must follow the order
    // from left to right.
    auto place = [&](pf::View& v, double width) {
        v.setFrame(pf::Rect(x, 0, width, h));
        x += width;
    };
    place(*numLabel_, c - 1);
    place(*line1_, 1);
    place(*geneLabel_, 4 * c / 5);
    place(*line2_, 1);
    place(*pointLabel_, 6 * c / 5);
    place(*line3_, 1);
    place(*geneTypeLabel_, c);
    horiLine_->setFrame(pf::Rect(0, h - 1, W - 10, 1));
    // Colours are set for both kinds of row because a reused cell may have been the other kind
    // before; setIsTitle asks for the layout that brings it here.
    for (auto* label : {numLabel_.get(), geneLabel_.get(), pointLabel_.get(), geneTypeLabel_.get()})
        label->setTextColor(isTitle_ ? kTableTitle : kText);
    horiLine_->setHidden(!isTitle_);
    // Replaces the shade given in cellForRow for the title only. A data row keeps its shade, which
    // is set anew whenever a cell is handed out.
    if (isTitle_) setBackgroundColor(pf::Color::whiteColor());
}

DNATestResultView::DNATestResultView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(kPageBackground);
    // The table is inset 5 points at the left and right and 10 at the top, and reaches the bottom
    // edge.
    tableView_ = std::make_shared<pf::TableView>(
        pf::Rect(5, 10, frame.width() - 10, frame.height() - 10), pf::TableViewStyle::Plain);
    tableView_->setBackgroundColor(pf::Color::clear());
    tableView_->setAllowsSelection(false);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    auto footer = std::make_shared<pf::View>();
    footer->setBackgroundColor(pf::Color::clear());
    tableView_->setTableFooterView(footer);
    // The class has to be registered before the table first asks for a cell under this identifier.
    tableView_->registerClass<NDATestResultCell>(kIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
}

// The extra row is the title, so an empty list still shows the headings.
int DNATestResultView::numberOfRows(pf::TableView&, int) { return int(dnaResultArray_.size()) + 1; }

std::shared_ptr<pf::TableViewCell> DNATestResultView::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<NDATestResultCell>(tv.dequeueReusableCellWithIdentifier(kIdentifier, path));
    cell->setBackgroundColor(rowShade(path.row));
    if (path.row == 0) {
        cell->setIsTitle(true);
        cell->numLabel().setText("序号");
        cell->geneLabel().setText("基因");
        cell->pointLabel().setText("位点");
        cell->geneTypeLabel().setText("基因型");
        return cell;
    }
    // Row 0 is the title, so table row 1 shows element 0.
    const SequencingResult& row = dnaResultArray_[std::size_t(path.row - 1)];
    // Clears the mark a reused cell may still carry from serving as the title.
    cell->setIsTitle(false);
    cell->numLabel().setText(shown(row.no));
    cell->geneLabel().setText(shown(row.gene));
    cell->pointLabel().setText(shown(row.site));
    cell->geneTypeLabel().setText(shown(row.Genotype));
    return cell;
}
