#include "foundation/DeviceNetWorkInfo.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

constexpr int kMaxInterfaces = 16;
constexpr int kBufferSize = 4000;

// Rebuilt at every call.
struct Tables {
    std::string names[kMaxInterfaces];
    std::string addresses[kMaxInterfaces];
    std::uint32_t addressValues[kMaxInterfaces] = {};
    std::string hardwareAddresses[kMaxInterfaces];
    int count = 0;
} gTables;

class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string DeviceNetWorkInfo::deviceIPAdress() {
    gTables = Tables{};
    Socket sock;
    if (sock.fd() < 0) {
        pf::Log::write("socket failed");
        return "";
    }
    alignas(struct ifreq) char buffer[kBufferSize];
    struct ifconf ifc {};
    ifc.ifc_len = sizeof(buffer);
    ifc.ifc_buf = buffer;
    if (::ioctl(sock.fd(), SIOCGIFCONF, &ifc) < 0) {
        pf::Log::write("ioctl error");
        return "";
    }
    // The list holds the IPv4 entries, one interface request each.
    std::string previous;
    const int entries = ifc.ifc_len / static_cast<int>(sizeof(struct ifreq));
    for (int i = 0; i < entries; ++i) {
        struct ifreq* entry = &ifc.ifc_req[i];
        if (entry->ifr_addr.sa_family != AF_INET) continue;
        std::string name(entry->ifr_name, strnlen(entry->ifr_name, IFNAMSIZ));
        name = name.substr(0, name.find(':'));
        if (name == previous) continue;
        previous = name;
        struct ifreq flags {};
        std::memcpy(flags.ifr_name, entry->ifr_name, IFNAMSIZ);
        if (::ioctl(sock.fd(), SIOCGIFFLAGS, &flags) < 0 || !(flags.ifr_flags & IFF_UP)) continue;
        if (gTables.count >= kMaxInterfaces) continue;
        sockaddr_in address;
        std::memcpy(&address, &entry->ifr_addr, sizeof(address));
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
        gTables.names[gTables.count] = name;
        gTables.addresses[gTables.count] = text;
        gTables.addressValues[gTables.count] = address.sin_addr.s_addr;
        ++gTables.count;
    }
    // Hardware addresses of the stored interfaces.
    for (int i = 0; i < gTables.count; ++i) {
        struct ifreq hw {};
        std::strncpy(hw.ifr_name, gTables.names[i].c_str(), IFNAMSIZ - 1);
        if (::ioctl(sock.fd(), SIOCGIFHWADDR, &hw) < 0) continue;
        const auto* b = reinterpret_cast<const unsigned char*>(hw.ifr_hwaddr.sa_data);
        gTables.hardwareAddresses[i] = pf::format("%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    return gTables.count > 1 ? gTables.addresses[1] : "";
}
