/*
 * Plays a server to CRemoteDataClient over loopback and checks lines, sessions, the threaded
 * queues and error codes, then how an address string is split into a config tree. A test hands
 * LoopbackServer a script, which runs on its own thread for one connection. Client and script take
 * turns sending and reading, which fixes the order of events without timers. The fixture starts
 * the socket layer before each test and stops it afterwards, and the client's Start fails without
 * it.
 */
#include "jrxkit/core/net/RemoteDataClient.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/net/RemoteAddress.h"
#include "jrxkit/core/tests/net/LoopbackSocket.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A server on the loopback address that accepts one connection and runs a
// script on it.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<void(int)> script)
    {
        // The listener is open before the thread exists, so the port is known when the constructor
        // returns. A client may connect before accept is reached; the system queues it.
        listener = net_test::OpenLoopbackListener(port);
        thread = std::thread([this, script] {
            const int peer = ::accept(listener, nullptr, nullptr);
            if (peer >= 0) {
                script(peer);
                ::close(peer);
            }
        });
    }
    // The shutdown wakes an accept that no client ever answered, and the join then waits for the
    // script. The listener is closed last, when the thread can no longer use it. A script still
    // reading returns only once its client sends a line or disconnects, so the client has to go
    // first.
    ~LoopbackServer()
    {
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
    int Port() const { return port; }

private:
    int listener = -1;
    int port = 0;
    std::thread thread;
};

using net_test::SendText;

// The line keeps its line feed, which is why scripts compare with "VERSION\n". If the peer closes
// early, the part received so far is returned.
std::string ReadLineFrom(int fd)
{
    std::string line;
    net_test::ReadLine(fd, line);
    return line;
}

class RemoteDataClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(jrx::StartWinsock(2, 2)); }
    void TearDown() override { jrx::StopWinsock(); }

    // A failed ASSERT leaves this helper only, not the test that called it.
    void ConnectTo(jrx::CRemoteDataClient& client, const LoopbackServer& server)
    {
        ASSERT_TRUE(client.Start(false));
        ASSERT_TRUE(client.Connect("127.0.0.1", server.Port())) << client.GetError();
    }
};

TEST_F(RemoteDataClientTest, LinesAcrossAndWithinReceives)
{
    const std::string longLine(100000, 'x');
    // The script holds longLine by reference from another thread, so the string is declared before
    // the server and outlives it.
    LoopbackServer server([&](int fd) {
        SendText(fd, "RC: 1\nresult\n\nlast\r\n");
        ReadLineFrom(fd);  // wait until the client asks for more
        SendText(fd, longLine + "\n");
    });
    jrx::CRemoteDataClient client;
    ConnectTo(client, server);

    std::string line;
    ASSERT_TRUE(client.ReadLine(line));
    EXPECT_EQ(line, "RC: 1");
    ASSERT_TRUE(client.ReadLine(line));
    EXPECT_EQ(line, "result");
    // The first receive brought the whole text, so later lines come out of the client's buffer
    // without asking the socket again.
    EXPECT_EQ(client.GetReceiveCalls(), 1) << "two lines came in one receive";
    ASSERT_TRUE(client.ReadLine(line));
    EXPECT_EQ(line, "") << "an empty line is not merged with the next";
    ASSERT_TRUE(client.ReadLine(line));
    // Only the line feed is cut off; a carriage return stays part of the line.
    EXPECT_EQ(line, "last\r");

    ASSERT_TRUE(client.Send("more\n"));
    ASSERT_TRUE(client.ReadLine(line));
    EXPECT_EQ(line, longLine) << "a line split over several receives comes back whole";
    // One receive for the short lines and at least two for the 100000 characters.
    EXPECT_GE(client.GetReceiveCalls(), 3);
    EXPECT_EQ(client.GetLinesSent(), 1);

    // The script has ended and its side is closed, so the next read reports that and the client
    // counts as disconnected.
    EXPECT_FALSE(client.ReadLine(line));
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::reClosedByServer);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(client.Stop());
}

