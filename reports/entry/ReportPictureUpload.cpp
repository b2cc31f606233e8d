/*
 * Cuts a file held in memory into consecutive slices and puts a text header before each. packets()
 * does the slicing and uses hex() and rightAligned() to give numbers and short texts a fixed
 * width. The MD5, account, report number and code go in as they are, so their lengths are up to
 * the caller.
 */
#include "reports/entry/ReportPictureUpload.h"

#include <algorithm>

std::string ReportPictureUpload::hex(std::uint64_t value, std::size_t width) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // Digits are taken from the low end and put in front. The loop body runs at least once, so 0
    // gives "0"; 255 in width 4 becomes "00ff".
    do {
        text.insert(text.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text.substr(text.size() - width);
}

std::string ReportPictureUpload::rightAligned(const std::string& text, std::size_t width) {
    // Putting width blanks in front means the subtraction below cannot go under zero, even for an
    // empty text.
    const std::string padded = std::string(width, ' ') + text;
    return padded.substr(padded.size() - width);
}

std::vector<pf::Bytes> ReportPictureUpload::packets(const pf::Bytes& file, const CpyFields& fields,
                                                    std::uint64_t packetSize) {
    const std::uint64_t size = file.size();
    const std::uint64_t firstRead = std::min(size, packetSize);
    // An empty file takes the first branch, which also avoids dividing by a zero firstRead. Ten
    // bytes in packets of 4 give 10 / 4 + 1 = 3 packets, holding 4, 4 and 2 bytes.
    const std::uint64_t count = size <= packetSize ? 1 : size / firstRead + 1;
    std::vector<pf::Bytes> packets;
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::uint64_t from = index * firstRead;
        const std::uint64_t length = index + 1 < count ? firstRead : size - firstRead * (count - 1);
        std::string head = "CPY" + hex(count, 4) + hex(index, 4) + hex(size, 8) + hex(length, 6) + fields.md5 +
                           hex(firstRead, 6) + fields.account + fields.reportNumber +
                           rightAligned(fields.member, 20) + rightAligned(".jpeg", 20) + fields.code;
        pf::Bytes packet(head.begin(), head.end());
        packet.insert(packet.end(), file.begin() + long(from), file.begin() + long(from + length));
        packets.push_back(std::move(packet));
    }
    return packets;
}
