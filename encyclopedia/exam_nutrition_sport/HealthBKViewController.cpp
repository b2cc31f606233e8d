/*
 * Drives a screen with two tabs: one lists categories whose sections open to show their entries,
 * the other lists every entry by letter, with an index bar at its side. buildViews makes both
 * tables, then starts loading the categories and the index, each shown first from the phone's copy
 * where there is one. Category replies and section replies both come back through
 * parseDataWithJsonDictionary, which tells them apart by the request's tag. One object serves both
 * tables, so each table method first checks which table is asking. Open state and loaded entries
 * are kept by section number, while categories are kept in reply order; categoryPosition links the
 * two.
 */
#include "encyclopedia/exam_nutrition_sport/HealthBKViewController.h"


#include "encyclopedia/JiBingViewController.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "foundation/ui/QRBPointOutView.h"
#include "platform/core/AppHome.h"
#include "platform/core/ConcurrentQueue.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/net/Http.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/components/ProgressHUD.h"
#include "doors/ReadingDoors.h"
#include "services/JSONParser.h"
#include "services/QueryItems.h"

namespace {
constexpr double kFont = 14, kLine = 0.5, kLineInset = 50, kArrow = 13;
const pf::Color kTitleGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kLineGrey = pf::Color::rgb(223, 223, 223);
const pf::Color kGroupBackground = pf::Color::rgb(233, 237, 240);
const pf::Color kRowBackground = pf::Color::rgb(238, 239, 243);
constexpr const char* kGroupNames[] = {"实验室检查", "体检评估", "科室检查", "专科检查", "医技检查"};
constexpr const char* kHospital = "85";

// Both ends of a span are inclusive. Taken together, the spans of a type should cover its sections
// without gap or overlap and reach each category position once: a gap leaves a section without
// title or action, and a position reached twice shows one category in two places while hiding
// another.
struct Span {
    int first, last, shift;
};
// A type's arrangement: sections first..last show the category at section + shift.
constexpr Span kExamItems[] = {{0, 0, 1},   {1, 22, 4},  {23, 23, -21}, {24, 26, 3}, {27, 27, -27},
                               {28, 33, 2}, {34, 34, -30}, {35, 43, 1}, {44, 44, -41}, {45, 52, 0}};
// For example, section 7 shows position 1 (7 - 6), while sections 1 to 6 show positions 8 to 13.
// The ten spans map sections 0 to 42 onto positions 0 to 42, each once.
constexpr Span kAbnormalities[] = {{0, 0, 0},     {1, 6, 7},   {7, 7, -6},   {8, 29, 6},  {30, 30, -28},
                                   {31, 33, -26}, {34, 34, -31}, {35, 38, 1}, {39, 39, -35}, {40, 42, 0}};

// A thin grey rule, drawn by hand because the tables' own separators are turned off.
std::shared_ptr<pf::View> line(double x, double y, double w) {
    auto v = std::make_shared<pf::View>(pf::Rect(x, y, w, kLine));
    v->setBackgroundColor(kLineGrey);
    return v;
}
}  // namespace

HealthBKViewController::HealthBKViewController()
    : QRBCustomNavigationViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Hidden}) {}

// Turns a section number into the place of its category in the reply: for type 1, section 24 falls
// in the span 24 to 26 and gives 24 + 3 = 27. A section past the last span, or another type, gives
// no position. The result is not checked against the number of categories received, so callers
// must do that.
std::optional<int> HealthBKViewController::categoryPosition(std::int64_t type, int section) {
    const auto find = [section](const auto& spans) -> std::optional<int> {
        for (const Span& s : spans)
            if (section >= s.first && section <= s.last) return section + s.shift;
        return std::nullopt;
    };
    if (type == 1) return find(kExamItems);
    if (type == 2) return find(kAbnormalities);
    return std::nullopt;
}

// Group headings are recognised only by their exact text. If the server renames one, its section
// becomes an ordinary one that can be opened.
bool HealthBKViewController::isGroupName(const std::string& title) {
    for (const char* g : kGroupNames)
        if (title == g) return true;
    return false;
}

std::string HealthBKViewController::categoryFile(std::int64_t type) {
    return (pf::AppHome::root() / (type == 2 ? "BK2.plist" : "BK1.plist")).string();
}

