#pragma once
// Loopback sockets for the tests that play a server to the remote clients.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace net_test {

// A socket listening on 127.0.0.1 at a port the system chose (stored in
// `port`); -1 when none could be made.
inline int OpenLoopbackListener(int& port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener, 1);
    socklen_t length = sizeof(address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// Sends all of `text` unless the peer goes away.
inline void SendText(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t sent = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) return;
        done += static_cast<size_t>(sent);
    }
}

// One line with its line feed; false when the peer closed before one ended
// (`line` then holds what came).
inline bool ReadLine(int fd, std::string& line)
{
    line.clear();
    for (char c = 0; ::recv(fd, &c, 1, 0) == 1;) {
        line.push_back(c);
        if (c == '\n') return true;
    }
    return false;
}

}  // namespace net_test
