/*
 * Chooses what a picture row shows: a placeholder, the cover of a picture shown once, the local
 * file or the downloaded thumbnail. Loading ends later than drawMessage, so each drawing takes a
 * number from drawing_ and a result with an older number is dropped. The read mark of a picture
 * shown once lies in the user defaults under the message id: bubbleTapped writes it and later
 * drawings read it. burnPicture works on a message alone and needs no cell.
 */
#include "chat/ChatViewImageCell.h"

#include <algorithm>
#include <filesystem>

#include "records/IMDialogDataBase.h"
#include "foundation/SafeFileName.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/ConcurrentQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {

constexpr const char* kOnceOnlyMark = "fireMessage";

// The square of 120 stands in when the picture is missing, so that a cover still has a size.
pf::Size placeholderSize() {
    auto image = pf::Image::imageNamed("def_02");
    return image ? image->size() : pf::Size{120, 120};
}

std::string lastComponent(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The file of a picture in the dialogue's folder, by the last component of a path.
std::optional<std::filesystem::path> dialogueFile(const std::string& sessionId, const std::string& path) {
    // Only the last component counts: a path "a/b/c.jpg" is looked up as "c.jpg" in the session's
    // folder, wherever the path itself points. Drawing and burning share this lookup, so they
    // reach the same file.
    const auto folder = CommonTools::getIMSessionPictureSavePath(sessionId);
    if (!folder || path.empty()) return std::nullopt;
    return SafeFileName::pathInFolder(*folder, lastComponent(path));
}

}  // namespace

ChatViewImageCell::ChatViewImageCell(bool isSender, const std::string& reuseIdentifier)
    : ChatViewCell(isSender, reuseIdentifier) {
    picture_ = std::make_shared<pf::ImageView>(pf::Rect());
    picture_->setContentMode(pf::ContentMode::AspectFill);
    picture_->setClipsToBounds(true);
    picture_->layer().setCornerRadius(6);
    bubbleView()->addSubview(picture_);
    badge_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 50, 50));
    badge_->setImage(pf::Image::imageNamed("chat_play_gif"));
    badge_->setHidden(true);
    // Added after the picture, so that the badge stands above it.
    bubbleView()->addSubview(badge_);
    bubbleView()->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { bubbleTapped(); }));
}

// The row's side counts as well as the message: an own row does not hide its picture behind a
// cover.
bool ChatViewImageCell::isOnceOnly() const { return message_ && !isSender() && isOnceOnlyMessage(*message_); }

bool ChatViewImageCell::isOnceOnlyMessage(const pf::ImMessage& message) {
    return message.state == pf::ImMessageState::Received && message.extraData && carriesOnceOnlyMark(*message.extraData);
}

bool ChatViewImageCell::carriesOnceOnlyMark(const std::string& extraData) {
    // The mark is searched for as plain text anywhere in the extra data, which is not parsed.
    return extraData.find(kOnceOnlyMark) != std::string::npos;
}

void ChatViewImageCell::burnPicture(const pf::ImMessage& message) {
    if (message.body) {
        // The file may be stored under the name of either path, so both are tried. The error code
        // keeps a file that is absent or cannot be removed from throwing, and the stored row is
        // deleted even then.
        for (const std::string& path : {message.body->localPath, message.body->thumbnailRemotePath}) {
            if (auto file = dialogueFile(message.sessionId, path)) {
                std::error_code ec;
                std::filesystem::remove(*file, ec);
            }
        }
    }
    if (auto store = IMDialogDataBase::shareIMDialogDataBase())
        store->deleteIMItemWithSessionID(message.sessionId, message.messageId);
}

void ChatViewImageCell::getImageWithwidth(double width, double height) {
    // The width follows the picture's shape at the bubble's height: 800 by 600 gives 160, 100 by
    // 400 gives 30 and is raised to 70, 1000 by 300 gives 400 and is cut to 200. A height of zero
    // takes 70 instead of dividing by it.
    const double b = height > 0 ? std::clamp(width * kBubbleHeight / height, 70.0, 200.0) : 70.0;
    placeBubble(b, kBubbleHeight);
    picture_->setFrame(pf::Rect(0, 0, b, kBubbleHeight));
    const std::string local = message_ && message_->body ? message_->body->localPath : std::string();
    // Judged by the extension of the local path in lower case, so "A.GIF" counts and a message
    // without a local path has no badge.
    const bool gif = pf::Text::lowercase(std::filesystem::path(local).extension().string()) == ".gif";
    badge_->setHidden(!gif);
    badge_->setCenter(pf::Point{b / 2, kBubbleHeight / 2});
    // Comes last, as the send mark is placed by the bubble's new frame.
    updateMessageSendStatus(message_ ? static_cast<int>(message_->state) : 0);
}

