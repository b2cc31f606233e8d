#include "encyclopedia/browse/JYBKViewController.h"

#include <unordered_map>

#include "encyclopedia/browse/JYBKTableViewCell.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"
#include "services/SoapReply.h"

namespace {
constexpr double kInset = 10, kArrowSide = 13, kLine = 0.4, kHeaderFont = 15, kRowFont = 14;
const pf::Color kLineColour = pf::Color::lightGray();
const pf::Color kNumberBlue = pf::Color::rgb(54, 184, 238);
constexpr const char* kCategoryCell = "D_LEFT_CELL_ID_1000";
constexpr const char* kArticleCell = "D_RIGHT_CELL_ID_1000";
constexpr const char* kResultCell = "D_SEARCH_CELL_ID_1000";

// Each row of a GetJYBKList reply's list, in order, handed to `each`.
template <class Each>
void eachListRow(const pf::Bytes& data, const char* list, const char* row, Each each) {
    const auto result = SoapReply::resultOf(data, "GetJYBKList", {row});
    for (const pf::Value* r : BaiKeCacheTool::rowsOf(result ? &*result : nullptr, list, row)) each(*r);
}

void styleGreyRow(pf::TableViewCell& cell) {
    cell.textLabel()->setFont(pf::Font::systemFont(kRowFont));
    cell.textLabel()->setTextColor(theme::kBodyText);
}
}  // namespace

JYBKViewController::JYBKViewController()
    : BasesViewController(ScreenBar{.title = "基因百科", .stackBar = ScreenBar::StackBar::Shown}) {}

std::vector<JYBKViewController::Section> JYBKViewController::compositorFLWithItemArray(
    const std::vector<JYBKItemModel>& items, const std::vector<Category>& categories) {
    // One pass over the diseases, each filed under its category number.
    std::unordered_map<std::string, std::vector<std::size_t>> byCategory;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].JYJBFLBH) byCategory[*items[i].JYJBFLBH].push_back(i);
    std::vector<Section> out;
    out.reserve(categories.size());
    for (const Category& c : categories) {
        Section s{c.JYJBFLBH, {}};
        if (c.JYJBFLBH)
            if (auto found = byCategory.find(*c.JYJBFLBH); found != byCategory.end()) s.entries = found->second;
        out.push_back(std::move(s));
    }
    return out;
}

std::string JYBKViewController::articleNumber(const BaiKeText& SX) {
    const std::string text = SX.value_or("");
    return pf::Text::integerValue(text) > 9 ? text : "0" + text;
}

bool JYBKViewController::isSectionOpen(int section) const {
    return section >= 0 && std::size_t(section) < openArrayForSection_.size() && openArrayForSection_[std::size_t(section)];
}

void JYBKViewController::buildViews() {
    view()->setBackgroundColor(theme::kScreenBackground);
    const pf::Rect area = contentView()->bounds();
    const double half = area.width() / 2;
    int tag = kFirstTabTag;
    for (auto* b : {&btn1_, &btn2_}) {
        *b = std::make_shared<NewsCategoryButton>();
        (*b)->createBaikeButtonWithTitle(b == &btn1_ ? "疾病与基因" : "基因科普");
        (*b)->setBackgroundColor(pf::Color::whiteColor());
        (*b)->setTag(tag);
        (*b)->setFrame(pf::Rect(b == &btn1_ ? 0 : half, 0, half, kTabHeight));
        (*b)->addTarget(this, [this, tag](pf::Control&) { btnClick(tag); }, pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(*b);
        ++tag;
    }
    markTab(0);

    const double pageHeight = area.height() - kTabHeight;
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kTabHeight, area.width(), pageHeight));
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    scrollView_->setContentSize(pf::Size{2 * area.width(), pageHeight});
    scrollView_->setDelegate(this);
    contentView()->addSubview(scrollView_);
    leftTableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, area.width(), pageHeight));
    rightTableView_ = std::make_shared<pf::TableView>(pf::Rect(area.width(), 0, area.width(), pageHeight));
    for (auto* t : {&leftTableView_, &rightTableView_}) {
        (*t)->setDataSource(this);
        (*t)->setDelegate(this);
        (*t)->setBackgroundColor(theme::kScreenBackground);
        scrollView_->addSubview(*t);
    }
    leftTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);

    searchBar_ = std::make_shared<pf::SearchBar>(pf::Rect(0, 0, area.width(), kSearchHeight));
    searchBar_->setPlaceholder("搜索");
    searchBar_->setDelegate(this);
    leftTableView_->setTableHeaderView(searchBar_);
    searchDisplay_ = std::make_unique<pf::SearchDisplayController>(searchBar_, this);
    searchDisplay_->setSearchResultsDataSource(this);
    searchDisplay_->setSearchResultsDelegate(this);
    supportData();
}

