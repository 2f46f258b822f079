/*
 * Thin wrappers over blocking IPv4 stream sockets that hide interrupted calls and partial sends
 * from the caller. The usual path is open, connect, send and receive, then shut down and close.
 * The descriptor stays the caller's throughout: a failed connect or send doesn't close it.
 */
#include "platform/Socket.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

int OpenTcpSocket()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return fd < 0 ? kNoSocket : fd;
}

bool ConnectSocket(int socket, const char* host, int port)
{
    if (socket < 0 || host == nullptr || port < 1 || port > 65535) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof(address));
    ::freeaddrinfo(found);
    // The lookup was given no service name, so the port is filled in here, in network byte order.
    address.sin_port = htons(static_cast<uint16_t>(port));
    int result;
    do {
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SendAll(int socket, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // One send may take only part of the data, so the loop moves on by what was taken: 1000
        // bytes with 600 sent leaves 400. MSG_NOSIGNAL turns SIGPIPE into an error return.
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

long Receive(int socket, void* buffer, size_t capacity)
{
    ssize_t received;
    do {
        received = ::recv(socket, buffer, capacity, 0);
    } while (received < 0 && errno == EINTR);
    return received < 0 ? -1 : static_cast<long>(received);
}

int WaitReadable(int socket, int timeoutMs)
{
    if (socket < 0) return -1;
    pollfd entry{socket, POLLIN, 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    // An interrupted wait counts as "nothing yet", so 0 can come back before the timeout has
    // passed.
    if (ready < 0) return errno == EINTR ? 0 : -1;
    if (ready == 0) return 0;
    if (entry.revents & POLLNVAL) return -1;
    // Hang-ups and socket errors also end up here as 1, and the following Receive reports what
    // happened.
    return 1;
}

bool ShutdownSend(int socket) { return ::shutdown(socket, SHUT_WR) == 0; }

bool ShutdownBoth(int socket) { return ::shutdown(socket, SHUT_RDWR) == 0; }

bool CloseSocket(int socket) { return ::close(socket) == 0; }

}  // namespace plat