void HealthBKViewController::buildViews() {
    setBarTitle(baiKeType_ == 2 ? "体检异常解读" : "体检项目解读");
    const pf::Rect area = contentView()->bounds();
    const double w = area.width(), half = w / 2;
    // The loop runs over the addresses of the two members, so comparing with &btn1_ tells which
    // button is being made: the first takes the left half and the category tag, the second the
    // right half and the index tag.
    for (auto* b : {&btn1_, &btn2_}) {
        const bool first = b == &btn1_;
        *b = std::make_shared<NewsCategoryButton>();
        (*b)->createBaikeButtonWithTitle(first ? "检查分类" : "检查索引");
        (*b)->setBackgroundColor(pf::Color::whiteColor());
        const int tag = first ? kCategoryTab : kIndexTab;
        (*b)->setTag(tag);
        (*b)->setFrame(pf::Rect(first ? 0 : half, 0, half, kTabHeight));
        (*b)->addTarget(this, handles_.bind([this, tag](pf::Control&) { btnClick(tag); }),
                        pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(*b);
    }
    btn1_->setSelected(true);
    btn1_->changeColor();
    btn2_->changeColor();

    const double h = area.height() - kTabHeight;
    // The content is two pages wide, with the category table on the left page and the index table
    // on the right. Scrolling by hand is off, so the page changes only through btnClick.
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kTabHeight, w, h));
    scrollView_->setPagingEnabled(true);
    scrollView_->setScrollEnabled(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize(pf::Size{2 * w, h});
    contentView()->addSubview(scrollView_);
    flTable_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, w, h));
    syTable_ = std::make_shared<pf::TableView>(pf::Rect(w, 0, w, h));
    for (auto* t : {&flTable_, &syTable_}) {
        (*t)->setDataSource(this);
        (*t)->setDelegate(this);
        (*t)->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
        scrollView_->addSubview(*t);
    }
    syTable_->setSectionIndexBackgroundColor(pf::Color::clear());
    indexBar_ = std::make_shared<PinyinIndexBar>();
    // The frame is in the scroll view's content coordinates, against the right edge of the second
    // page, so the bar moves with the index table and is out of sight on the category page.
    indexBar_->setFrame(pf::Rect(2 * w - PinyinIndexBar::kWidth, 0, PinyinIndexBar::kWidth, h));
    indexBar_->onPick = handles_.bind([this](int index) { syTable_->tapSectionIndex(index); });
    scrollView_->addSubview(indexBar_);

    // Loading comes last because a copy kept on the phone is installed during these calls, and
    // that already reloads the tables and sets the bar's titles.
    reloadDataFormNetworkForSectionWithBKType(baiKeType_);
    reloadDataformNetworkforListWithBKType(baiKeType_);
}

// Any tag other than kIndexTab selects the category page. Only the table coming into view is
// reloaded.
void HealthBKViewController::btnClick(int tag) {
    const bool index = tag == kIndexTab;
    btn1_->setSelected(!index);
    btn2_->setSelected(index);
    btn1_->changeColor();
    btn2_->changeColor();
    currentPage_ = index ? 1 : 0;
    scrollView_->setContentOffset(pf::Point{index ? scrollView_->bounds().width() : 0, 0}, true);
    (index ? syTable_ : flTable_)->reloadData();
}

// ---- categories ----

void HealthBKViewController::reloadDataFormNetworkForSectionWithBKType(std::int64_t type) {
    // Any other type loads nothing, and returning here comes before the progress display is put
    // up, which would otherwise have nothing to take it down.
    if (type != 1 && type != 2) return;
    auto hud = pf::ProgressHUD::showHUDAddedTo(*scrollView_, true);
    hud->setLabelText(kLoading);
    hud->setDetailsLabelText(kPleaseWait);
    // A kept copy is shown at once and the request still goes out, so categoriesArrived can run
    // twice in one visit. A copy that cannot be read as categories counts as an empty list until
    // the reply comes.
    if (auto stored = pf::PropertyList::readFile(categoryFile(type))) {
        auto kept = HealthBKData::readCategories(*stored);
        categoriesArrived(kept ? std::move(*kept.value()) : std::vector<ListCategoryMode>());
    }
    // The request object is shared, so the delegate is set again before each request.
    MyHTTPRequest::shareInstance().setDelegate(pf::sharedAs<MyHTTPRequestDelegate>(this));
    MyHTTPRequest::shareInstance().requestDataWithUrl(
        JSONParser::apiAddress(type == 2 ? "api/Sick/SickCategory" : "api/Sick/TJXMCategory") + "?YYBH=" + kHospital,
        type == 2 ? 101 : 100);
}