void JYBKViewController::supportData() {
    auto& service = BaiKeNetworkService::shareNetworkService();
    service.getJYBKListWithGXSJ(
        "", "JYJBFL",
        handles_.bind([this](const pf::HttpResponse&, const pf::Bytes& data) {
            std::vector<Category> categories;
            eachListRow(data, "JYJBFLList", "BK_JYJBFL", [&](const pf::Value& row) {
                categories.push_back({row.text("JYJBFLBH"), row.text("JYJBFLMC")});
            });
            categoriesArrived(std::move(categories));
        }),
        handles_.bind([this](const pf::HttpError&, const pf::HttpResponse*) { toast(kNetworkFailure); }));
    service.getJYBKListWithGXSJ(
        "", "JYKP",
        handles_.bind([this](const pf::HttpResponse&, const pf::Bytes& data) {
            eachListRow(data, "JYKPList", "BK_JYKPLB", [&](const pf::Value& row) {
                articles_.push_back({row.text("SX"), row.text("JYKPBT"), row.text("JYKPBH")});
            });
            rightTableView_->reloadData();
        }),
        handles_.bind([this](const pf::HttpError&, const pf::HttpResponse*) { toast(kNetworkFailure); }));
}

void JYBKViewController::categoriesArrived(std::vector<Category> categories) {
    temp_.insert(temp_.end(), categories.begin(), categories.end());
    BaiKeCacheTool::getJYBKListSuccess(handles_.bind([this](const std::vector<JYBKItemModel>& items) {
        // Without diseases the categories alone make no sections.
        if (items.empty()) return;
        diseases_.insert(diseases_.end(), items.begin(), items.end());
        sections_ = compositorFLWithItemArray(diseases_, temp_);
        openArrayForSection_.assign(sections_.size(), false);
        leftTableView_->reloadData();
    }), [](const pf::HttpError&) {});
}

void JYBKViewController::markTab(int index) {
    btn1_->setSelected(index == 0);
    btn2_->setSelected(index == 1);
    btn1_->changeColor();
    btn2_->changeColor();
}

void JYBKViewController::btnClick(int tag) {
    if (tag != kFirstTabTag && tag != kFirstTabTag + 1) return;
    const int index = tag - kFirstTabTag;
    markTab(index);
    searchBar_->setHidden(index == 1);
    scrollView_->setContentOffset(pf::Point{index * scrollView_->bounds().width(), 0}, false);
    if (index == 1) rightTableView_->reloadData();
}

void JYBKViewController::scrollViewDidEndDecelerating(pf::ScrollView& sv) {
    // Only the pages' own swipe marks a tab; a list coming to rest marks none.
    if (&sv != scrollView_.get()) return;
    const double x = sv.contentOffset().x, width = sv.bounds().width();
    if (x <= 0) markTab(0);
    else if (x >= width) markTab(1);
}

void JYBKViewController::openSection(int tag) {
    const int section = tag - kFirstHeaderTag;
    if (section < 0 || std::size_t(section) >= openArrayForSection_.size()) return;
    openArrayForSection_[std::size_t(section)] = !openArrayForSection_[std::size_t(section)];
    leftTableView_->reloadData();
}

std::string JYBKViewController::categoryName(int section) const {
    if (section < 0 || std::size_t(section) >= sections_.size()) return "";
    const BaiKeText& number = sections_[std::size_t(section)].JYJBFLBH;
    for (const Category& c : temp_)
        if (c.JYJBFLBH == number) return c.JYJBFLMC.value_or("");
    return "";
}

int JYBKViewController::numberOfSections(pf::TableView& tv) {
    return &tv == leftTableView_.get() ? int(sections_.size()) : 1;
}

int JYBKViewController::numberOfRows(pf::TableView& tv, int section) {
    if (&tv == leftTableView_.get())
        return isSectionOpen(section) ? int(sections_[std::size_t(section)].entries.size()) : 0;
    if (&tv == rightTableView_.get()) return int(articles_.size());
    // The results list counts its rows after every change of the text: search again.
    filtered_.clear();
    const std::string text = searchBar_->text();
    if (text.empty()) return 0;
    for (std::size_t i = 0; i < diseases_.size(); ++i)
        if (diseases_[i].JYJBMC && diseases_[i].JYJBMC->find(text) != std::string::npos) filtered_.push_back(i);
    return int(filtered_.size());
}

double JYBKViewController::heightForHeader(pf::TableView& tv, int) {
    return &tv == leftTableView_.get() ? kHeaderHeight : 0;
}

