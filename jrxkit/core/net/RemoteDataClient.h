#pragma once
// Line-oriented TCP client of the remote localisation database, used in the
// development mode that takes the localisation texts from a server instead of
// the localisation pack. Every call answers false on failure and leaves its
// reason in GetError(); a failed send or receive marks the connection closed
// (the socket stays until Stop).
//
// Non-threaded use (the localisation pack's): Start(false), Connect, then
// Send / ReadLine, Shutdown, Stop. Threaded use: a worker thread sends the
// lines queued with Send and pushes received lines onto the incoming queue;
// the owner must not call ReadLine itself then.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Thread.h"

class ConfigFile;

namespace jrx {

// The socket library: process-wide, started and stopped by the main thread.
// Starting and stopping succeed; the flag only records the state.
bool StartWinsock(int major, int minor);
bool StopWinsock();
bool IsWinsockStarted();

class CRemoteDataClient {
public:
    enum EError {
        reNone = 0,
        reNotStarted = 1,        // Start while the socket library is not started
        reSocketCreate = 2,      // no socket could be created
        reNoSocket = 3,          // a socket was to be closed but there is none
        reClose = 4,             // closing the socket failed
        reAlreadyConnected = 5,  // Connect while connected
        reConnect = 6,           // connecting or shutting down the send side failed
        reSend = 8,              // connection marked closed
        reReceive = 10,          // connection marked closed
        rePoll = 12,             // polling failed or another mode than 0/1; marked closed
        reQueueEmpty = 13,       // a line was to be taken from the empty outgoing queue
        reClosedByServer = 14,   // marked closed
        reLineTooLong = 15,      // a server line passed kMaxLineBytes; marked closed
        reVersionMismatch = 16,  // the server speaks another version of the conversation
        reRefused = 17,          // a request was answered with a zero status or no status line
    };

    // The longest line the server may send.
    static constexpr size_t kMaxLineBytes = 1 << 20;
    // The conversation version this client speaks.
    static constexpr const char* kVersion = "1.0";

    CRemoteDataClient();
    // Stops the worker and closes the socket when Stop was not called.
    ~CRemoteDataClient();
    CRemoteDataClient(const CRemoteDataClient&) = delete;
    CRemoteDataClient& operator=(const CRemoteDataClient&) = delete;

    // Creates the socket (needs StartWinsock) and the receive buffer, and in
    // threaded mode starts the worker. True when the socket exists (and the
    // worker runs when threaded).
    bool Start(bool threaded);
    // Connects to `host` (name or dotted address) at `port`. On failure the
    // socket is closed; Start makes a new one.
    bool Connect(const char* host, int port);
    // The next line of the server, without its line feed (a carriage return
    // before it stays). An empty line is returned as an empty string.
    bool ReadLine(std::string& out);
    // Sends the text now, blocking.
    bool SendNow(std::string_view text);
    // Threaded: queues a copy for the worker and answers true. Otherwise SendNow.
    bool Send(std::string_view text);
    // Shuts down the sending side and clears the connected flag.
    bool Shutdown();
    // True when the server's data waits within 1 ms. Modes 0 and 1 behave alike.
    bool PollReadable(int mode);

    bool HasOutgoing() const;
    // Copies the first queued line; false (reQueueEmpty) when there is none.
    bool PeekOutgoing(std::string& out);
    void PushIncoming(std::string_view text);
    // Takes the oldest line the worker received; false when none waits.
    bool PopIncoming(std::string& out);

    // One pass of the worker: send one queued line, then read one line into
    // the incoming queue when the server has data.
    void Step();
    // Stops the worker, flushes the outgoing queue while still connected and
    // closes the socket. False (reNoSocket / reClose) when there is no socket
    // or closing fails.
    bool Stop();

    // The conversation with the localisation database. Reads the server's
    // greeting, logs in with the "User", "Passwd" and "Project" of the
    // configuration structure `address` ("RemoteDataAddr") and checks that
    // the server speaks kVersion. Start and Connect are done here from "Ip"
    // and "Port". On any failure the connection is closed and the error kept
    // (reVersionMismatch for another version); the program goes on. A login
    // value holding a blank, CR or LF fails as a refused connection does,
    // before anything is connected or sent.
    bool OpenSession(const ConfigFile& address);
    // Sends one request line (it must end with a line feed) and reads the
    // reply: a status line "RC: n" and one result line. True when both came
    // and n is not zero (reRefused otherwise).
    bool Request(std::string_view line, int& status, std::string& result);

    int GetError() const { return error.load(); }
    bool IsConnected() const { return connected.load(); }
    int GetSocket() const { return socket; }
    int GetLinesSent() const { return linesSent.load(); }
    int GetReceiveCalls() const { return receiveCalls.load(); }
    const std::string& GetHost() const { return host; }
    // The version the server named in the last OpenSession ("" before).
    const std::string& GetRemoteVersion() const { return remoteVersion; }
    int GetPort() const { return port; }

private:
    bool Fail(EError code);
    bool FailClosed(EError code);
    bool CloseSocket();
    bool FillBuffer();
    void StopWorker();
    void DropFirstOutgoing();
    void FailSession(EError code);

    int socket = -1;
    std::deque<std::string> outgoing;
    std::deque<std::string> incoming;
    mutable std::recursive_mutex queueLock;
    plat::Thread worker;
    std::atomic<bool> workerDone{true};
    std::atomic<bool> stopFlag{false};
    std::string host;
    int port = 0;
    std::string remoteVersion;
    std::atomic<int> linesSent{0};
    std::atomic<int> receiveCalls{0};
    std::atomic<bool> connected{false};
    bool threaded = true;
    std::atomic<int> error{reNone};
    std::vector<char> buffer;  // received bytes; empty until Start
    size_t readPos = 0;
    size_t fill = 0;
};

}  // namespace jrx
