/*
 * Sets up a server-paged list of medicine products and supplies its callbacks: ask() fetches a
 * page, the row maker fills a cell and open() pushes the tapped product's page. The number and
 * name should be set before the views are built, because the title is read once in buildViews()
 * while ask() reads both for each page.
 */
#include "encyclopedia/browse/YPBKFLViewController.h"

#include "encyclopedia/browse/YPBKFLTableViewCell.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr const char* kProductCell = "cell_id";
}  // namespace

YPBKFLViewController::YPBKFLViewController()
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

// Before buildViews() has made the list there is nothing to refer to, so a shared empty vector
// stands in and the returned reference stays valid.
const std::vector<YPBKProductModel>& YPBKFLViewController::products() const {
    static const std::vector<YPBKProductModel> none;
    return list_ ? list_->rows() : none;
}

void YPBKFLViewController::buildViews() {
    setBarTitle(YPXXFLMC_.value_or(""));
    list_ = baike_list::add<YPBKProductModel>(
        *this, 0, baike_list::options(),
        handles_.bind([this](int page, ServiceCallback<List::Page> answer) { ask(page, std::move(answer)); }),
        List::RowMaker{
            .cell =
                [](pf::TableView& tv, const pf::IndexPath&, const YPBKProductModel& product) {
                    // The cast gives null when no cell is waiting or the waiting one is of another
                    // class; both cases end in a new cell under the same identifier.
                    auto reused =
                        std::dynamic_pointer_cast<YPBKFLTableViewCell>(tv.dequeueReusableCellWithIdentifier(kProductCell));
                    auto cell = reused ? reused : std::make_shared<YPBKFLTableViewCell>(kProductCell);
                    cell->setModel(product);
                    return std::shared_ptr<pf::TableViewCell>(cell);
                },
            .height = [](const YPBKProductModel&, int) { return YPBKFLTableViewCell::kRowHeight; },
            .tap = handles_.bind(
                [this](pf::TableView&, const pf::IndexPath&, const YPBKProductModel& product) { open(product); })});
}

// A number that is set wins over the name, even an empty one: the test is whether the optional
// holds a value, not whether its text is blank.
void YPBKFLViewController::ask(int page, ServiceCallback<List::Page> answer) {
    auto& service = BaiKeNetworkService::shareNetworkService();
    auto rows = baike_list::asPage<YPBKProductModel>(std::move(answer));
    if (YPXXFLBH_)
        service.getYPXXListWithYPXXFLBH(YPXXFLBH_, std::to_string(page), std::string(kPageSize), std::move(rows));
    else
        service.getYPXXListWithYPXXMC(YPXXFLMC_, std::to_string(page), std::string(kPageSize), std::move(rows));
}

void YPBKFLViewController::open(const YPBKProductModel& product) {
    auto* nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<YYBKDetailViewController>();
    page->setYPXXBH(product.YPBH);
    page->setYPMC(product.YPMC);
    nav->pushViewController(page, true);
}
