#pragma once
// Turns the private-use emoji of the older phone encoding (U+E001 to U+E537) in message
// texts into the standard Unicode emoji of the same picture, and back. The table of 455
// pairs is made once, in ascending order of the Unicode emoji; it is only read afterwards,
// so conversions may run on any thread.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class EmojiConvertor {
public:
    // Entry 0: the Unicode emoji (one code point, or a flag's two); entry 1: the one
    // private-use character.
    using Pair = std::pair<std::string, std::string>;

    static EmojiConvertor& sharedInstance();

    // Every private-use character of the table replaced by its Unicode emoji; others stay.
    std::optional<std::string> convertEmojiSoftbankToUnicode(const std::optional<std::string>& text) const;
    // Every Unicode emoji of the table replaced by its private-use character.
    std::optional<std::string> convertEmojiUnicodeToSoftbank(const std::optional<std::string>& text) const;
    std::vector<std::string> getEmojisOfSoftbank() const;
    std::vector<std::string> getEmojisOfUnicode() const;
    const std::vector<Pair>& emojiMap() const { return emojiMap_; }

private:
    EmojiConvertor();
    std::vector<Pair> emojiMap_;
    std::unordered_map<std::string, std::size_t> bySoftbank_;  // entry 1 -> index in the map
};
