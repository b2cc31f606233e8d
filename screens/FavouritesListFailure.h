#pragma once
// What a favourites page of doctors (专家, 咨询) says of a page that did not come. A lost
// sign-in (ReturnSuccess -1) shows the empty look, signs the member out and tells him so,
// once: with the server's words where they say it themselves (they name 登录), else with
// "登录已失效，请重新登录" (words such as "服务暂停，请稍后再试" would leave him not knowing he
// was signed out); every other failure (no answer, a refusal, an empty, null or cut-off
// reply) tells the refusal's message, else "网络不给力啊", and keeps what is shown: a page the
// server never listed is not one without doctors.
#include <string>

#include "doors/AccountDoors.h"
#include "platform/core/Text.h"
#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

namespace favourites_list {

// What tells the member of a sign-out on a lost sign-in.
template <class Page>
std::string signOutText(const ServiceResult<Page>& result) {
    const auto words = result.refusalMessage();
    return words && pf::Text::contains(*words, "登录") ? *words : std::string(kSessionEndedText);
}

template <class Page>
void failed(PagedListView& list, const ServiceResult<Page>& result) {
    if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
        list.showEmptyLook();
        BaseScreen::toastOver(list, signOutText(result));
        AccountDoors::installed().signOut();
        return;
    }
    BaseScreen::toastOver(list, result.failureText(paged_list::kFailure));
}

}  // namespace favourites_list