// Replaces the categories and starts over: every section is closed and its loaded entries are
// dropped, including any opened while the kept copy was on show. showArray_ and dataArray_ are
// given the same length as the categories here, and other methods rely on that when they index one
// after checking the other.
void HealthBKViewController::categoriesArrived(std::vector<ListCategoryMode> categories) {
    hideProgress();
    // Section requests still under way belong to the old categories. With their records cleared, a
    // late reply finds none and is dropped instead of filling a section that may now show
    // something else.
    pendingSections_.clear();
    ++categoryGeneration_;
    sectionDataArray_ = std::move(categories);
    showArray_.assign(sectionDataArray_.size(), "0");
    dataArray_.clear();
    dataArray_.resize(sectionDataArray_.size());
    flTable_->reloadData();
}

// Empty when the section has no position or when the reply held fewer categories than the
// arrangement expects, which also makes tap ignore the section.
std::optional<std::string> HealthBKViewController::categoryIdOf(int section) const {
    const auto position = categoryPosition(baiKeType_, section);
    if (!position || *position < 0 || std::size_t(*position) >= sectionDataArray_.size()) return std::nullopt;
    return sectionDataArray_[std::size_t(*position)].CategoryID;
}

std::string HealthBKViewController::sectionTitle(int section) const {
    const auto position = categoryPosition(baiKeType_, section);
    if (!position || *position < 0 || std::size_t(*position) >= sectionDataArray_.size()) return "";
    return sectionDataArray_[std::size_t(*position)].name;
}

// False for a section out of range. As showArray_ and dataArray_ have the same length, a true
// result also means that the section is a valid place in dataArray_.
bool HealthBKViewController::isSectionOpen(int section) const {
    return section >= 0 && std::size_t(section) < showArray_.size() && showArray_[std::size_t(section)] == "1";
}

// Opens or closes a section. Group headings and sections without a category do nothing. An opened
// section without entries shows no rows until its reply arrives and parseDataWithJsonDictionary
// reloads the table.
void HealthBKViewController::tap(int section) {
    if (section < 0 || std::size_t(section) >= showArray_.size()) return;
    const auto id = categoryIdOf(section);
    if (!id || isGroupName(sectionTitle(section))) return;
    const bool opening = !isSectionOpen(section);
    showArray_[std::size_t(section)] = opening ? "1" : "0";
    // Entries already loaded are shown again without a request. An empty list is not told apart
    // from one never loaded, so a category whose reply held no entries is asked for at each
    // opening.
    if (opening && dataArray_[std::size_t(section)].empty()) loadDataInsection(section, *id);
    flTable_->reloadSections({section}, pf::TableViewRowAnimation::Automatic);
}

void HealthBKViewController::loadDataInsection(int section, const std::string& categoryID) {
    QueryItems q;
    q.add("YYBH", kHospital).add("Category", categoryID).add("Keyword", "").add("Pageindex", "1").add("Pagesize", "100");
    // Recorded before sending so that the reply can be matched. Asking again for the same section
    // overwrites the record, and the first reply to come uses it up.
    pendingSections_[section] = categoryGeneration_;
    MyHTTPRequest::shareInstance().setDelegate(pf::sharedAs<MyHTTPRequestDelegate>(this));
    MyHTTPRequest::shareInstance().requestDataWithUrl(
        JSONParser::apiAddress(baiKeType_ == 2 ? "api/Sick/SickList" : "api/Sick/TJXMList") + "?" + q.str(),
        1000 + section);
}

// Tags 100 and 101 are category replies; from 1000 up the tag carries the section, so 1023 is the
// reply for section 23. Tags in between are ignored.
void HealthBKViewController::parseDataWithJsonDictionary(const std::optional<pf::Value>& reply, std::int64_t tag) {
    if (tag == 100 || tag == 101) {
        auto categories = HealthBKData::readCategories(reply);
        if (categories) {
            // The reply is kept whole, as it came, for the next visit.
            pf::PropertyList::writeFile(*reply, categoryFile(baiKeType_));
            return categoriesArrived(std::move(*categories.value()));
        }
        // The categories kept stay in their file; a refusal's own words are told besides.
        if (auto message = categories.refusalMessage(); message && !message->empty()) toast(*message);
        return baikeRequestFailed();
    }
    if (tag < 1000) return;
    const int section = int(tag - 1000);
    const auto pending = pendingSections_.find(section);
    // Only a section still waiting under the current categories takes a reply; a second reply for
    // the same section finds its record gone.
    if (pending == pendingSections_.end() || pending->second != categoryGeneration_) return;
    pendingSections_.erase(pending);
    hideProgress();
    if (std::size_t(section) >= dataArray_.size()) return;
    auto& entries = dataArray_[std::size_t(section)];
    // Cleared before the reply is read, so a refusal leaves the section empty, which is the
    // condition tap checks before asking again.
    entries.clear();
    ServiceResult<std::vector<TTJJBKInfo>> list = HealthBKData::readEntries(reply);
    if (!list) {
        // The section closes again, so that opening it asks anew.
        showArray_[std::size_t(section)] = "0";
        toast(list.failureText(kFailureText));
    } else {
        entries = std::move(*list.value());
    }
    flTable_->reloadData();
}

