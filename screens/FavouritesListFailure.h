#pragma once
// What a favourites page of doctors (专家, 咨询) says of a page that did not come. A lost
// sign-in (ReturnSuccess -1) shows the empty look, signs the member out and tells him so,
// once (ServiceResult::failureTextSigningOut); every other failure (no answer, a refusal, an
// empty, null or cut-off reply) tells the refusal's message, else "网络不给力啊", and keeps
// the rows shown: a page the server never listed is not one without doctors (a list that
// asks for it shows the failure look in place of its empty look).
#include "doors/AccountDoors.h"
#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

namespace favourites_list {

template <class Page>
void failed(PagedListView& list, const ServiceResult<Page>& result) {
    if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
        list.showEmptyLook();
        BaseScreen::toastOver(list, result.failureTextSigningOut());
        AccountDoors::installed().signOut();
        return;
    }
    list.tellFailure(result.failureText(paged_list::kFailure));
}

}  // namespace favourites_list