std::optional<std::string> JYBKViewController::titleForHeader(pf::TableView& tv, int section) {
    if (&tv != leftTableView_.get()) return std::string();
    return categoryName(section);
}

std::shared_ptr<pf::View> JYBKViewController::viewForHeader(pf::TableView& tv, int section) {
    if (&tv != leftTableView_.get()) return nullptr;
    const double w = tv.bounds().width();
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(pf::Color::whiteColor());
    const int tag = kFirstHeaderTag + section;
    header->setTag(tag);
    header->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        handles_.bind([this, tag](pf::GestureRecognizer&) { openSection(tag); })));
    auto name = std::make_shared<pf::Label>(pf::Rect(kInset, 0, w - 3 * kInset - kArrowSide, kHeaderHeight));
    name->setText(categoryName(section));
    name->setFont(pf::Font::systemFont(kHeaderFont));
    name->setTextColor(theme::kBodyText);
    header->addSubview(name);
    auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed(isSectionOpen(section) ? "bottom_jb" : "right_jb"));
    arrow->setFrame(pf::Rect(w - kInset - kArrowSide, (kHeaderHeight - kArrowSide) / 2, kArrowSide, kArrowSide));
    header->addSubview(arrow);
    auto line = std::make_shared<pf::View>(pf::Rect(0, kHeaderHeight - kLine, w, kLine));
    line->setBackgroundColor(kLineColour);
    header->addSubview(line);
    return header;
}

std::shared_ptr<pf::TableViewCell> JYBKViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    const auto row = std::size_t(std::max(0, path.row));
    if (&tv == rightTableView_.get()) {
        auto reused = std::dynamic_pointer_cast<JYBKTableViewCell>(tv.dequeueReusableCellWithIdentifier(kArticleCell));
        auto cell = reused ? reused : std::make_shared<JYBKTableViewCell>(kArticleCell);
        const bool inside = row < articles_.size();
        cell->leftLabel()->setText(inside ? articleNumber(articles_[row].SX) : "");
        cell->leftLabel()->setTextColor(kNumberBlue);
        cell->rightLabel()->setText(inside ? articles_[row].JYKPBT.value_or("") : "");
        cell->rightLabel()->setTextColor(theme::kBodyText);
        return cell;
    }
    if (&tv == leftTableView_.get()) {
        auto cell = tv.dequeueReusableCellWithIdentifier(kCategoryCell);
        if (!cell) {
            cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kCategoryCell);
            cell->setBackgroundColor(theme::kScreenBackground);
            cell->contentView()->setBackgroundColor(theme::kScreenBackground);
            auto line = std::make_shared<pf::View>(pf::Rect(0, kRowHeight - kLine, tv.bounds().width(), kLine));
            line->setBackgroundColor(kLineColour);
            line->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
            cell->contentView()->addSubview(line);
        }
        styleGreyRow(*cell);
        std::string text;
        if (isSectionOpen(path.section) && row < sections_[std::size_t(path.section)].entries.size())
            text = diseases_[sections_[std::size_t(path.section)].entries[row]].JYJBMC.value_or("");
        cell->textLabel()->setText(text);
        return cell;
    }
    auto cell = tv.dequeueReusableCellWithIdentifier(kResultCell);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kResultCell);
    styleGreyRow(*cell);
    cell->textLabel()->setText(row < filtered_.size() ? diseases_[filtered_[row]].JYJBMC.value_or("") : "");
    return cell;
}

void JYBKViewController::openDisease(const JYBKItemModel& disease) {
    auto* nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<JYJBXXDetailViewController>();
    page->setJYJBBH(disease.JYJBBH);
    page->setJYJBMC(disease.JYJBMC);
    nav->pushViewController(page, true);
}

void JYBKViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.row < 0) return;
    const auto row = std::size_t(path.row);
    if (&tv == leftTableView_.get()) {
        if (path.section < 0 || std::size_t(path.section) >= sections_.size()) return;
        const auto& entries = sections_[std::size_t(path.section)].entries;
        if (row < entries.size()) openDisease(diseases_[entries[row]]);
    } else if (&tv == rightTableView_.get()) {
        auto* nav = navigationController();
        if (!nav || row >= articles_.size()) return;
        auto page = std::make_shared<JYBKKPDetailViewController>();
        page->setJYKPBH(articles_[row].JYKPBH);
        page->setJYKPMC(articles_[row].JYKPBT);
        nav->pushViewController(page, true);
    } else if (row < filtered_.size() && diseases_[filtered_[row]].JYJBBH) {
        openDisease(diseases_[filtered_[row]]);
    }
}
