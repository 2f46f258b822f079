/*
 * Splits a remote address text into its parts, fills the gaps with defaults and stores the result
 * in the configuration tree without replacing entries already there.
 */
#include "jrxkit/core/net/RemoteAddress.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "platform/SystemInfo.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace jrx {

namespace {

constexpr int32_t kNeverSaved = 0;

struct SRemoteAddress {
    std::string user, password, host, project;
    int port = kDefaultRemotePort;
};

int ParsePort(std::string_view text)
{
    if (text.empty()) return kDefaultRemotePort;
    const long value = std::strtol(std::string(text).c_str(), nullptr, 10);
    // "5000" gives 5000, while 70000, a negative number or text without leading digits gives 0.
    // Only an empty text gets the default port.
    return value < 0 || value > 65535 ? 0 : static_cast<int>(value);
}

// For "ann:pw@db:5000/town" the part before '@' gives user ann and password pw; the rest is cut
// into host db, port 5000 and project town.
SRemoteAddress Split(std::string_view text)
{
    SRemoteAddress parts;
    const size_t at = text.find('@');
    if (at != std::string_view::npos) {
        const std::string_view credentials = text.substr(0, at);
        const size_t colon = credentials.find(':');
        // Without a colon the position is npos and substr takes the whole text as the user.
        parts.user = credentials.substr(0, colon);
        if (colon != std::string_view::npos) parts.password = credentials.substr(colon + 1);
        text.remove_prefix(at + 1);
    }
    // Either mark ends the host, so "db/town" needs no port and "/town" leaves the host empty.
    const size_t hostEnd = text.find_first_of(":/");
    parts.host = text.substr(0, hostEnd);
    text = hostEnd == std::string_view::npos ? std::string_view() : text.substr(hostEnd);
    if (!text.empty() && text.front() == ':') {
        const size_t portEnd = text.find('/');
        // The text still starts with its colon: in ":5000/town" portEnd is 5, so four characters
        // from index 1 are the port.
        parts.port =
            ParsePort(text.substr(1, portEnd == std::string_view::npos ? std::string_view::npos : portEnd - 1));
        text = portEnd == std::string_view::npos ? std::string_view() : text.substr(portEnd);
    }
    // Only the first slash is removed; later ones stay in the project.
    if (!text.empty() && text.front() == '/') parts.project = text.substr(1);
    return parts;
}

void SetStringOnce(ConfigFile& node, const char* key, const std::string& value, int32_t mask = -1)
{
    // This test is what lets an entry set earlier win over the address.
    if (!node.IsString(key)) node.AddOrSetString(key, value, mask);
}

}  // namespace

void ParseRemoteAddress(ConfigFile& tree, const char* address)
{
    // A null address is split as an empty one, so every part gets its default or stays empty.
    SRemoteAddress parts = Split(address ? address : "");
    if (parts.user.empty()) parts.user = plat::GetUserName();
    if (parts.password.empty()) {
        parts.password =
            tree.IsString("remote_default_passwd") ? tree.GetString("remote_default_passwd") : kDefaultRemotePassword;
    }
    ConfigFile* node = tree.GetStruct("RemoteDataAddr", true);
    node->SetSkipStructures(true);
    SetStringOnce(*node, "User", parts.user);
    SetStringOnce(*node, "Passwd", parts.password, kNeverSaved);
    SetStringOnce(*node, "Ip", parts.host);
    if (!node->IsInt("Port")) node->AddOrSetInt("Port", parts.port);
    SetStringOnce(*node, "Project", parts.project);
}

}  // namespace jrx
