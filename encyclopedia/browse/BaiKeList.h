#pragma once
// The encyclopedia's server lists (the searches, a category's medicines, the sports): a
// white list over the screen's content, 20 rows to a page from page 1, the next page asked
// by a pull-up. A page that brings rows goes in below the rows shown; an empty one says
// "没有啦..." in the footer for a second (the first page too), a failed one the toast
// "网络不给力", and a lost sign-in its words (else "登录已失效，请重新登录") with the member
// signed out (see EncyFailure.h). Either way the footer stops loading and the next pull asks
// the page that did not come again, so no row is listed twice.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "encyclopedia/EncyFailure.h"
#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

namespace baike_list {

inline constexpr const char* kPageSize = "20";
inline constexpr const char* kNoMore = "没有啦...";
inline constexpr const char* kRefreshing = "正在刷新...";

// The list's options; emptyToast, when given, is toasted when a first page brings nothing.
paged_list::Options options(const std::string& emptyToast = {});

// Whitens the screen.
void whiten(BasesViewController& screen);

// Whitens the screen, adds the list over its content from `top` down and asks page 1.
template <class Row>
std::shared_ptr<PagedList<Row>> add(BasesViewController& screen, double top, paged_list::Options listOptions,
                                    typename PagedList<Row>::Fetcher fetcher,
                                    typename PagedList<Row>::RowMaker rows) {
    whiten(screen);
    const pf::Rect area = screen.contentView()->bounds();
    auto list = std::make_shared<PagedList<Row>>(pf::Rect(0, top, area.width(), area.height() - top),
                                                 std::move(listOptions), std::move(fetcher), std::move(rows));
    list->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    PagedList<Row>* shown = list.get();
    const std::string failureText = list->options().failureText;
    list->setFailureHandler([shown, failureText](const ServiceResult<paged_list::Page<Row>>& result) {
        ency_failure::tell(result, failureText, [shown](const std::string& text) { BaseScreen::toastOver(*shown, text); });
    });
    screen.contentView()->addSubview(list);
    list->load();
    return list;
}

// A service's answer of a page's rows as the list's page (the server gives no total).
template <class Row>
ServiceCallback<std::vector<Row>> asPage(ServiceCallback<paged_list::Page<Row>> answer) {
    return [answer = std::move(answer)](ServiceResult<std::vector<Row>> result) {
        if (std::vector<Row>* rows = result.value()) return answer(paged_list::Page<Row>{std::move(*rows), {}});
        answer(result.template failureAs<paged_list::Page<Row>>());
    };
}

}  // namespace baike_list
