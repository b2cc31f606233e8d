/*
 * Lays out the rows of the disease detail by hand, from the screen width rather than the cell's
 * own. The constructors create the subviews, the setters store texts and mostly just ask for
 * layout, and layoutSubviews then turns the stored values into texts and frames. The genotype row
 * goes one level deeper: DetailTestResultCell runs an inner table whose rows are
 * GenotypicTestResultCell, and a tap there climbs back to the owning screen to push the gene's
 * page. Row heights are computed outside the cells' layout, with the same textHeight, so margins
 * and widths must agree on both sides.
 */
#include "reports/clinical/gene/GeneDetailCells.h"

#include <cmath>

#include "foundation/ui/UIView_Addtion.h"
#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/gene/GeneDescriptionPages.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

using namespace gene_theme;

const pf::Color kFirstMark = pf::Color::rgb(72, 170, 233);
const pf::Color kSecondMark = pf::Color::rgb(46, 171, 90);
constexpr double kSide = 15, kTop = 10, kFontSize = 15, kMaxTextHeight = 1000;
constexpr int kSingleWordColumns = 2;  // the gene and the SNP marker

double screenWidth() { return pf::Screen::main().size().width; }

std::shared_ptr<pf::Label> bodyLabel(int lines) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::boldSystemFont(kFontSize));
    l->setTextColor(kText);
    l->setNumberOfLines(lines);
    return l;
}

float leadingFloat(const std::string& text) { return float(pf::Value(text).doubleValue()); }

}  // namespace

namespace gene_detail {

double textHeight(const std::string& text, double width) {
    // An empty text takes no room at all, so a blank advice leaves no gap between its neighbours.
    if (text.empty()) return 0;
    return pf::TextMeasure::boundingRect(text, pf::Font::boldSystemFont(kFontSize), pf::Size{width, kMaxTextHeight})
        .height;
}

// Compares the whole text, so an empty or differently written grade gets the same 2 as the lowest
// step.
double gradeScore(const std::string& grade) {
    if (grade == "高") return 10;
    if (grade == "较高") return 8;
    if (grade == "中") return 6;
    if (grade == "较低") return 4;
    return 2;
}

// Scales both bars by the larger index. With indices 3 and 2 and a half of 180, red is 180 and
// green 180 * 2 / 3 = 120; equal indices give two full bars.
BarWidths barWidths(const std::string& incidence, const std::string& susceptibility, double half) {
    const float a = leadingFloat(incidence), b = leadingFloat(susceptibility);
    auto none = [](float v) { return v == 0 || !std::isfinite(v); };
    // Without this, two zero indices would be divided as 0 / 0. If just one is zero, the other,
    // when positive, is the divisor, and the zero side gets a bar of width 0.
    if (none(a) && none(b)) return {};
    const float L = float(half);
    float red, green;
    if (a > b) {
        red = L;
        green = L * b / a;
    } else {
        red = L * a / b;
        green = L;
    }
    // Turns a negative or non-finite width into 0, so it never reaches a view's frame.
    auto sound = [](float v) { return std::isfinite(v) && v > 0 ? double(v) : 0.0; };
    return {sound(red), sound(green)};
}

}  // namespace gene_detail

// ---- the index bars ----

DetailSickNameCell::DetailSickNameCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, "") {
    resultLabel_ = bodyLabel(1);
    resultLabel_->setFrame(pf::Rect(kSide, 4, 70, 70));
    redImgView_ = std::make_shared<pf::ImageView>();
    redImgView_->setImage(pf::Image::imageNamed("肺腺癌1.png"));
    greenImgView_ = std::make_shared<pf::ImageView>();
    greenImgView_->setImage(pf::Image::imageNamed("肺腺癌2.png"));
    contentView()->addSubview(resultLabel_);
    contentView()->addSubview(redImgView_);
    contentView()->addSubview(greenImgView_);
}

void DetailSickNameCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    resultLabel_->setText(RelativeCoefficient_ + "x");
    const auto widths = gene_detail::barWidths(Incidence_, Susceptibility_, screenWidth() / 2);
    // The label ends at 15 + 70 = 85, so the bars start at 95. Red runs from y 10 to 27 and green
    // from 32 to 49; green is placed from red's frame, which therefore has to be set first.
    const double x = resultLabel_->frame().maxX() + 10;
    redImgView_->setFrame(pf::Rect(x, resultLabel_->frame().y() + 6, widths.red, 17));
    greenImgView_->setFrame(pf::Rect(x, redImgView_->frame().maxY() + 5, widths.green, 17));
}

// ---- the evaluation sentences ----

DetailEvaluateCell::DetailEvaluateCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, "") {
    auto mark = [](const char* text, pf::Color colour, int tag) {
        auto l = std::make_shared<pf::Label>();
        l->setText(text);
        l->setTextColor(colour);
        l->setFont(pf::Font::boldSystemFont(kFontSize));
        l->setTag(tag);
        return l;
    };
    number1_ = mark("①", kFirstMark, 1000);
    number2_ = mark("②", kSecondMark, 1001);
    contentLabel1_ = bodyLabel(2);
    contentLabel2_ = bodyLabel(2);
    for (const auto& l : {number1_, contentLabel1_, number2_, contentLabel2_}) contentView()->addSubview(l);
}

void DetailEvaluateCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double width = screenWidth() - 50;
    number1_->setFrame(pf::Rect(kSide, kTop, 20, 20));
    contentLabel1_->setText(pf::format(gene_detail::kFirstSentence, Incidence_));
    // The text is filled in before it is measured, because the height depends on the finished
    // sentence. The label starts at 35, where the mark ends, and with a width of W - 50 leaves 15
    // free on the right.
    contentLabel1_->setFrame(pf::Rect(number1_->frame().maxX(), kTop, width,
                                      gene_detail::textHeight(contentLabel1_->text(), width)));
    // The second mark and sentence hang from the bottom of the first sentence, so they move down
    // when that one wraps.
    number2_->setFrame(pf::Rect(kSide, contentLabel1_->frame().maxY(), 20, 20));
    contentLabel2_->setText(pf::format(gene_detail::kSecondSentence, Susceptibility_, RelativeCoefficient_));
    contentLabel2_->setFrame(pf::Rect(number2_->frame().maxX(), contentLabel1_->frame().maxY(), width,
                                      gene_detail::textHeight(contentLabel2_->text(), width)));
}

// ---- the contribution stars ----

DetailContributeCell::DetailContributeCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, "") {
    ratingView_ = std::make_shared<RatingView>();
    contentView()->addSubview(ratingView_);
}

void DetailContributeCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    ratingView_->setFrame(pf::Rect(kSide, kTop, screenWidth() / 2, 24));
    ratingView_->ratingLabel().setText(ContributionGrade_);
    ratingView_->setRatingScore(gene_detail::gradeScore(ContributionGrade_));
    // Lays the rating view out now, with the frame and score just set, instead of leaving it to a
    // later pass.
    ratingView_->layoutIfNeeded();
}

// ---- the advice ----

DetailAdviceCell::DetailAdviceCell(std::vector<std::string> healthAdviceArray)
    : pf::TableViewCell(pf::TableViewCellStyle::Default, ""), healthAdviceArray_(std::move(healthAdviceArray)) {
    // Reads the member, since the parameter has been moved from. One label is made per text and
    // the list has no setter, so labels_[i] and healthAdviceArray_[i] stay paired.
    for (std::size_t i = 0; i < healthAdviceArray_.size(); ++i) {
        auto label = bodyLabel(0);
        label->setTag(int(10 + i));
        contentView()->addSubview(label);
        labels_.push_back(label);
    }
}

void DetailAdviceCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double width = screenWidth() - 2 * kSide;
    // Texts follow each other without a gap: heights of 36 and 18 put them at y 10 and 46, ending
    // at 64. DetailViewController::heightForRow adds 30 below that.
    double y = kTop;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const std::string& text = healthAdviceArray_[i];
        const double h = gene_detail::textHeight(text, width);
        labels_[i]->setText(text);
        labels_[i]->setFrame(pf::Rect(kSide, y, width, h));
        y += h;
    }
}

// ---- the genotype table ----

