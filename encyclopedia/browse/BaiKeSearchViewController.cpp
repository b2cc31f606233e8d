#include "encyclopedia/browse/BaiKeSearchViewController.h"

#include "encyclopedia/browse/JBBKSearchFLViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "services/SoapReply.h"

namespace {
constexpr const char* kHitCell = "BaiKeSearchHitCell";
constexpr double kNoMoreSeconds = 1;

// Envelope / soap:Body / <method>Response / <method>Result / list / row / field, in one
// pass. Field texts are trimmed as the reply reader trims them; a field holding elements is
// no text.
struct HitEvents final : pf::XmlEventSink {
    // The shape's names, measured once: every element of the reply is compared with them.
    struct Names {
        std::string_view list, row, kind, number, name;
    };
    Names shape;
    std::string response, result;
    std::vector<BaiKeSearchHit> hits;
    int depth = 0, matched = 0;
    BaiKeText* field = nullptr;
    std::string text;
    bool nested = false;

    explicit HitEvents(const BaiKeSearchViewController::ReplyShape& s)
        : shape{s.list, s.row, s.kind, s.number, s.name},
          response(std::string(s.method) + "Response"),
          result(std::string(s.method) + "Result") {}

    bool matches(int level, std::string_view name) const {
        switch (level) {
            case 0: return true;
            case 1: return name == "soap:Body";
            case 2: return name == response;
            case 3: return name == result;
            case 4: return name == shape.list;
            case 5: return name == shape.row;
            default: return false;
        }
    }
    void startElement(std::string_view name, const char* const*) override {
        if (matched == depth && depth <= 5 && matches(depth, name)) {
            matched = depth + 1;
            if (depth == 5) {
                if (hits.empty()) hits.reserve(32);  // a page holds twenty
                hits.emplace_back();
            }
        } else if (matched == 6 && depth == 6) {
            BaiKeSearchHit& hit = hits.back();
            field = name == shape.kind ? &hit.kind : name == shape.number ? &hit.number : name == shape.name ? &hit.name : nullptr;
            text.clear();
            nested = false;
        } else if (matched == 6 && depth > 6) {
            nested = true;
        }
        ++depth;
    }
    void characters(std::string_view s) override {
        if (matched == 6 && depth == 7 && field) text.append(s);
    }
    void endElement(std::string_view) override {
        --depth;
        if (matched == 6 && depth == 6 && !nested && field) field->emplace(pf::Text::trimmedView(text));
        if (matched == depth + 1) matched = depth;
    }
};
}  // namespace

std::vector<BaiKeSearchHit> BaiKeSearchViewController::readHits(const pf::Bytes& data, const ReplyShape& shape) {
    HitEvents events(shape);
    pf::XmlParser parser;
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (parser.parse(bytes, events)) return std::move(events.hits);
    // A reply the pass refuses (a hit with characters XML cannot carry, say): the reply
    // reader leaves such hits out and reads the others.
    const auto result = SoapReply::resultOf(data, shape.method, {shape.row});
    std::vector<BaiKeSearchHit> out;
    for (const pf::Value* r : BaiKeCacheTool::rowsOf(result ? &*result : nullptr, shape.list, shape.row))
        out.push_back({r->text(shape.kind), r->text(shape.number), r->text(shape.name)});
    return out;
}

BaiKeSearchViewController::BaiKeSearchViewController(const ReplyShape& shape, pf::Color rowText)
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}), shape_(shape), rowText_(rowText) {}

void BaiKeSearchViewController::buildViews() {
    setBarTitle(gjz_);
    auto list = baike_list::addPagedList(*this, *this, *this, handles_.bind([this] { getMore(); }));
    tableView_ = list.table;
    footer_ = list.footer;
    supportDataWithPageIndex(1);
}

void BaiKeSearchViewController::getMore() { supportDataWithPageIndex(pageIndex_ + 1); }

void BaiKeSearchViewController::supportDataWithPageIndex(int page) {
    if (loading_) return;
    loading_ = true;
    requestPage(std::to_string(page),
                handles_.bind([this, page](const pf::Bytes& data) { pageArrived(page, readHits(data, shape_)); }),
                handles_.bind([this] {
                    loading_ = false;
                    toast(kNetworkFailure);
                    footer_->endRefreshing();
                }));
}

