#include "news/NewsRows.h"

#include <map>

#include "foundation/ui/UIView_FirstViewController.h"
#include "news/NewsContentDetailViewController.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/ShellTabBars.h"

namespace news_rows {

std::shared_ptr<pf::Label> label(double fontSize, pf::Color colour, bool bold) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(bold ? pf::Font::boldSystemFont(fontSize) : pf::Font::systemFont(fontSize));
    l->setTextColor(colour);
    return l;
}

std::shared_ptr<pf::Image> named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<pf::Image>> decoded;
    auto& image = decoded[name];
    if (!image) image = pf::Image::imageNamed(name);
    return image;
}

void showPicture(pf::ImageView& view, const std::string& address, std::string& shown) {
    if (view.image() && address == shown) return;
    shown = address;
    pf::ImageDownloader::setImage(view, address, named("def_02"));
}

void openArticle(pf::View& row, const NewsRecord& record, std::weak_ptr<collectionNewsDelegate> delegate) {
    pf::ViewController* screen = UIView_FirstViewController::firstViewController(row);
    pf::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    auto page = std::make_shared<NewsContentDetailViewController>();
    page->setModel(record);
    page->setDelegate(std::move(delegate));
    ShellTabBars::hideTabBars();
    nav->pushViewController(page, true);
}

}  // namespace news_rows
