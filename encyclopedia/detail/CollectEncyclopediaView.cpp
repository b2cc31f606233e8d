/*
 * Shows a member's collected encyclopedia entries as a paged list and opens the detail page of a
 * tapped one. The base list asks for a page through ask, which fetches it with
 * ency_calls::collectedPage and answers with its rows or a failure; cellFor draws each row, and
 * open picks the detail page by the entry's kind. Each opened page gets this view as its weak
 * delegate, and changeCollectStateWithModel reloads the list.
 */
#include "encyclopedia/detail/CollectEncyclopediaView.h"

#include "encyclopedia/detail/EncyCollectCalls.h"
#include "encyclopedia/detail/EncyTableViewCell.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "foundation/ui/UIView_FirstViewController.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "screens/BasesViewController.h"
#include "screens/Theme.h"

namespace {
// A detail page with its number and name as the collected entry gives them.
template <class Page>
std::shared_ptr<Page> detailPage(void (Page::*setNumber)(std::optional<std::string>),
                                 void (Page::*setName)(std::optional<std::string>),
                                 const ency_calls::CollectedEntry& record) {
    // The setters are passed as member pointers, so only pages whose setters take an optional text
    // by value fit here. An absent number or title is handed on as absent.
    auto page = std::make_shared<Page>();
    (page.get()->*setNumber)(record.XXBH);
    (page.get()->*setName)(record.Title);
    return page;
}
}  // namespace

namespace {
paged_list::Options listOptions() {
    paged_list::Options o;
    o.pullUpTitles.pulling = paged_list::kPullingToRefresh;
    o.clearOnReload = paged_list::Clear::WhenSent;
    o.emptyText = CollectEncyclopediaView::kNothingCollected;
    // The end of the list is told by the server's count, below.
    o.emptyPageSaysNoMore = false;
    return o;
}
}  // namespace

// The callbacks given to the base capture this while the object is still being built, so they must
// not run before construction ends.
CollectEncyclopediaView::CollectEncyclopediaView(pf::Rect frame)
    : PagedList<ency_calls::CollectedEntry>(
          frame, listOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
          RowMaker{.cell = [this](pf::TableView& tv, const pf::IndexPath& path,
                                  const ency_calls::CollectedEntry& record) { return cellFor(tv, path, record); },
                   .height = [](const ency_calls::CollectedEntry&, int) { return EncyTableViewCell::kHeight; },
                   .tap = [this](pf::TableView&, const pf::IndexPath&, const ency_calls::CollectedEntry& record) {
                       open(record);
                   }}) {
    setBackgroundColor(pf::Color::whiteColor());
    table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    setFailureHandler([this](const ServiceResult<Page>& failed) {
        BasesViewController::toastOver(*this, failed.failureText(BasesViewController::kNetworkFailure));
    });
}

// Each reply leads to one answer, either the failure or the rows. The total is left empty, so the
// server's count is used only here.
void CollectEncyclopediaView::ask(int page, ServiceCallback<Page> answer) {
    ency_calls::collectedPage(
        kPageSize, page,
        // Bound as the list binds its loads: the reply of a load read again since says nothing.
        loads_.bind([this, page, answer](ServiceResult<ency_calls::CollectedPage> result) {
            // A reply without its list is no page: it fails, the rows shown stay.
            ency_calls::CollectedPage* collected = result.value();
            if (!collected) return answer(result.failureAs<Page>());
            // The rows are moved out, but count stays readable for the check after it. With a
            // count of 0, page 3 shows the last-page toast, while page 1 shows none.
            answer(Page{.rows = std::move(collected->rows), .total = std::nullopt});
            // A later page the server counts nothing for ends the list.
            if (page != 1 && collected->count == 0) BasesViewController::toastOver(*this, kLastPage);
        }));
}

// The argument is ignored: whichever entry changed, the list is asked for anew.
void CollectEncyclopediaView::changeCollectStateWithModel(const std::string&) { reload(); }

std::shared_ptr<pf::TableViewCell> CollectEncyclopediaView::cellFor(pf::TableView& tv, const pf::IndexPath& path,
                                                                    const ency_calls::CollectedEntry& record) {
    // The cast gives null both for an empty reuse queue and for a cell of another type; either way
    // a new cell is made.
    auto reused = std::dynamic_pointer_cast<EncyTableViewCell>(tv.dequeueReusableCellWithIdentifier(EncyTableViewCell::kIdentifier));
    auto cell = reused ? reused : std::make_shared<EncyTableViewCell>();
    cell->loadDataWithDictionary(record.Title, record.SCLB, record.SCSJ, record.SCCS);
    // Row 0 gets the screen background, row 1 white, and so on. The colour is set on every call
    // because a reused cell still has that of its former row.
    const pf::Color background = path.row % 2 == 1 ? pf::Color::whiteColor() : theme::kScreenBackground;
    cell->setBackgroundColor(background);
    cell->contentView()->setBackgroundColor(background);
    return cell;
}

void CollectEncyclopediaView::open(const ency_calls::CollectedEntry& record) {
    pf::ViewController* shower = UIView_FirstViewController::firstViewController(*this);
    pf::NavigationController* nav = shower ? shower->navigationController() : nullptr;
    // Without a navigation controller there is nowhere to push a page, so the tap does nothing.
    if (!nav) return;
    // A weak reference lets a detail page outlive this view without keeping it alive.
    const auto delegate = pf::weakAs<QDCollectDelegate>(this);
    std::shared_ptr<pf::ViewController> page;
    // The kind decides both the page class and which setter receives XXBH, so a new kind needs its
    // own case.
    switch (record.kind()) {
        case 0: {
            auto p = detailPage(&JYJBXXDetailViewController::setJYJBBH, &JYJBXXDetailViewController::setJYJBMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 1: {
            auto p = detailPage(&JBBKDetailViewController::setJBBH, &JBBKDetailViewController::setJBMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 2: {
            auto p = detailPage(&YYBKDetailViewController::setYPXXBH, &YYBKDetailViewController::setYPMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 3: {
            auto p = detailPage(&ZZBKDetailViewController::setZZBH, &ZZBKDetailViewController::setZZMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        // This page takes its title through setBarTitle, given a plain text, so it is filled by
        // hand and an absent title becomes empty.
        case 4: {
            auto p = std::make_shared<YDBKDetailViewController>();
            p->setYDXXBH(record.XXBH);
            p->setBarTitle(record.Title.value_or(""));
            p->setDelegate(delegate);
            page = p;
            break;
        }
        case 5: {
            auto p = detailPage(&JYBKKPDetailViewController::setJYKPBH, &JYBKKPDetailViewController::setJYKPMC, record);
            p->setDelegate(delegate);
            page = p;
            break;
        }
        // An entry of any other kind opens nothing.
        default: return;
    }
    // The push comes last, once number, title and delegate are set.
    nav->pushViewController(page, true);
}
