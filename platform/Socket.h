#pragma once
// TCP client sockets on BSD sockets: the stand-in for the socket library the
// remote data client was written against. Handles are descriptors; -1 is
// "no socket". No call raises a signal: a send to a closed peer fails.
#include <cstddef>

namespace plat {

constexpr int kNoSocket = -1;

// A new IPv4 stream socket, or kNoSocket.
int OpenTcpSocket();

// Connects to the first IPv4 address of `host` (a name or a dotted address)
// at `port` (1..65535). False when the name does not resolve or the
// connection is refused.
bool ConnectSocket(int socket, const char* host, int port);

// Sends all `size` bytes, blocking until they are taken. False on failure.
bool SendAll(int socket, const void* data, size_t size);

// Receives up to `capacity` bytes: the count, 0 when the peer closed the
// connection, -1 on failure.
long Receive(int socket, void* buffer, size_t capacity);

// 1 when data (or the peer's close) waits within `timeoutMs`, 0 when not,
// -1 on failure.
int WaitReadable(int socket, int timeoutMs);

// Shuts down the sending side, or both sides; false on failure.
bool ShutdownSend(int socket);
bool ShutdownBoth(int socket);

bool CloseSocket(int socket);

}  // namespace plat