// Every cover takes the size of "def_02", whatever its own, so the bubble keeps its size when a
// cover changes from unread to read.
void ChatViewImageCell::showCover(const char* name) {
    picture_->setImage(pf::Image::imageNamed(name));
    cover_ = name;
    const pf::Size size = placeholderSize();
    getImageWithwidth(size.width, size.height);
}

void ChatViewImageCell::drawMessage() {
    // A new number makes the loads still under way for earlier drawings stale.
    const std::uint64_t drawing = ++drawing_;
    // Shown first, so that each early return below leaves a picture and a sized bubble.
    showCover("def_02");
    const pf::ImMessageBody body = message_->body.value_or(pf::ImMessageBody{});
    // Tested before any loading, so that a picture shown once is not read or fetched for its row.
    if (isOnceOnly()) {
        const bool read = pf::UserDefaults::standard().boolForKey(message_->messageId);
        showCover(read ? "chat_snapchat_readed" : "chat_snapchat_unread");
        return;
    }
    // Only a message without a thumbnail address is read from its file; a received one that has
    // both goes on to the thumbnail below.
    if (!body.localPath.empty() && body.thumbnailRemotePath.empty()) {
        const auto file = dialogueFile(message_->sessionId, body.localPath);
        if (!file) return;
        // Read off the main thread; a picture that comes after the cell was given another
        // message is dropped.
        std::weak_ptr<pf::View> weak = weak_from_this();
        // The weak reference lets the row go away during the read, and the view is touched only
        // back on the main queue. A file that cannot be decoded leaves the placeholder.
        pf::ConcurrentQueue::global().async([weak, path = file->string(), drawing] {
            auto image = pf::Image::imageWithContentsOfFile(path);
            if (!image) return;
            pf::dispatchMainAsync([weak, image, drawing] {
                auto view = weak.lock();
                auto* cell = static_cast<ChatViewImageCell*>(view.get());
                if (!cell || cell->drawing_ != drawing) return;
                cell->picture_->setImage(image);
                cell->cover_.clear();
                cell->getImageWithwidth(image->size().width, image->size().height);
            });
        });
        return;
    }
    if (message_->state == pf::ImMessageState::Received && !body.thumbnailRemotePath.empty()) {
        // The bubble keeps the placeholder's size while the thumbnail is on its way.
        picture_->setImage(nullptr);
        cover_.clear();
        std::weak_ptr<pf::View> weak = weak_from_this();
        pf::ImageDownloader::setImageThen(*picture_, body.thumbnailRemotePath, nullptr,
                                          [weak, drawing](std::shared_ptr<pf::Image> image) {
                                              auto view = weak.lock();
                                              auto* cell = static_cast<ChatViewImageCell*>(view.get());
                                              if (!cell || cell->drawing_ != drawing) return;
                                              // A thumbnail that cannot be had leaves the
                                              // placeholder picture, not an empty bubble.
                                              if (!image) return cell->showCover("def_02");
                                              cell->cover_.clear();
                                              cell->getImageWithwidth(image->size().width, image->size().height);
                                          });
        return;
    }
    // Reached when no branch fits, such as a received message with neither path, or one with a
    // thumbnail address in another state.
    showCover("chat_snapchat_readed");
}

void ChatViewImageCell::bubbleTapped() {
    if (!message_) return;
    auto& defaults = pf::UserDefaults::standard();
    // True only for a picture shown once that was already tapped, so a second tap raises no event.
    // An ordinary picture gets false stored below and can be opened again and again.
    if (defaults.boolForKey(message_->messageId)) return;
    // Sent before the mark is written and the client's copy deleted, so that the handlers find the
    // message still unread.
    sendEvent(kImageBubbleEvent, false);
    allowReadDelete_ = isOnceOnly();
    defaults.setBool(allowReadDelete_, message_->messageId);
    defaults.synchronize();
    if (!allowReadDelete_) return;
    // The screen shows the picture and burns it once the member has closed it.
    if (auto client = pf::InstantMessagingClient::shared()) client->deleteMessage(message_->sessionId, message_->messageId);
    showCover("chat_snapchat_readed");
}
