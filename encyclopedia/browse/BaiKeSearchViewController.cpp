/*
 * Runs a keyword search as a paged list of names. The base class builds the list and routes each
 * page request and each tap to requestPage and openHit, which the disease and medicine classes
 * implement with their own service call and target screens. The keyword has to be set before the
 * views are built, because building them sets the title and asks page 1 at once.
 */
#include "encyclopedia/browse/BaiKeSearchViewController.h"

#include "encyclopedia/browse/JBBKSearchFLViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr const char* kHitCell = "BaiKeSearchHitCell";
}  // namespace

BaiKeSearchViewController::BaiKeSearchViewController(pf::Color rowText)
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}), rowText_(rowText) {}

const std::vector<BaiKeSearchHit>& BaiKeSearchViewController::hits() const {
    // Returned by reference while there is no list yet, so it must outlive the call; hence the
    // static.
    static const std::vector<BaiKeSearchHit> none;
    return list_ ? list_->rows() : none;
}

void BaiKeSearchViewController::buildViews() {
    setBarTitle(gjz_);
    // The add call asks page 1 before it returns, so list_ is still null during that first
    // request. The accessors answer with empty values until it is assigned.
    list_ = baike_list::add<BaiKeSearchHit>(
        *this, 0, baike_list::options(kNoHits),
        handles_.bind([this](int page, ServiceCallback<List::Page> answer) {
            // The service takes the page number as text and answers with bare rows; asPage wraps
            // them into the page type the list expects.
            requestPage(std::to_string(page), baike_list::asPage<BaiKeSearchHit>(std::move(answer)));
        }),
        List::RowMaker{.cell =
                           [this](pf::TableView& tv, const pf::IndexPath&, const BaiKeSearchHit& hit) {
                               auto cell = tv.dequeueReusableCellWithIdentifier(kHitCell);
                               if (!cell)
                                   cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kHitCell);
                               // Colour and text are set on every pass, because a reused cell
                               // still carries the previous row's.
                               cell->textLabel()->setTextColor(rowText_);
                               cell->textLabel()->setText(hit.name.value_or(""));
                               return cell;
                           },
                       .height = nullptr,
                       .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&, const BaiKeSearchHit& hit) {
                           openHit(hit);
                       })});
}

// The disease search.

JBBKSearchViewController::JBBKSearchViewController() : BaiKeSearchViewController(pf::Color::black()) {}

void JBBKSearchViewController::requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) {
    // The keyword is read again for each page, so changing it after page 1 would mix the hits of
    // two searches in one list.
    BaiKeNetworkService::shareNetworkService().getJBJGListWithKeyword(gjz(), page, std::string(kPageSize),
                                                                     std::move(done));
}

void JBBKSearchViewController::openHit(const BaiKeSearchHit& hit) {
    auto* nav = navigationController();
    if (!nav) return;
    // The kind is compared as text, so "01" or a missing kind matches neither branch and the tap
    // does nothing.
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

YPBKSearchViewController::YPBKSearchViewController() : BaiKeSearchViewController(pf::Color::darkGray()) {}

void YPBKSearchViewController::requestPage(const std::string& page, BaiKeNetworkService::SearchDone done) {
    BaiKeNetworkService::shareNetworkService().getYPJGListWithKeyword(gjz(), page, std::string(kPageSize),
                                                                     std::move(done));
}

void YPBKSearchViewController::openHit(const BaiKeSearchHit& hit) {
    auto* nav = navigationController();
    if (!nav) return;
    // A missing kind is read as empty text; the number is then compared, so 1 opens a category and
    // 2 an entry.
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
