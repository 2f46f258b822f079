/*
 * Talks to a line-based server over one TCP socket, either directly on the caller's thread or
 * through a worker that moves lines between the socket and two queues under one lock. StartWinsock
 * must come first, then Start opens the socket and Connect uses it; Stop sends what is still
 * queued and closes. Received blocks are cut into lines by ReadLine, on which Request and the
 * login in OpenSession are built. Fail records an error code, and FailClosed also marks the
 * connection as lost, which ends the worker's traffic.
 */
#include "jrxkit/core/net/RemoteDataClient.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "platform/Clock.h"
#include "platform/Socket.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <thread>

namespace jrx {

namespace {

constexpr size_t kReceiveBufferBytes = 65536;
constexpr int kPollTimeoutMs = 1;
// The worker gets this long to leave its loop before the socket is shut
// down under it (the stand-in for terminating the thread).
constexpr int kWorkerChecks = 9;
constexpr uint32_t kWorkerCheckMs = 1000;
// The wait is cut into short sleeps so that a worker that finishes early is noticed soon: at most
// 900 sleeps of 10 ms make up the 9 seconds.
constexpr uint32_t kWorkerCheckSliceMs = 10;

std::atomic<bool> socketLibraryStarted{false};

// "RC: n" with a decimal n; false for any other line.
bool ParseStatus(const std::string& line, int& status)
{
    char tail = 0;
    // sscanf answers the number of fields read: "RC: 3" gives 1, while a line without the prefix
    // gives 0 and leaves status as the caller set it.
    return std::sscanf(line.c_str(), "RC: %d%c", &status, &tail) >= 1;
}

}  // namespace

bool StartWinsock(int /*major*/, int /*minor*/)
{
    // Only this flag changes; Start opens no socket until it is set.
    socketLibraryStarted = true;
    return true;
}

bool StopWinsock()
{
    socketLibraryStarted = false;
    return true;
}

bool IsWinsockStarted() { return socketLibraryStarted; }

CRemoteDataClient::CRemoteDataClient() = default;

CRemoteDataClient::~CRemoteDataClient()
{
    // The worker uses the socket, so it has to be stopped before the socket is closed.
    StopWorker();
    if (socket != plat::kNoSocket) plat::CloseSocket(socket);
}

bool CRemoteDataClient::Fail(EError code)
{
    error = code;
    // Always false, so that callers can record the code and return in one statement.
    return false;
}

bool CRemoteDataClient::FailClosed(EError code)
{
    // The socket itself stays open; CloseSocket or Stop still has to close it.
    connected = false;
    return Fail(code);
}

bool CRemoteDataClient::Start(bool threadedMode)
{
    if (!IsWinsockStarted()) {
        // There is no early return: the mode and buffer are still set up, and the missing socket
        // makes the final result false.
        Fail(reNotStarted);
    } else if (socket == plat::kNoSocket) {
        socket = plat::OpenTcpSocket();
        if (socket == plat::kNoSocket) Fail(reSocketCreate);
    }
    threaded = threadedMode;
    bool workerStarted = true;
    if (threaded && !worker.IsRunning()) {
        // Both flags are reset before the thread starts; a stopFlag left from an earlier Stop
        // would end the new worker at once.
        stopFlag = false;
        workerDone = false;
        workerStarted = worker.Start([this](plat::Thread&) {
            while (!stopFlag) {
                std::this_thread::yield();
                Step();
            }
            workerDone = true;
        });
        if (!workerStarted) workerDone = true;
    }
    buffer.assign(kReceiveBufferBytes, 0);
    // Equal positions mean an empty buffer, so the next ReadLine receives first.
    readPos = fill = 0;
    return socket != plat::kNoSocket && workerStarted;
}

bool CRemoteDataClient::Connect(const char* hostName, int portNumber)
{
    host = hostName ? hostName : "";
    port = portNumber;
    // The host and port are already replaced by the new ones when this refuses.
    if (connected) return Fail(reAlreadyConnected);
    if (plat::ConnectSocket(socket, host.c_str(), port)) {
        connected = true;
        return true;
    }
    Fail(reConnect);
    // A failed attempt gives up the socket, so Start must run again before the next Connect.
    CloseSocket();
    return false;
}

bool CRemoteDataClient::CloseSocket()
{
    if (socket == plat::kNoSocket) return Fail(reNoSocket);
    const bool closed = plat::CloseSocket(socket);
    // Forgotten even when closing failed, so the same handle is not closed twice.
    socket = plat::kNoSocket;
    connected = false;
    return closed ? true : Fail(reClose);
}

bool CRemoteDataClient::FillBuffer()
{
    // Stop frees the buffer, so its size is restored here when needed.
    if (buffer.size() < kReceiveBufferBytes) buffer.assign(kReceiveBufferBytes, 0);
    // One byte is kept back for the terminator written below, so a call takes at most 65535 bytes.
    const long received = plat::Receive(socket, buffer.data(), buffer.size() - 1);
    if (received < 0) return FailClosed(reReceive);
    // Zero bytes means that the server closed its side in an orderly way, which is reported apart
    // from a receive error.
    if (received == 0) return FailClosed(reClosedByServer);
    buffer[static_cast<size_t>(received)] = 0;
    ++receiveCalls;
    readPos = 0;
    fill = static_cast<size_t>(received);
    return true;
}

// Lines may span several blocks or share one. If "RC: 1\nok\n" arrives at once, the first call
// returns 5 characters and sets readPos to 6, the second returns "ok" and sets it to 9, which
// equals fill. A carriage return stays in the line.
bool CRemoteDataClient::ReadLine(std::string& out)
{
    out.clear();
    for (;;) {
        if (readPos >= fill && !FillBuffer()) return false;
        const char* start = buffer.data() + readPos;
        const size_t available = fill - readPos;
        // A NUL in the data ends a line as a line feed does.
        size_t length = 0;
        while (length < available && start[length] != '\n' && start[length] != 0) ++length;
        out.append(start, length);
        // Checked after each piece, so a server that sends no line end cannot make the string grow
        // without limit.
        if (out.size() > kMaxLineBytes) return FailClosed(reLineTooLong);
        // Stopping short of the available bytes means an end mark was found; the extra 1 steps
        // over it.
        if (length < available) {
            readPos += length + 1;
            return true;
        }
        // The whole block belonged to an unfinished line, so the next turn receives more and
        // appends.
        readPos = fill;
    }
}

bool CRemoteDataClient::SendNow(std::string_view text)
{
    if (!plat::SendAll(socket, text.data(), text.size())) return FailClosed(reSend);
    ++linesSent;
    return true;
}

bool CRemoteDataClient::Send(std::string_view text)
{
    // Without a worker the result tells whether the bytes were sent; with one, true only means
    // that the line was queued.
    if (!threaded) return SendNow(text);
    std::lock_guard<std::recursive_mutex> guard(queueLock);
    outgoing.emplace_back(text);
    return true;
}

bool CRemoteDataClient::Shutdown()
{
    const bool done = plat::ShutdownSend(socket);
    connected = false;
    return done ? true : Fail(reConnect);
}

bool CRemoteDataClient::PollReadable(int mode)
{
    if (mode != 0 && mode != 1) return FailClosed(rePoll);
    const int ready = plat::WaitReadable(socket, kPollTimeoutMs);
    // A timeout answers 0, which returns false without an error; only a negative answer ends the
    // connection.
    if (ready < 0) return FailClosed(rePoll);
    return ready > 0;
}

bool CRemoteDataClient::HasOutgoing() const
{
    std::lock_guard<std::recursive_mutex> guard(queueLock);
    return !outgoing.empty();
}

bool CRemoteDataClient::PeekOutgoing(std::string& out)
{
    std::lock_guard<std::recursive_mutex> guard(queueLock);
    if (outgoing.empty()) return Fail(reQueueEmpty);
    // Copied, not removed: the line stays queued until DropFirstOutgoing is called after the send.
    out = outgoing.front();
    return true;
}

void CRemoteDataClient::DropFirstOutgoing()
{
    std::lock_guard<std::recursive_mutex> guard(queueLock);
    if (outgoing.empty()) {
        Fail(reQueueEmpty);
        return;
    }
    outgoing.pop_front();
}

void CRemoteDataClient::PushIncoming(std::string_view text)
{
    std::lock_guard<std::recursive_mutex> guard(queueLock);
    incoming.emplace_back(text);
}

bool CRemoteDataClient::PopIncoming(std::string& out)
{
    std::lock_guard<std::recursive_mutex> guard(queueLock);
    // An empty queue is an ordinary answer here and sets no error.
    if (incoming.empty()) return false;
    out = std::move(incoming.front());
    incoming.pop_front();
    return true;
}

void CRemoteDataClient::Step()
{
    if (!connected) {
        // Nothing to do until a connection exists; do not spin the processor.
        plat::SleepMs(kPollTimeoutMs);
        return;
    }
    std::string line;
    // The lock is not held during the send. Other threads can queue meanwhile, but Send appends at
    // the back, so the line dropped is the one that was peeked. It is dropped even if sending
    // failed.
    if (HasOutgoing() && PeekOutgoing(line)) {
        SendNow(line);
        DropFirstOutgoing();
    }
    // Tested again because a failed send above clears the flag. The poll keeps the worker from
    // blocking in a receive when nothing has arrived.
    if (connected && PollReadable(0) && ReadLine(line)) PushIncoming(line);
}

void CRemoteDataClient::StopWorker()
{
    if (!worker.IsRunning()) return;
    stopFlag = true;
    for (uint32_t waited = 0; !workerDone && waited < kWorkerChecks * kWorkerCheckMs; waited += kWorkerCheckSliceMs)
        plat::SleepMs(kWorkerCheckSliceMs);
    // A worker still blocked in a receive or send is woken by shutting the
    // socket down under it.
    if (!workerDone && socket != plat::kNoSocket) plat::ShutdownBoth(socket);
    worker.Stop();
}

bool CRemoteDataClient::Stop()
{
    buffer.clear();
    buffer.shrink_to_fit();
    readPos = fill = 0;
    // The worker goes first, so that the lines left in the queue are sent by this thread alone and
    // in order.
    if (threaded) StopWorker();
    std::string line;
    // A failed send clears connected and so ends the loop, leaving the remaining lines queued.
    while (connected && HasOutgoing() && PeekOutgoing(line)) {
        SendNow(line);
        DropFirstOutgoing();
    }
    return CloseSocket();
}

bool CRemoteDataClient::Request(std::string_view line, int& status, std::string& result)
{
    status = 0;
    result.clear();
    std::string statusLine;
    if (!Send(line) || !ReadLine(statusLine)) return false;
    if (!ParseStatus(statusLine, status)) return Fail(reRefused);
    // The result line is read even at status 0, so that the next request does not take it for its
    // own status.
    if (!ReadLine(result)) return false;
    return status != 0 ? true : Fail(reRefused);
}

void CRemoteDataClient::FailSession(EError code)
{
    // Saved first, because Shutdown and Stop can overwrite the error; reNone keeps the one already
    // recorded.
    const int reason = code != reNone ? code : GetError();
    // This also clears connected, so Stop sends no queued lines to a failed session.
    if (connected) Shutdown();
    if (socket != plat::kNoSocket) Stop();
    error = reason;
}

namespace {

// The order is that of the tokens in the login line.
const char* const kLoginKeys[] = {"User", "Passwd", "Project"};

// A login value is one token of one line: a blank would shift the tokens
// after it and a line end would start a request of its own.
bool IsLoginValue(const char* value) { return std::strpbrk(value ? value : "", " \r\n") == nullptr; }

}  // namespace

bool CRemoteDataClient::OpenSession(const ConfigFile& address)
{
    const bool valid = std::all_of(std::begin(kLoginKeys), std::end(kLoginKeys),
                                   [&address](const char* key) { return IsLoginValue(address.GetString(key)); });
    // The values are checked before a socket is opened. Direct mode is used because the exchange
    // below sends and reads on this thread.
    if (!valid || !Start(false) || !Connect(address.GetString("Ip"), address.GetInt("Port"))) {
        FailSession(reNone);
        return false;
    }
    std::string greeting, result;
    int status = 0;
    // The login line carries the password: it goes to the server and nowhere
    // else (never to the log or the screen).
    std::string login = "LOGIN ";
    // User ann, password pw and project town give "LOGIN ann pw town localization" and a line
    // feed.
    for (const char* key : kLoginKeys) login.append(address.GetString(key)).append(" ");
    login += "localization\n";
    // The greeting must be read first, or Request would take it for the login's status line. The
    // second request overwrites result, which then holds the version.
    if (!ReadLine(greeting) || !Request(login, status, result) || !Request("VERSION\n", status, result)) {
        FailSession(reNone);
        return false;
    }
    // Stored before the comparison, so the server's version is still known after a mismatch.
    remoteVersion = result;
    if (result != kVersion) {
        FailSession(reVersionMismatch);
        return false;
    }
    return true;
}

}  // namespace jrx