void BaiKeSearchViewController::pageArrived(int page, std::vector<BaiKeSearchHit> pageHits) {
    loading_ = false;
    if (!pageHits.empty()) {
        pageIndex_ = page;
        if (hits_.empty()) {
            hits_.assign(std::make_move_iterator(pageHits.begin()), std::make_move_iterator(pageHits.end()));
            tableView_->reloadData();
            return footer_->endRefreshing();
        }
        // A later page's hits are added after the others: the rows on the screen stay as they are.
        std::vector<pf::IndexPath> added;
        for (std::size_t i = 0; i < pageHits.size(); ++i) added.push_back({0, int(hits_.size() + i)});
        hits_.insert(hits_.end(), std::make_move_iterator(pageHits.begin()), std::make_move_iterator(pageHits.end()));
        tableView_->insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
        return footer_->endRefreshing();
    }
    if (hits_.empty()) toast(kNoHits);
    footer_->setTitle(kNoMore, pf::RefreshState::Refreshing);
    footer_->endRefreshing();
    pf::dispatchAfter(kNoMoreSeconds, handles_.bind([this] {
        footer_->setTitle(kRefreshing, pf::RefreshState::Refreshing);
        footer_->endRefreshing();
    }));
}

std::shared_ptr<pf::TableViewCell> BaiKeSearchViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kHitCell);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kHitCell);
    cell->textLabel()->setTextColor(rowText_);
    const bool inside = path.row >= 0 && std::size_t(path.row) < hits_.size();
    cell->textLabel()->setText(inside ? hits_[std::size_t(path.row)].name.value_or("") : "");
    return cell;
}

void BaiKeSearchViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || std::size_t(path.row) >= hits_.size()) return;
    openHit(hits_[std::size_t(path.row)]);
}

// The disease search.

const BaiKeSearchViewController::ReplyShape JBBKSearchViewController::kShape = {
    "GetJBJGList", "JBJGList", "BK_JBJG", "JBJGLB", "JBJGBH", "JBJGMC"};

JBBKSearchViewController::JBBKSearchViewController() : BaiKeSearchViewController(kShape, pf::Color::black()) {}

void JBBKSearchViewController::requestPage(const std::string& page, std::function<void(const pf::Bytes&)> arrived,
                                           std::function<void()> failed) {
    BaiKeNetworkService::shareNetworkService().getJBJGListWithKeyword(
        gjz(), page, std::string(kPageSize),
        [arrived = std::move(arrived)](const pf::HttpResponse&, const pf::Bytes& data) { arrived(data); },
        [failed = std::move(failed)](const pf::HttpError&, const pf::HttpResponse*) { failed(); });
}

void JBBKSearchViewController::openHit(const BaiKeSearchHit& hit) {
    auto* nav = navigationController();
    if (!nav) return;
    if (hit.kind == "1") {
        auto list = std::make_shared<JBBKSearchFLViewController>();
        list->setJBJGBH(hit.number);
        list->setJBJGMC(hit.name);
        nav->pushViewController(list, true);
    } else if (hit.kind == "2") {
        auto page = std::make_shared<JBBKDetailViewController>();
        page->setJBBH(hit.number);
        page->setJBMC(hit.name);
        nav->pushViewController(page, true);
    }
}

// The medicine search.

const BaiKeSearchViewController::ReplyShape YPBKSearchViewController::kShape = {
    "GetYPJGList", "YPJGList", "BK_YPJG", "YPJGLB", "YPJGBH", "YPJGMC"};

YPBKSearchViewController::YPBKSearchViewController()
    : BaiKeSearchViewController(kShape, pf::Color::darkGray()) {}

void YPBKSearchViewController::requestPage(const std::string& page, std::function<void(const pf::Bytes&)> arrived,
                                           std::function<void()> failed) {
    BaiKeNetworkService::shareNetworkService().getYPJGListWithKeyword(
        gjz(), page, std::string(kPageSize),
        [arrived = std::move(arrived)](const pf::HttpResponse&, const pf::Bytes& data) { arrived(data); },
        [failed = std::move(failed)](const pf::HttpError&, const pf::HttpResponse*) { failed(); });
}

void YPBKSearchViewController::openHit(const BaiKeSearchHit& hit) {
    auto* nav = navigationController();
    if (!nav) return;
    const std::int64_t kind = pf::Text::integerValue(hit.kind.value_or(""));
    if (kind == 1) {
        auto list = std::make_shared<YPBKFLViewController>();
        list->setYPXXFLBH(hit.number);
        list->setYPXXFLMC(hit.name);
        nav->pushViewController(list, true);
    } else if (kind == 2) {
        auto page = std::make_shared<YYBKDetailViewController>();
        page->setYPMC(hit.name);
        page->setYPXXBH(hit.number);
        nav->pushViewController(page, true);
    }
}
