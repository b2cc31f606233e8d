#pragma once
// Utilities of the consultation chat and of input screens: a conversation's picture
// folder, message time texts, picture redrawing, image type and writing, input validators,
// phone clean-up, duration texts, Base64, one-pixel colour images and the chat faces.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

class CommonTools {
public:
    // The picture folder of a conversation: Documents/<conversation id><member number>
    // (the signed-in member's SignedInAccount::kMemberNumberKey, "(null)" when none), created when missing.
    // The two together must already be a safe file name; otherwise there is no folder and
    // nothing is created.
    static std::optional<std::string> getIMSessionPictureSavePath(const std::string& sessionId);
    // Removes that folder with its contents; nothing for a name that is not safe.
    static void removeIMSessionPicturesWithSessionId(const std::string& sessionId);
    // "今天 HH:mm:ss", "昨天 HH:mm:ss", "MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss".
    static std::string timeStampToLocalString(std::int64_t milliseconds);
    // The picture scaled to fill exactly that size (scale 1), the overflow cut equally.
    static std::shared_ptr<pf::Image> compressImage(const std::shared_ptr<pf::Image>& image, pf::Size size);
    // The face character (a SoftBank private-use point) of a face id; other ids give U+E056.
    static std::string getExpressionById(int faceId);
    // The same face as a standard Unicode emoji.
    static std::string getExpressionStrById(int faceId);

    static bool isNumberCharaterString(const std::string& text);
    static bool isCharaterString(const std::string& text);
    static bool isNumberString(const std::string& text);
    static bool isValidSmsString(const std::string& text);
    static bool hasillegalString(const std::string& text);
    static bool verifyEmail(const std::string& text);
    static bool verifyPhone(const std::string& text);
    static bool verifyMobilePhone(const std::string& text);

    static std::string cleanPhone(const std::string& phone);
    static std::string getTimeString(std::int64_t seconds);
    // 0 JPEG, 1 GIF, 2 BMP, 3 PNG, 4 anything else (also data shorter than its signature).
    static int getImageTypeByData(const pf::Bytes& data);
    // PNG for the extension "png", else JPEG at quality 0.7, written atomically.
    static bool writeImage(const std::shared_ptr<pf::Image>& image, const std::string& path);
    static std::string base64forData(const pf::Bytes& data);
    static std::shared_ptr<pf::Image> createImageWithColor(pf::Color color);
};