void HealthBKViewController::baikeRequestFailed() {
    hideProgress();
    pointView();
}

void HealthBKViewController::hideProgress() { pf::ProgressHUD::hideAllHUDsForView(*scrollView_, true); }

// The view is made at the first failure, sized to the content area of that moment, and the same
// one is added again at later failures.
void HealthBKViewController::pointView() {
    if (!pointView_) pointView_ = std::make_shared<QRBPointOutView>(contentView()->bounds());
    contentView()->addSubview(pointView_);
}

// ---- the index ----

void HealthBKViewController::reloadDataformNetworkforListWithBKType(std::int64_t type) {
    // With a store file on the phone the index comes from its rows; without one the full list is
    // fetched, which also writes the store for the next visit.
    if (type != 1 && type != 2) return;
    const int kind = int(type);
    HealthBKStore& store = healthBKStore(kind);
    if (store.exists()) {
        // The rows are read before the changes are applied to the store, so the index on show does
        // not hold those changes; they appear the next time the store is read.
        installIndex(HealthBKData::groupStored(kind, store.selectAll()));
        if (auto message = HealthBKData::applyChanges(kind)) toast(*message);
        return;
    }
    auto install = handles_.bind([this](ServiceResult<HealthBKIndex> index) {
        if (HealthBKIndex* fetched = index.value()) return installIndex(std::move(*fetched));
        toast(index.failureText(kFailureText));
    });
    // The fetch blocks until its reply, so it runs on a background queue. The result returns to
    // the main queue because installing it touches views.
    pf::ConcurrentQueue::global().async([kind, install = std::move(install)] {
        auto index = HealthBKData::fetchAndStore(kind);
        pf::dispatchMainAsync([install, index = std::move(index)]() mutable { install(std::move(index)); });
    });
}

// The index must be replaced before the reload, since the table reads its keys and rows from
// index_. The bar gets the same keys, so a place in the bar is also a section number.
void HealthBKViewController::installIndex(HealthBKIndex index) {
    index_ = std::move(index);
    syTable_->reloadData();
    indexBar_->setTitles(index_.keys);
}

// ---- the lists ----

int HealthBKViewController::numberOfSections(pf::TableView& tv) {
    return &tv == flTable_.get() ? int(sectionDataArray_.size()) : int(index_.keys.size());
}

int HealthBKViewController::numberOfRows(pf::TableView& tv, int section) {
    if (section < 0) return 0;
    if (&tv == flTable_.get())
        return isSectionOpen(section) ? int(dataArray_[std::size_t(section)].size()) : 0;
    if (std::size_t(section) >= index_.keys.size()) return 0;
    return int(index_.count(index_.keys[std::size_t(section)]));
}

std::shared_ptr<pf::TableViewCell> HealthBKViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    const bool category = &tv == flTable_.get();
    const char* identifier = category ? "HealthBKCategoryCell" : "HealthBKIndexCell";
    // Each table has its own identifier because category cells get a background colour when made.
    // Font, rule and colours are set only then; a reused cell gets just new text.
    auto cell = tv.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, identifier);
        cell->textLabel()->setFont(pf::Font::systemFont(kFont));
        cell->textLabel()->setNumberOfLines(2);
        cell->contentView()->addSubview(line(kLineInset, kRowHeight - kLine, tv.bounds().width() - kLineInset));
        if (category) {
            cell->setBackgroundColor(kRowBackground);
            cell->contentView()->setBackgroundColor(kRowBackground);
        }
    }
    // Stays empty when the path is out of range, and is still set below, so a reused cell does not
    // keep its former name.
    std::string text;
    if (category) {
        if (isSectionOpen(path.section) && path.row >= 0 &&
            std::size_t(path.row) < dataArray_[std::size_t(path.section)].size())
            text = " " + dataArray_[std::size_t(path.section)][std::size_t(path.row)].Name;
    } else if (path.section >= 0 && std::size_t(path.section) < index_.keys.size()) {
        if (path.row >= 0)
            if (const TTJJBKInfo* e = index_.entry(index_.keys[std::size_t(path.section)], std::size_t(path.row)))
                text = e->Name;
    }
    cell->textLabel()->setText(text);
    return cell;
}

