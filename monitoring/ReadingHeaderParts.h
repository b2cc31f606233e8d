#pragma once
// What the blood-sugar gauge and the blood-pressure dial show alike: the member (avatar and
// name), the measuring time, and the question button.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The member as the gauge and the dial show him: the display name and personIconUrl, a
// one-character relation code or the address of his photo.
struct ReadingMember {
    std::optional<std::string> name;
    std::optional<std::string> personIconUrl;

    // From any member record with name() and personIconUrl().
    template <class Person>
    static ReadingMember of(const Person& person) {
        return {person.name(), person.personIconUrl()};
    }
};

class ReadingHeaderParts {
public:
    // "relationship_type_big_%02d" of a one-character relation code; nothing for an address.
    static std::optional<std::string> relationImageName(const std::optional<std::string>& personIconUrl);
    // A relation code shows its local picture; anything else is loaded as an address,
    // with "morentouxiang" until it arrives (also for an empty or absent address).
    static void showAvatar(pf::ImageView& view, const std::optional<std::string>& personIconUrl);
    // "%d-%02d-%02d %02d:%02d" of a server time (seconds dropped), its digits as written;
    // empty when it is not a server time.
    static std::string measuringTimeText(const std::optional<std::string>& checkTime);
    // The same of the present moment in the server's zone (Asia/Shanghai).
    static std::string currentTimeText();
    // The 30 x 30 question button with its two pictures.
    static std::shared_ptr<pf::Button> makeQuestionButton();

    // The top row, added to the view in this order: the measuring time centred across the
    // width (15-point, 50 high), the 30 x 30 round avatar at (10, 10) and the member's name
    // beside it (13-point, left-aligned).
    struct MemberRow {
        std::shared_ptr<pf::Label> time;
        std::shared_ptr<pf::ImageView> avatar;
        std::shared_ptr<pf::Label> name;
    };
    static MemberRow addMemberRow(pf::View& into, double width);
};
