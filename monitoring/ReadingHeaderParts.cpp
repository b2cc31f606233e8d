/*
 * Supplies the pieces of a reading header: avatar choice, time text, question button and the
 * member row. addMemberRow only builds and places the views and hands them back, so the caller
 * fills them, with showAvatar and the time texts for example. Both time texts go through
 * measuringTimeText and so have one format.
 */
#include "monitoring/ReadingHeaderParts.h"

#include "foundation/NSDate_Utils.h"
#include "foundation/ui/QRBTools.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

std::optional<std::string> ReadingHeaderParts::relationImageName(const std::optional<std::string>& personIconUrl) {
    // Exactly one UTF-16 unit counts as a code: "3" gives relationship_type_big_03, while an empty
    // text or an address gives nothing.
    if (!personIconUrl || pf::Text::utf16Length(*personIconUrl) != 1) return std::nullopt;
    return pf::format("relationship_type_big_%02d", pf::Text::integerValue(*personIconUrl));
}

void ReadingHeaderParts::showAvatar(pf::ImageView& view, const std::optional<std::string>& personIconUrl) {
    if (auto name = relationImageName(personIconUrl)) {
        // A download begun earlier for this view could otherwise arrive late and replace the
        // relation picture.
        pf::ImageDownloader::cancel(view);
        auto picture = MonitoringArtwork::named(*name);
        // A code without artwork falls back to the default portrait.
        view.setImage(picture ? picture : pf::Image::imageNamed("morentouxiang"));
        return;
    }
    pf::ImageDownloader::setImage(view, personIconUrl.value_or(""), pf::Image::imageNamed("morentouxiang"));
}

std::string ReadingHeaderParts::measuringTimeText(const std::optional<std::string>& checkTime) {
    auto date = QRBTools::changeChineseDateWithDate(checkTime);
    if (!date) return {};
    // Month, day, hour and minute are padded to two digits: 5 March 2024, 8:07 reads 2024-03-05
    // 08:07.
    return pf::format("%d-%02d-%02d %02d:%02d", NSDate_Utils::year(*date), NSDate_Utils::month(*date),
                      NSDate_Utils::day(*date), NSDate_Utils::hour(*date), NSDate_Utils::minute(*date));
}

std::string ReadingHeaderParts::currentTimeText() {
    return measuringTimeText(QRBTools::setDateFormatter()->stringFromDate(pf::Date::now()));
}

std::shared_ptr<pf::Button> ReadingHeaderParts::makeQuestionButton() {
    auto button = pf::Button::buttonWithType(pf::ButtonType::Custom);
    button->setBackgroundImage(MonitoringArtwork::named("new_quetion_for_blood"), pf::ControlState::Normal);
    button->setBackgroundImage(MonitoringArtwork::named("sense-click_bloodPressur"), pf::ControlState::Highlighted);
    return button;
}

ReadingHeaderParts::MemberRow ReadingHeaderParts::addMemberRow(pf::View& into, double width) {
    MemberRow row{UILabel_KLable_expend::makeLabel(15, theme::hex(0x999999), pf::TextAlignment::Center),
                  std::make_shared<pf::ImageView>(),
                  UILabel_KLable_expend::makeLabel(13, theme::kBodyText, pf::TextAlignment::Left)};
    row.time->setFrame(pf::Rect(0, 0, width, 50));
    into.addSubview(row.time);

    row.avatar->setFrame(pf::Rect(10, 10, 30, 30));
    // Half of the 30-point side makes the square a circle, and clipping cuts the picture to it.
    row.avatar->layer().setCornerRadius(15);
    row.avatar->setClipsToBounds(true);
    into.addSubview(row.avatar);

    // The avatar ends at 40, which leaves a gap of 5 before the name.
    row.name->setFrame(pf::Rect(45, 10, 60, 30));
    into.addSubview(row.name);
    return row;
}
