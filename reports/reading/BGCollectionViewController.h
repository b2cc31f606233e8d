#pragma once
// The archive picker for report comparison, "档案选择". The opener sets the report kind
// BGLX ("(null)" or empty: the hospital exam reports; else a kind of the report store such
// as "体检报告") and pushes it.
//
// What the member sees: the signed-in account's reports of that kind as cards, two a row,
// newest first (the report's cover, hospital, number, name, sex and exam date); a tap on a
// card chooses it (a mark in its corner) or takes the choice back. The button at the
// bottom, "对比分析" with the number chosen, asks for at least two reports; the comparison
// itself is not part of this picker, so with two or more chosen the member is told which
// reports are chosen. Without reports a line says so.
#include <memory>
#include <string>
#include <vector>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/ui/CollectionView.h"
#include "doors/ArchiveDoors.h"

class BGCollectionViewController : public QRBCustomNavigationViewController,
                                   public pf::CollectionViewDataSource,
                                   public pf::CollectionViewDelegate {
public:
    static constexpr const char* kTitle = "档案选择";
    static constexpr const char* kCardIdentifier = "Cell";
    static constexpr double kButtonBarHeight = 60;

    BGCollectionViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "BGCollectionViewController"; }
    void buildViews() override;

    const std::string& BGLX() const { return BGLX_; }
    void setBGLX(std::string v) { BGLX_ = std::move(v); }

    // The reports shown and their choice flags (true: not chosen).
    const std::vector<HRInfo>& reports() const { return reports_; }
    const std::vector<bool>& choiceFlags() const { return flags_; }

    int numberOfItems(pf::CollectionView&, int section) override;
    std::shared_ptr<pf::CollectionViewCell> cellForItem(pf::CollectionView&, const pf::IndexPath&) override;
    void didSelectItem(pf::CollectionView&, const pf::IndexPath&) override;
    pf::Size sizeForItem(pf::CollectionView& cv, const pf::IndexPath&) override;
    pf::EdgeInsets insetForSection(pf::CollectionView&, int) override { return pf::EdgeInsets{10, 10, 10, 10}; }
    double minimumLineSpacingForSection(pf::CollectionView&, int) override { return 10; }
    double minimumInteritemSpacingForSection(pf::CollectionView&, int) override { return 10; }

private:
    void loadReports();
    void render() override;
    void compare();
    std::size_t chosenCount() const;

    std::string BGLX_;
    std::vector<HRInfo> reports_;
    std::vector<bool> flags_;
    std::shared_ptr<pf::CollectionView> collection_;
    std::shared_ptr<pf::Button> compareButton_;
    std::shared_ptr<pf::Label> emptyLabel_;
};
