#include "tests/fuzz/FuzzEntries.h"

#include "chat/EmojiConvertor.h"
#include "records/IMDialogDataBase.h"
#include "records/IMEmojiConvertor.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"

namespace fuzz {

namespace {

// The input's first line and the rest after it.
std::pair<std::string_view, std::string_view> firstLine(std::string_view text) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), text.substr(end + 1)};
}

}  // namespace

// A doctor's message as the messaging client hands it over: the sender (its session), the
// user data the doctor's application sends, and the text. Its text is prepared as a delivery
// is (the older phone emoji turned into Unicode), stored with the doctor named by the user
// data and read back, then shown with its faces.
void chatMessage(const std::uint8_t* data, std::size_t size) {
    const auto [sender, rest] = firstLine(textOf(data, size));
    const auto [userData, body] = firstLine(rest);
    const auto converted = EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(std::string(body));
    check(converted.has_value() && converted->size() <= 3 * body.size());
    check(EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(converted) == converted);

    if (!sender.empty()) {
        // The record a delivered text is stored as, the doctor named by the user data.
        IMMessageObject record;
        record.msgID = "fuzz-1";
        record.sessionId = record.toUserID = record.doctorID = std::string(sender);
        record.HYBH = "HY1";
        record.from = IMMessageFromOther;
        record.type = IMMessageTypeText;
        record.strContent = *converted;
        record.strTime = "1465956000000";
        record.msgSendState = "2";
        if (auto user = pf::Json::parse(userData); user && user->dict()) {
            record.strName = record.doctorName = user->text("name").value_or("");
            record.strIcon = record.doctorImageURL = user->text("image").value_or("");
        }
        const auto store = IMDialogDataBase::shareIMDialogDataBase();
        check(store != nullptr);
        check(store->addItemWithModel(record));
        const auto rows = store->selectItemsWithSessionID(record.sessionId, record.HYBH, 0, 20);
        // The message comes back as it was stored, the dialogue's summary with the doctor.
        check(rows.size() == 1);
        const IMMessageObject& row = rows.front();
        check(row.msgID == record.msgID && row.strContent == record.strContent && row.from == IMMessageFromOther);
        check(row.strName == record.strName && row.type == IMMessageTypeText);
        const auto summaries = store->selectAllItemsWithHYBH(record.HYBH);
        check(summaries.size() == 1 && summaries.front().doctorName == record.doctorName);
        store->deleteOneDialogueWithModel(row);
        check(store->selectItemsWithSessionID(record.sessionId, record.HYBH, 0, 20).empty());
    }

    // Shown: each face code becomes one attachment character in place of its four.
    auto& faces = IMEmojiConvertor::sharedEmojiConvertor();
    const auto shown = faces.getCustomEmojWithString(*converted, pf::Color::black());
    check(shown.has_value() && shown->length() <= pf::Text::utf16Length(*converted));
    // Typed: each bracketed face name becomes its code, which is never longer.
    check(faces.getCustomEmojTextFromNameString(std::string(body)).size() <= body.size());
}

}  // namespace fuzz
