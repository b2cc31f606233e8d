#pragma once
// A picture row of the chat: the picture in a bubble 120 high (70 to 200 wide, by its
// shape; a received picture's thumbnail that cannot be had leaves the placeholder "def_02"),
// a badge on an animated picture, and a doctor's picture shown once ("fireMessage")
// as a cover that the first tap opens and marks read, deleting the client's copy; the screen
// burns the picture's files and stored row once the member has looked at it.
#include "chat/ChatViewCell.h"

class ChatViewImageCell : public ChatViewCell {
public:
    static constexpr double kBubbleHeight = 120;

    ChatViewImageCell(bool isSender, const std::string& reuseIdentifier);
    std::string className() const override { return "ChatViewImageCell"; }

    static double getHightOfCellViewWith(const std::string&) { return 150; }
    // Sizes the bubble for a picture of that size, shows or hides the badge, then the marks.
    void getImageWithwidth(double width, double height);

    pf::ImageView* pictureView() const { return picture_.get(); }
    pf::ImageView* gifBadge() const { return badge_.get(); }
    bool isAllowClickReadDeleteMessage() const { return allowReadDelete_; }
    // The named picture shown in place of the message's own ("def_02", a cover); empty
    // once the message's picture is there.
    const std::string& coverName() const { return cover_; }
    // Whether the message is a doctor's picture to be shown once.
    bool isOnceOnly() const;
    // Whether a message is a received picture to be shown once, whichever cell shows it.
    static bool isOnceOnlyMessage(const pf::ImMessage& message);
    // Whether a message's extra data marks it to be shown once.
    static bool carriesOnceOnlyMark(const std::string& extraData);
    // Leaves nothing of a picture shown once on the phone: its files and its stored row.
    static void burnPicture(const pf::ImMessage& message);

protected:
    void drawMessage() override;

private:
    void bubbleTapped();
    void showCover(const char* name);

    std::shared_ptr<pf::ImageView> picture_, badge_;
    bool allowReadDelete_ = false;
    std::string cover_;
    std::uint64_t drawing_ = 0;  // which drawing a late picture belongs to
};
