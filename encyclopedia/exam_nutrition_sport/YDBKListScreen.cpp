/*
 * Connects a shared paged list to a subclass that supplies the request, the text colour and the
 * tap action. The list holds the rows and counts the pages; this class only turns its calls into
 * the subclass's ask and open.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKListScreen.h"

#include "encyclopedia/exam_nutrition_sport/YDBKTableViewCell.h"

YDBKListScreen::YDBKListScreen() : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

// Before addList has run there is no list, so a static empty vector stands in and the returned
// reference stays valid.
const std::vector<YDBKItemModel>& YDBKListScreen::dataArray() const {
    static const std::vector<YDBKItemModel> none;
    return list_ ? list_->rows() : none;
}

void YDBKListScreen::addList(double top) {
    list_ = baike_list::add<YDBKItemModel>(
        *this, top, baike_list::options(emptyToast()),
        handles_.bind([this](int page, ServiceCallback<List::Page> answer) {
            ask(page, baike_list::asPage<YDBKItemModel>(std::move(answer)));
        }),
        List::RowMaker{
            .cell =
                [this](pf::TableView& tv, const pf::IndexPath&, const YDBKItemModel& row) {
                    // Nothing to reuse, or a cell of another class, gives null here and a new cell
                    // is made.
                    auto reused = std::dynamic_pointer_cast<YDBKTableViewCell>(
                        tv.dequeueReusableCellWithIdentifier(YDBKTableViewCell::kIdentifier));
                    auto cell = reused ? reused : std::make_shared<YDBKTableViewCell>();
                    // Run for reused cells too, as they still carry an earlier row.
                    cell->show(row, nullptr, rowText());
                    return std::shared_ptr<pf::TableViewCell>(cell);
                },
            .height = [](const YDBKItemModel&, int) { return YDBKTableViewCell::kRowHeight; },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&, const YDBKItemModel& row) { open(row); })});
}