TEST_F(RemoteDataClientTest, OverlongLineFailsTheConnection)
{
    LoopbackServer server([](int fd) {
        // Sends no line feed, so the client has to notice the limit while the line is still
        // unfinished.
        SendText(fd, std::string(jrx::CRemoteDataClient::kMaxLineBytes + 10, 'y'));
        // Keeps the connection open. If the script returned here, the client could see a closed
        // connection instead of a line that is too long.
        ReadLineFrom(fd);
    });
    jrx::CRemoteDataClient client;
    ConnectTo(client, server);
    std::string line;
    EXPECT_FALSE(client.ReadLine(line));
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::reLineTooLong);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(client.Stop());
}

// The localisation database's side of a session, answering VERSION with
// `version`; the login line it received is kept.
std::function<void(int)> DatabaseScript(std::string version, std::string& login)
{
    // The version is copied into the script, but login is a reference written from the server's
    // thread. The caller's string must therefore be declared before the server.
    return [version, &login](int fd) {
        SendText(fd, "welcome to the database\n");
        login = ReadLineFrom(fd);
        SendText(fd, "RC: 1\nlogged in\n");
        if (ReadLineFrom(fd) != "VERSION\n") return;
        SendText(fd, "RC: 1\n" + version + "\n");
        // Waits for the client to hang up, so the session is not ended from this side while the
        // test looks at it.
        ReadLineFrom(fd);
    };
}

// Returns a node inside the given tree, so the tree must live as long as the result is used.
ConfigFile& AddressOf(ConfigFile& tree, int port)
{
    ConfigFile* address = tree.GetStruct("RemoteDataAddr", true);
    address->AddOrSetString("User", "ann");
    address->AddOrSetString("Passwd", "secret");
    address->AddOrSetString("Ip", "127.0.0.1");
    address->AddOrSetInt("Port", port);
    address->AddOrSetString("Project", "vyx");
    return *address;
}

TEST_F(RemoteDataClientTest, SessionLogsInAndChecksTheVersion)
{
    std::string login;
    LoopbackServer server(DatabaseScript("1.0", login));
    jrx::CRemoteDataClient client;
    ConfigFile tree;
    ASSERT_TRUE(client.OpenSession(AddressOf(tree, server.Port()))) << client.GetError();
    // The script stores the line before it answers, and OpenSession returns only after the
    // answers, so the string is complete here.
    EXPECT_EQ(login, "LOGIN ann secret vyx localization\n");
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(client.Shutdown());
    EXPECT_TRUE(client.Stop());
}

TEST_F(RemoteDataClientTest, VersionMismatchFailsTheSession)
{
    std::string login;
    LoopbackServer server(DatabaseScript("2.0", login));
    jrx::CRemoteDataClient client;
    ConfigFile tree;
    EXPECT_FALSE(client.OpenSession(AddressOf(tree, server.Port())));
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::reVersionMismatch);
    // The server's answer is kept after the failure, so a caller can report which version it met.
    // The socket is already closed by then.
    EXPECT_EQ(client.GetRemoteVersion(), "2.0");
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.GetSocket(), -1);
}

