/*
 * Builds the placeholder content of screens: a grey notice, alone or inside an empty list, and the
 * custom-bar page that puts one of the two below its title bar.
 */
#include "screens/StandInPage.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

namespace {
constexpr double kNoticeHeight = 40, kNoticeGap = 40;
}

namespace StandInPage {

// The label starts kNoticeGap below `top`, so a top of 0 puts it between 40 and 80.
std::shared_ptr<pf::Label> addNotice(pf::View& root, double top) {
    auto label = std::make_shared<pf::Label>(pf::Rect(0, top + kNoticeGap, root.bounds().width(), kNoticeHeight));
    label->setText(kNotice);
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setFont(pf::Font::systemFont(15));
    label->setTextColor(pf::Color::gray());
    label->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    root.addSubview(label);
    return label;
}

std::shared_ptr<pf::TableView> addEmptyList(pf::View& root, double top) {
    const pf::Rect b = root.bounds();
    auto table = std::make_shared<pf::TableView>(pf::Rect(0, top, b.width(), b.height() - top));
    table->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    // An empty footer keeps the table from drawing separator lines for rows it does not have.
    table->setTableFooterView(std::make_shared<pf::View>());
    root.addSubview(table);
    // The notice lies in the table's own coordinates, so it gets 0; passing top would count that
    // offset twice.
    addNotice(*table, 0);
    return table;
}

void buildCustomBarPage(QRBCustomNavigationViewController& screen, const std::string& title, bool tabRoot) {
    screen.setTitle(title);
    screen.titleLbl()->setText(title);
    if (tabRoot) {
        screen.leftBarButton()->setHidden(true);
    } else {
        screen.leftBarButton()->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    }
    screen.rightBarButton()->setHidden(true);
    auto root = screen.view();
    if (tabRoot) {
        addEmptyList(*root, QRBCustomNavigationViewController::kBarHeight);
    } else {
        addNotice(*root, QRBCustomNavigationViewController::kBarHeight);
    }
}

}  // namespace StandInPage
