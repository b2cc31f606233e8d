#pragma once
// Small things the reading screens share: the member's signed-in values for the news
// signature, and pushing the interpretation of one exam item.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class View;
class ViewController;
}  // namespace pf

class ReadingSupport {
public:
    using Text = std::optional<std::string>;

    // True when a member is signed in ("isload" is 1).
    static bool isSignedIn();
    // The member number, mobile number and random tag of the signed-in member for the
    // news signature; empty member number and mobile when signed out.
    struct Signature {
        Text HYBH, mobile, rand;
    };
    static Signature newsSignature();

    // Pushes the interpretation of an item on the screen's navigation stack, with the
    // doctor array ("全科", doctor) and the report's four values (empty texts when the item
    // is not read from a report).
    struct ItemRequest {
        std::string title, itemId;
        std::string OrganID, PublishID, EncryptPwd, VerifyCode;
        std::vector<std::string> doctorArray{"全科", ""};
        bool fromTxtReport = false;
    };
    static void openInterpretation(pf::ViewController& from, const ItemRequest& request);
};
