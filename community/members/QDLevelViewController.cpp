/*
 * Fetches the level list once and lays it out as a grid of badge, name and score. buildViews
 * starts the request, and a readable reply goes to createUI, which makes one cell per level and
 * keeps it in cells_ in reply order.
 */
#include "community/members/QDLevelViewController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
// The parts of a cell stack exactly: badge 5 to 30, name 30 to 55, score 55 to 80, which is
// kCellHeight. Changing one height means moving the others.
constexpr double kLevelTop = 10, kCellHeight = 80, kLevelBadge = 25, kBadgeTop = 5, kNameTop = 30, kScoreTop = 55,
                 kLevelLine = 25;
const pf::Color kLevelGrey = theme::kBodyText;

std::shared_ptr<pf::Label> line(double top, double width, const std::string& text) {
    auto l = std::make_shared<pf::Label>(pf::Rect(0, top, width, kLevelLine));
    l->setText(text);
    l->setFont(pf::Font::systemFont(13));
    l->setTextColor(kLevelGrey);
    l->setTextAlignment(pf::TextAlignment::Center);
    return l;
}
}  // namespace

QDLevelViewController::QDLevelViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = "个人社区", .stackBar = ScreenBar::StackBar::Hidden}) {}

void QDLevelViewController::buildViews() { supporData(); }

void QDLevelViewController::supporData() {
    auto* over = totalBkgView().get();
    showBusy(BusyText::LoadingPleaseWait, over);
    member_calls::levels(handles_.bind([this, over](ServiceResult<std::vector<member_calls::Level>> result) {
        // Comes first so that the indicator also goes away when the request failed.
        hideBusy(over);
        // A reply that cannot be read, or holds no list of levels, failed like no reply.
        if (!result.value()) return toast(result.failureText());
        createUI(*result.value());
    }));
}

// Adds to the page and to cells_ without clearing either, so it is meant to run once per screen.
// An empty list adds nothing.
void QDLevelViewController::createUI(const std::vector<member_calls::Level>& levels) {
    const double w = totalBkgView()->bounds().width() / 4;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const member_calls::Level& level = levels[i];
        // The remainder gives the column and the whole-number quotient the row. With a view 320
        // wide, level index 5 falls in column 1, row 1, so its cell sits at x = 80, y = 10 + 80 =
        // 90. The quotient must be taken before the conversion to double, or rows would get
        // fractional offsets.
        auto cell = std::make_shared<pf::View>(pf::Rect(double(i % 4) * w, kLevelTop + kCellHeight * double(i / 4), w, kCellHeight));
        auto badge = std::make_shared<pf::ImageView>(pf::Rect((w - kLevelBadge) / 2, kBadgeTop, kLevelBadge, kLevelBadge));
        pf::ImageDownloader::setImage(*badge, level.level_image, nullptr);
        cell->addSubview(badge);
        cell->addSubview(line(kNameTop, w, "LV." + level.level_name));
        cell->addSubview(line(kScoreTop, w, level.level_score + "积分"));
        totalBkgView()->addSubview(cell);
        cells_.push_back(cell);
    }
}