double HealthBKViewController::heightForHeader(pf::TableView& tv, int) {
    return &tv == flTable_.get() ? kHeaderHeight : kLetterHeaderHeight;
}

std::shared_ptr<pf::View> HealthBKViewController::viewForHeader(pf::TableView& tv, int section) {
    const double w = tv.bounds().width();
    if (&tv == syTable_.get()) {
        auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kLetterHeaderHeight));
        header->setBackgroundColor(kLineGrey);
        auto label = std::make_shared<pf::Label>(pf::Rect(13, 0, 190, kLetterHeaderHeight));
        label->setTextColor(kTitleGrey);
        label->setBackgroundColor(pf::Color::clear());
        if (section >= 0 && std::size_t(section) < index_.keys.size()) label->setText(index_.keys[std::size_t(section)]);
        header->addSubview(label);
        return header;
    }
    const std::string title = sectionTitle(section);
    const bool group = isGroupName(title);
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeaderHeight));
    header->setTag(kFirstHeaderTag + section);
    header->setBackgroundColor(group ? kGroupBackground : pf::Color::whiteColor());
    auto label = std::make_shared<pf::Label>(pf::Rect(10, 7.5, 200, 30));
    label->setFont(group ? pf::Font::boldSystemFont(kFont) : pf::Font::systemFont(kFont));
    label->setTextColor(kTitleGrey);
    label->setText(title);
    header->addSubview(label);
    // A group heading shows no arrow, matching tap, which ignores it. The arrow image is chosen
    // when the header is built, which is why tap reloads the section after changing its state.
    if (!group) {
        auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed(isSectionOpen(section) ? "bottom_jb" : "right_jb"));
        arrow->setFrame(pf::Rect(w - 23, 14, kArrow, kArrow));
        header->addSubview(arrow);
    }
    header->addSubview(line(0, kHeaderHeight - kLine, w));
    header->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        handles_.bind([this, section](pf::GestureRecognizer&) { tap(section); })));
    return header;
}

std::vector<std::string> HealthBKViewController::sectionIndexTitles(pf::TableView& tv) {
    return &tv == syTable_.get() ? index_.keys : std::vector<std::string>{};
}

int HealthBKViewController::sectionForSectionIndexTitle(pf::TableView& tv, const std::string&, int index) {
    double offset = 0;
    for (int i = 0; i < index && std::size_t(i) < index_.countsArray.size(); ++i)
        offset += kRowHeight * double(index_.countsArray[std::size_t(i)]);
    tv.setContentOffset(pf::Point{0, offset}, true);
    return index;
}

void HealthBKViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.section < 0 || path.row < 0) return;
    // Points into dataArray_ or index_, so it must be used before either of them is replaced.
    const TTJJBKInfo* chosen = nullptr;
    if (&tv == flTable_.get()) {
        if (std::size_t(path.section) < dataArray_.size() && std::size_t(path.row) < dataArray_[std::size_t(path.section)].size())
            chosen = &dataArray_[std::size_t(path.section)][std::size_t(path.row)];
    } else if (std::size_t(path.section) < index_.keys.size()) {
        chosen = index_.entry(index_.keys[std::size_t(path.section)], std::size_t(path.row));
    }
    if (chosen) open(*chosen);
}

void HealthBKViewController::open(const TTJJBKInfo& entry) {
    auto* nav = navigationController();
    if (!nav) return;
    // Exam items are handed to the installed reading door by name and ID; only type 2 entries
    // build the detail request and page below.
    if (baiKeType_ != 2) return reading_doors::installed().openRecognisedItem(*nav, entry.Name, entry.ID);
    QueryItems q;
    q.add("YYBH", kHospital).add("JBBH", entry.ID);
    pf::HttpRequest request(JSONParser::apiAddress("api/Sick/SickDetail") + "?" + q.str());
    request.timeoutSeconds = 13;
    // The detail is asked for afresh each time, passing over local and remote caches, with a limit
    // of 13 seconds.
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    auto page = std::make_shared<JiBingViewController>();
    page->setGetDoctorArray({"全科", ""});
    page->setGetOrPoseMode(0);
    page->setAllDataKey("JBJD");
    page->setCurrentTitle(entry.Name);
    page->setJibingRequest(request);
    nav->pushViewController(page, true);
}