TEST_F(RemoteDataClientTest, ThreadedModeQueuesBothWays)
{
    LoopbackServer server([](int fd) {
        const std::string line = ReadLineFrom(fd);
        // The received line still ends in its line feed, which also ends the reply.
        SendText(fd, "echo " + line);
        ReadLineFrom(fd);
    });
    jrx::CRemoteDataClient client;
    ASSERT_TRUE(client.Start(true));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(client.Send("ping\n"));
    std::string reply;
    // Polls up to 2000 times with 5 ms between tries, about ten seconds, so a missing reply fails
    // the comparison below instead of hanging.
    for (int i = 0; i < 2000 && !client.PopIncoming(reply); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(reply, "echo ping");
    ASSERT_TRUE(client.Send("bye\n"));
    EXPECT_TRUE(client.Stop());
    // "bye" is counted although Stop came right after it: what was queued is sent before the
    // client ends.
    EXPECT_EQ(client.GetLinesSent(), 2);
}

TEST_F(RemoteDataClientTest, CallsOutOfOrderFailWithTheirCodes)
{
    jrx::CRemoteDataClient client;
    EXPECT_FALSE(client.Stop());
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::reNoSocket);
    std::string line;
    EXPECT_FALSE(client.PeekOutgoing(line));
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::reQueueEmpty);

    LoopbackServer server([](int fd) { ReadLineFrom(fd); });
    ConnectTo(client, server);
    // A second Connect is refused by the client itself and leaves the first connection in place.
    EXPECT_FALSE(client.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::reAlreadyConnected);
    EXPECT_FALSE(client.PollReadable(2));
    EXPECT_EQ(client.GetError(), jrx::CRemoteDataClient::rePoll);
    // The client was declared before the server and would outlive it. Stopping it here ends the
    // script's read, so the server's destructor can join its thread.
    EXPECT_TRUE(client.Stop());

    // Takes a port the system handed out and lets its server go, so that nothing listens there
    // when the next client tries it.
    int closedPort = 0;
    {
        LoopbackServer gone([](int) {});
        closedPort = gone.Port();
        jrx::CRemoteDataClient once;  // lets the server's accept return
        once.Start(false);
        once.Connect("127.0.0.1", closedPort);
    }
    jrx::CRemoteDataClient refused;
    ASSERT_TRUE(refused.Start(false));
    EXPECT_FALSE(refused.Connect("127.0.0.1", closedPort));
    EXPECT_EQ(refused.GetError(), jrx::CRemoteDataClient::reConnect);
    EXPECT_EQ(refused.GetSocket(), -1);

    jrx::StopWinsock();
    jrx::CRemoteDataClient early;
    EXPECT_FALSE(early.Start(false));
    EXPECT_EQ(early.GetError(), jrx::CRemoteDataClient::reNotStarted);
}

TEST(RemoteAddress, PartsAndDefaults)
{
    const std::string me = plat::GetUserName();
    // Parts left out of an address fall back to the current user, "guest" and port 4444, and the
    // project stays empty. The third case gives every part and uses no default.
    struct Case {
        const char* address;
        std::string user, passwd, ip;
        int port;
        std::string project;
    } cases[] = {
        {"db.local:5000/vyx", me, "guest", "db.local", 5000, "vyx"},
        {"ann@db.local", "ann", "guest", "db.local", 4444, ""},
        {"ann:pw@db.local:4445/proj", "ann", "pw", "db.local", 4445, "proj"},
        {"db.local/p", me, "guest", "db.local", 4444, "p"},
        {"", me, "guest", "", 4444, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        ConfigFile tree;
        jrx::ParseRemoteAddress(tree, c.address);
        const ConfigFile* node = tree.FindStruct("RemoteDataAddr");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetString("User"), c.user);
        EXPECT_EQ(node->GetString("Passwd"), c.passwd);
        EXPECT_EQ(node->GetString("Ip"), c.ip);
        EXPECT_EQ(node->GetInt("Port"), c.port);
        EXPECT_EQ(node->GetString("Project"), c.project);
        EXPECT_FALSE(node->GetSaveStructures()) << "the address is not saved with the tree";
        EXPECT_EQ(node->GetStorageMask("Passwd", cftString), 0) << "the password is never written";
    }
}

TEST(RemoteAddress, StoredValuesAndTheDefaultPasswordSettingWin)
{
    ConfigFile tree;
    tree.AddOrSetString("remote_default_passwd", "other");
    tree.GetStruct("RemoteDataAddr", true)->AddOrSetInt("Port", 7000);
    jrx::ParseRemoteAddress(tree, "host:5000");
    // The port already in the tree, 7000, beats the 5000 of the address. The password comes from
    // the setting, which takes the place of the built-in "guest".
    EXPECT_EQ(tree.GetInt("RemoteDataAddr/Port"), 7000);
    EXPECT_STREQ(tree.GetString("RemoteDataAddr/Passwd"), "other");
}

}  // namespace