GenotypicTestResultCell::GenotypicTestResultCell(pf::TableViewCellStyle style, const std::string& reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier) {
    for (int i = 0; i < 6; ++i) {
        // Gene names and marker ids are single words: on one line they shrink rather than break
        // inside the word ("MTHF" over "R"); the other columns may take two lines.
        auto label = columnLabel(i < kSingleWordColumns ? 1 : 2);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.5);
        label->setTag(100 + i);
        labels_[i] = label;
        auto separator = line();
        separator->setTag(50 + i);
        lines_[i] = separator;
        contentView()->addSubview(separator);
        contentView()->addSubview(label);
    }
    bottomLine_ = line();
    bottomLine_->setTag(60);
    contentView()->addSubview(bottomLine_);
    picture_ = std::make_shared<pf::ImageView>();
    picture_->setImage(pf::Image::imageNamed("基因检测结果.png"));
    picture_->setTag(199);
    contentView()->addSubview(picture_);
    // Clear and added after the picture, so it lies over the picture and takes the taps meant for
    // it.
    button_ = std::make_shared<pf::Button>();
    button_->setBackgroundColor(pf::Color::clear());
    button_->setTag(200);
    button_->addTarget(this, [this](pf::Control& c) { detailBtnAction(static_cast<pf::Button&>(c)); },
                       pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(button_);
}

void GenotypicTestResultCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    // The six widths add up to 6u, which is W - 37. With W = 397, u is 60 and the columns are 60,
    // 80, 60, 60, 60 and 40 wide, so the last one starts at 16u / 3 = 320.
    const double u = (screenWidth() - 37) / 6, h = kHeight;
    const double widths[] = {u, 4 * u / 3, u, u, u, 2 * u / 3};
    double x = 1;
    for (int i = 0; i < 6; ++i) {
        // Each column gives its first point to the separator and the rest to the label: the first
        // label covers 1 to 60, the next separator stands at 60 and the next label starts at 61.
        labels_[i]->setFrame(pf::Rect(x, 0, widths[i] - 1, h));
        lines_[i]->setFrame(pf::Rect(x - 1, 0, 1, h));
        x = labels_[i]->frame().maxX() + 1;
    }
    bottomLine_->setFrame(pf::Rect(0, h, 6 * u, 1));
    // Centres the 20 by 14 picture in the last column: with u = 60, x is 320 + (40 - 20) / 2 =
    // 330, and 13 points remain above and below in the 40-high row.
    picture_->setFrame(pf::Rect(16 * u / 3 + (2 * u / 3 - 20) / 2, 13, 20, 14));
    button_->setFrame(pf::Rect(16 * u / 3, 0, 4 * u / 3 - 1, h));

    // Rows are reused, so a cell may serve as title now and as data later. Both branches therefore
    // set the texts, colours and hidden flags in full; setting one in just one branch would let it
    // leak into the other kind of row.
    if (isTitle_) {
        for (int i = 0; i < 6; ++i) {
            labels_[i]->setText(kTitles[i]);
            labels_[i]->setTextColor(kTableTitle);
        }
        labels_[5]->setHidden(false);
        picture_->setHidden(true);
        button_->setHidden(true);
        return;
    }
    const GenotypiTestResult& m = GenotypicTestModel_;
    const std::string texts[] = {shown(m.GeneName), shown(m.SNP), shown(m.Genotype), shown(m.Proportions) + "%",
                                 shown(m.AssessmentResults)};
    for (int i = 0; i < 5; ++i) {
        labels_[i]->setText(texts[i]);
        labels_[i]->setTextColor(kText);
    }
    // In a data row the last column shows the picture and button in place of a text, and leaves
    // the column blank when there is no description.
    labels_[5]->setHidden(true);
    const bool offersPage = m.hasDescription;
    picture_->setHidden(!offersPage);
    button_->setHidden(!offersPage);
}

