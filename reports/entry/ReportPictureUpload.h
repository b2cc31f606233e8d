#pragma once
// The "CPY" packets a report picture is uploaded in, each POSTed as the raw body to the
// address the server named for the picture. A packet is, without separators: "CPY", the
// packet count (4 hexadecimal digits), the packet's index (4), the file size (8), the size
// of this packet's data (6), the picture's MD5, the size of the first read (6: the smaller
// of the file size and the packet size), the account, the report number, the member number
// right-aligned in 20 characters, ".jpeg" right-aligned in 20, the server's code, and then
// the data. Numbers are lower-case hexadecimal, padded with "0" and cut to their last digits.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Value.h"

struct CpyFields {
    std::string md5;
    std::string account;
    std::string reportNumber;
    std::string member;
    std::string code;
};

class ReportPictureUpload {
public:
    static constexpr std::uint64_t kPacketSize = 1073741824;  // 1 GiB
    static constexpr double kTimeoutSeconds = 300;

    // n lower-case hexadecimal digits of a number: padded with "0", the last n kept.
    static std::string hex(std::uint64_t value, std::size_t width);
    // The last width characters of the text after width blanks.
    static std::string rightAligned(const std::string& text, std::size_t width);
    // The packets of a whole file, in order.
    static std::vector<pf::Bytes> packets(const pf::Bytes& file, const CpyFields& fields,
                                          std::uint64_t packetSize = kPacketSize);
};
