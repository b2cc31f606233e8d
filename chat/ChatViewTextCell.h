#pragma once
// A text row of the chat: the text with its faces drawn as pictures and its links blue and
// underlined; a tap on a link (past its first character) opens it.
#include <optional>
#include <vector>

#include "chat/ChatViewCell.h"
#include "platform/core/DataDetector.h"

class ChatViewTextCell : public ChatViewCell {
public:
    static constexpr double kFontSize = 15;
    // The widest a text stands in its bubble: the screen width less 140.
    static double textWidth();

    ChatViewTextCell(bool isSender, const std::string& reuseIdentifier);
    std::string className() const override { return "ChatViewTextCell"; }

    // The row height of a text without the band: its height at 15 points within the text
    // width plus 40 when over 45, else 85.
    static double getHightOfCellViewWith(const std::string& text);
    // The index lies in the range past its first character, up to and with its last.
    static bool isIndex(std::size_t index, pf::TextRange range);

    pf::Label* textLabel() const { return label_.get(); }
    const std::vector<pf::DataDetectorMatch>& urlMatches() const { return urlMatches_; }
    // The index of the displayed character under a point of the label; none outside it.
    std::optional<std::size_t> characterIndexAtPoint(pf::Point p) const;

protected:
    void drawMessage() override;

private:
    void bubbleTapped(pf::Point inLabel);

    std::shared_ptr<pf::Label> label_;
    pf::DataDetector detector_{pf::DataDetectorTypes::Link};
    std::vector<pf::DataDetectorMatch> urlMatches_;
};