void GenotypicTestResultCell::detailBtnAction(pf::Button&) {
    // The cell holds no pointer to its screen, so it looks the owner up at the time of the tap.
    // With no owner, or one outside a navigation stack, the tap does nothing.
    pf::ViewController* owner = UIView_Addtion::viewController(*this);
    pf::NavigationController* nav = owner ? owner->navigationController() : nullptr;
    if (!nav) return;
    auto page = std::make_shared<GeneDescriptionViewController>();
    page->setGeneDescriptionHtml(GenotypicTestModel_.descriptionHtml);
    page->setTitle(detailSicknessTitle_);
    // The name must be set before loadBlueView, which writes it into the banner, and the text
    // before the web view is loaded; neither setter refreshes what is already shown.
    page->setGeneName(shown(GenotypicTestModel_.GeneName));
    page->loadBlueView();
    page->showGeneDescriptionHtmlWebView();
    nav->pushViewController(page, true);
}

DetailTestResultCell::DetailTestResultCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, "") {
    tableView_ = std::make_shared<pf::TableView>(pf::Rect(), pf::TableViewStyle::Plain);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // The inner table is given the height of its whole list, and scrolling is left to the outer
    // table.
    tableView_->setScrollEnabled(false);
    tableView_->setAllowsSelection(false);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(pf::Color::clear());
    // cellForRow dequeues under this same identifier and casts the result to this class without a
    // check, so the three have to change together.
    tableView_->registerClass<GenotypicTestResultCell>("geneTestResultCell");
    contentView()->addSubview(tableView_);
    rightLine_ = line();
    rightLine_->setTag(10);
    topLine_ = line();
    topLine_->setTag(20);
    bottomLine_ = line();
    bottomLine_->setTag(21);
    tipLabel1_ = bodyLabel(0);
    tipLabel1_->setText(gene_detail::kFirstFootnote);
    tipLabel2_ = bodyLabel(0);
    tipLabel2_->setText(gene_detail::kSecondFootnote);
    for (const auto& v : {rightLine_, topLine_, bottomLine_}) contentView()->addSubview(v);
    contentView()->addSubview(tipLabel1_);
    contentView()->addSubview(tipLabel2_);
}

// Must cover what layoutSubviews places: 10 above, a table of 40n + 40, 10 between, and two
// footnotes of height a. For n = 3 and a = 18 that ends at 10 + 160 + 10 + 36 = 216; the result is
// 236, which leaves 20 below.
double DetailTestResultCell::heightFor(std::size_t n) {
    const double a = gene_detail::textHeight(gene_detail::kFirstFootnote, screenWidth() - 2 * kSide);
    return 2 * a + 40 * double(n) + 80;
}

void DetailTestResultCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double W = screenWidth(), n = double(geneTestResultsArray_.size());
    // The total width of the columns in GenotypicTestResultCell, W - 37, so the frame lines end
    // where the columns do. Those rows draw just their left separators and bottom lines, which is
    // why the right and top edges are drawn here.
    const double v = ((W - 37) / 6) * 6;
    const double tableHeight = 40 * n + 40;
    tableView_->setFrame(pf::Rect(kSide, kTop, W - 2 * kSide, tableHeight));
    rightLine_->setFrame(pf::Rect(v + kSide, kTop, 1, tableHeight));
    topLine_->setFrame(pf::Rect(kSide, kTop, v, 1));
    bottomLine_->setFrame(pf::Rect(kSide, tableHeight + kTop, v, 1));
    // The first footnote's height serves for both labels, as it does in heightFor.
    const double a = gene_detail::textHeight(gene_detail::kFirstFootnote, W - 2 * kSide);
    tipLabel1_->setFrame(pf::Rect(kSide, tableView_->frame().maxY() + 10, W - 2 * kSide, a));
    tipLabel2_->setFrame(pf::Rect(kSide, tipLabel1_->frame().maxY(), W - 2 * kSide, a));
    // A new list only marks this cell for layout, so the inner table has to be told here to ask
    // for its rows again.
    tableView_->reloadData();
}

std::shared_ptr<pf::TableViewCell> DetailTestResultCell::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<GenotypicTestResultCell>(
        tv.dequeueReusableCellWithIdentifier("geneTestResultCell", path));
    cell->setDetailSicknessTitle(detailSicknessTitle_);
    cell->setIsTitle(path.row == 0);
    // Row 0 is the title, so row r shows entry r - 1; numberOfRows adds one for the same reason.
    // With an empty list just the title row remains and the list is not indexed.
    if (path.row > 0) cell->setGenotypicTestModel(geneTestResultsArray_[std::size_t(path.row - 1)]);
    return cell;
}
