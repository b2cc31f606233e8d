#pragma once
// 百科, the encyclopedia hub. Under its own blue bar a picture banner opens the health
// self-test; below it eight square tiles, three to a row, open the encyclopedias: exam items,
// exam abnormalities, genes, diseases, medicines, symptoms, nutrition and sport. Every tile
// tap records the usage event "Encyclopedia" with the tile's title as "EncyclopediaName";
// the banner records none. The hub reads nothing stored and needs no sign-in. While it is
// in front the stack's own bar is hidden; each screen it opens says what that bar does.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

class BaiKeViewController : public QRBCustomNavigationViewController {
public:
    // The tiles' tags are kFirstTileTag + their place in the table.
    static constexpr int kFirstTileTag = 100;

    BaiKeViewController();
    std::string className() const override { return "BaiKeViewController"; }

    // One tile: the picture centred above its title.
    std::shared_ptr<pf::View> createItemWithImageName(const std::string& imageName, const std::string& title);
    pf::ScrollView* scrollView() const { return scroll_.get(); }
    // The self-test banner above the tiles.
    pf::ImageView* banner() const { return banner_.get(); }

private:
    void buildViews() override;
    void itemViewTap(int tag);
    void GoToHealthTest();

    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::ImageView> banner_;
};
