/*
 * Makes a page for an address and lets its back button either dismiss the page or fall through to
 * the base class, depending on the push tag.
 */
#include "news/TitleeViewController.h"

#include "screens/StandInPage.h"

std::shared_ptr<TitleeViewController> TitleeViewController::initWIthURLString(const std::optional<std::string>& url) {
    auto page = std::make_shared<TitleeViewController>();
    const std::string address = url.value_or("");
    // Only "://" counts as a scheme, so "host/a" gets the prefix and a missing address becomes the
    // bare prefix.
    page->urlString_ = address.find("://") == std::string::npos ? "http://" + address : address;
    return page;
}

void TitleeViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, title().value_or(""), false);
}

void TitleeViewController::leftBarButtonClick(pf::Button& button) {
    if (pushTag_ == "push") {
        dismissViewControllerAnimated(true);
        return;
    }
    QRBCustomNavigationViewController::leftBarButtonClick(button);
}
