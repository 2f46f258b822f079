// The localisation pack filled from a localisation database played by a
// small server thread on the loopback address.
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/net/RemoteDataClient.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/core/tests/net/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Accepts connections one after another, greets each, and answers each
// request line with the reply `answers` holds for it ("RC: 0" and an empty
// payload otherwise) until the client closes. Requests() stops the server
// and lists the lines of every connection.
class FakeDatabase {
public:
    // OpenLoopbackListener fills in port before the thread starts, so Port() is valid as soon as
    // the constructor returns, and a client that connects at once waits in the listen queue until
    // Serve accepts it.
    explicit FakeDatabase(std::map<std::string, std::string> answers) : answers(std::move(answers))
    {
        listener = net_test::OpenLoopbackListener(port);
        thread = std::thread([this] { Serve(); });
    }
    // Joining here is required: destroying a std::thread that is still joinable ends the program.
    ~FakeDatabase() { Finish(); }
    int Port() const { return port; }
    // Stopping first makes the unlocked read of requests correct, since the server thread has been
    // joined by then. After this call the database answers nobody, so call it once the client has
    // done its work.
    const std::vector<std::string>& Requests()
    {
        Finish();
        return requests;
    }

private:
    // The join waits for a connection still being served, so a client that stays open on the same
    // thread would block here for good.
    void Finish()
    {
        // A second call finds the thread already joined and returns, so the destructor may follow
        // Requests() without closing the listener twice.
        if (!thread.joinable()) return;
        ::shutdown(listener, SHUT_RDWR);
        // The shutdown wakes a blocked accept with an error, which ends the loop in Serve. The
        // descriptor is closed only after the join, so its number cannot be reused while the
        // thread still accepts on it.
        thread.join();
        ::close(listener);
    }
    void Serve()
    {
        // One connection is served at a time; the next client waits until the current one closes.
        for (int peer; (peer = ::accept(listener, nullptr, nullptr)) >= 0;) {
            net_test::SendText(peer, "localisation database\n");
            // The line keeps its newline, which is why the keys of answers and the expected
            // requests all end in "\n".
            for (std::string line; net_test::ReadLine(peer, line);) {
                requests.push_back(line);
                const auto answer = answers.find(line);
                // An unlisted request still gets a result line and a payload line, so the client
                // reads a full reply instead of waiting for one.
                net_test::SendText(peer, answer != answers.end() ? answer->second : "RC: 0\n\n");
            }
            ::close(peer);
        }
    }

    std::map<std::string, std::string> answers;
    // Written by the server thread while it runs and read only after the join in Requests().
    std::vector<std::string> requests;
    int listener = -1;
    int port = 0;
    std::thread thread;
};

// Builds a reply of two lines: Ok("1.0") gives "RC: 1\n1.0\n". The payload must therefore hold no
// newline of its own.
std::string Ok(const std::string& payload) { return "RC: 1\n" + payload + "\n"; }

// One string of a reply: `byteCount` defaults to the text's own size.
std::string Entry(const std::string& key, std::u16string_view text, std::optional<int> byteCount = {})
{
    // UTF-16LE without a byte-order mark: u"Hi" becomes the four bytes 48 00 69 00.
    std::string units;
    for (const char16_t unit : text) {
        units.push_back(static_cast<char>(unit & 0xFF));
        units.push_back(static_cast<char>(unit >> 8));
    }
    std::string base64;
    AppendBase64(base64, units.data(), units.size());
    // The count is in bytes before base64 encoding, so u"Start" counts 10. Passing byteCount
    // changes this number alone and leaves the data as it is, which lets a test make the two
    // disagree.
    const int count = byteCount ? *byteCount : static_cast<int>(units.size());
    // Empty text would encode to nothing and the next word would be taken for the data, so a
    // quoted empty string holds its place. The trailing space lets entries be joined end to end.
    return "STR_RES record KEY varchar \"" + key + "\" LOCALE bytea " + std::to_string(count) + " " +
           (base64.empty() ? "\"\"" : base64) + " END_OF_STR_RES ";
}

std::string Package(const std::string& name, const std::vector<std::string>& entries)
{
    // The array size is written ahead of the entries and comes from the vector, so count and
    // content agree.
    std::string text =
        "PACKAGE record NAME varchar \"" + name + "\" LIST_OF_STR_RES array " + std::to_string(entries.size()) + " ";
    for (const std::string& entry : entries) text += entry;
    return text + "END_OF_LIST_OF_STR_RES END_OF_PACKAGE ";
}

std::string Packages(const std::vector<std::string>& packages)
{
    std::string text = "PACKAGES array " + std::to_string(packages.size()) + " ";
    for (const std::string& package : packages) text += package;
    return text + "END_OF_PACKAGES";
}

// These words must match what SetAddress stores. If only one side changes, the login gets the
// default "RC: 0" reply and the loads fail.
const std::string kLogin = "LOGIN ann secret vyx localization\n";
const std::string kShow = "SHOW LANGUAGES\n";
const std::string kGetEnglish = "GET PACKAGES \"English\"\n";
// On the wire the quote inside the name is escaped with a backslash: GET PACKAGES "Ch\"at".
const std::string kGetQuoted = "GET PACKAGES \"Ch\\\"at\"\n";

// A database of two languages, "English" and `Ch"at`, speaking `version`.
std::map<std::string, std::string> Database(const std::string& version = "1.0")
{
    // English holds two Menu packages that both define ID_START, so a lookup shows which one
    // answers. ID_SHORT announces 4 of its 8 bytes and ID_CLAIMS_MORE 4000 for its 4, so the count
    // errs in both directions.
    return {
        {kLogin, Ok("logged in")},
        {"VERSION\n", Ok(version)},
        {kShow, Ok("LANGUAGES array 2 LANGUAGE varchar \"English\" LANGUAGE varchar \"Ch\\\"at\" END_OF_LANGUAGES")},
        {kGetEnglish,
         Ok(Packages({Package("Menu", {Entry("ID_START", u"Start"), Entry("ID_ONLY_FIRST", u"First")}),
                      Package("Menu", {Entry("ID_START", u"Start game \u00e9\u4e2d"), Entry("ID_EMPTY", u"", 0),
                                       Entry("ID_ZERO", u"gone", 0), Entry("ID_CUT", u"Cut\0rest"),
                                       Entry("ID_SHORT", u"Long", 4), Entry("ID_CLAIMS_MORE", u"Hi", 4000)}),
                      Package("Globe", {Entry("Region/North", u"North")})}))},
        {kGetQuoted, Ok(Packages({Package("Menu", {Entry("ID_START", u"Chat start")})}))},
    };
}

void SetAddress(ConfigFile& config, int port)
{
    // Passing true creates the struct when the configuration lacks it, as in a fresh
    // configuration.
    ConfigFile* address = config.GetStruct("RemoteDataAddr", true);
    address->AddOrSetString("User", "ann");
    address->AddOrSetString("Passwd", "secret");
    address->AddOrSetString("Ip", "127.0.0.1");
    address->AddOrSetInt("Port", port);
    address->AddOrSetString("Project", "vyx");
}

// Each test gets its own app and configuration. The packs take no settings as arguments and read
// them from this app's configuration, so a test must set the address before it builds a pack.
class RemoteLocalization : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(jrx::StartWinsock(2, 2));
        ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
        // With this set, the constructor of LocalizationPack and Load go to the database instead
        // of the pack file.
        config().AddOrSetBool("useremotedata", true);
    }
    void TearDown() override { jrx::StopWinsock(); }

    ConfigFile& config() { return *app.GetConfig(); }
    void Address(int port) { SetAddress(config(), port); }

    BasicApp app{nullptr, ""};
};

std::optional<std::u16string> FindRemoteLocalization(const LocalizationPack& pack, const char* package,
                                                     const char* identifier)
{
    // An absent string gives nullopt and an empty one gives u"", so the tests can tell
    // ID_ONLY_FIRST (hidden) from ID_EMPTY (present without text).
    tvk::CWString text;
    if (!pack.Lookup(package, identifier, text, false)) return std::nullopt;
    return std::u16string(text.CStr());
}

// With no "language" configured, the pack asks for the list of languages and then sends one GET
// for each, in the order listed.
TEST_F(RemoteLocalization, LoadsEveryLanguageWithItsPackages)
{
    FakeDatabase database(Database());
    Address(database.Port());
    LocalizationPack pack("Localization/LocalizationPack.vfs");  // loads from the database, not this file

    // This also stops the server, so the checks below are answered from what the constructor
    // loaded.
    EXPECT_EQ(database.Requests(), (std::vector<std::string>{kLogin, "VERSION\n", kShow, kGetEnglish, kGetQuoted}));
    ASSERT_EQ(pack.GetLanguageCount(), 2u);
    EXPECT_STREQ(pack.GetLanguage(1)->name.CStr(), "Ch\"at");
    // Menu counts twice and Globe once.
    EXPECT_EQ(pack.GetLanguage(0)->packages.size(), 3u) << "packages of one name are not merged";
    EXPECT_STREQ(pack.GetCurrentLanguage().CStr(), "English");

    struct Case {
        const char* package;
        const char* identifier;
        std::optional<std::u16string> text;
    } cases[] = {
        {"Menu", "ID_START", u"Start game \u00e9\u4e2d"},  // the last Menu package answers
        {"Menu", "ID_ONLY_FIRST", std::nullopt},
        {"Menu", "ID_EMPTY", u""},
        {"Menu", "ID_ZERO", u""},           // a byte count of 0 ignores the text
        {"Menu", "ID_CUT", u"Cut"},         // up to the first zero unit
        {"Menu", "ID_SHORT", u"Lo"},        // up to the byte count
        {"Menu", "ID_CLAIMS_MORE", u"Hi"},  // a count beyond the text sizes nothing
        {"Globe", "Region/North", u"North"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(FindRemoteLocalization(pack, c.package, c.identifier), c.text);
    }
    // Lookups follow the current language, so the same identifier now gives the other language's
    // text.
    EXPECT_EQ(pack.SetLanguage(1), 1);
    EXPECT_EQ(FindRemoteLocalization(pack, "Menu", "ID_START"), u"Chat start");
}

// A failed GET for English makes the result -1 but does not stop the GET for the second language,
// while a refused login or language list ends the load at that step.
TEST_F(RemoteLocalization, FailedStepsFailTheLoadAndKeepTheRest)
{
    // Two packages are announced but only the first is complete; the second lacks the word varchar
    // before its name and breaks off there. The first must survive the failure.
    const std::string grammarBreak =
        Ok("PACKAGES array 2 " + Package("Menu", {Entry("ID_START", u"Kept")}) + "PACKAGE record NAME \"x\"");
    struct Case {
        const char* what;
        const char* language;  // the configuration's "language"
        // Replies that replace those of Database() for this case, by request line.
        std::map<std::string, std::string> changes;
        int result;
        // The requests of a single load.
        std::vector<std::string> requests;
        // {0, 1} means English is listed without packages and the other language has one; {} means
        // no language was loaded at all.
        std::vector<size_t> packages;         // per language loaded
        std::optional<std::u16string> start;  // Menu/ID_START of the current language
    } cases[] = {
        {"the configured language only",
         "English",
         {},
         0,
         {kLogin, "VERSION\n", kGetEnglish},
         {3},
         u"Start game \u00e9\u4e2d"},
        {"a quoted configured language", "Ch\"at", {}, 0, {kLogin, "VERSION\n", kGetQuoted}, {1}, u"Chat start"},
        {"result code 0 with a payload",
         nullptr,
         {{kGetEnglish, "RC: 0\n" + Packages({}) + "\n"}},
         -1,
         {kLogin, "VERSION\n", kShow, kGetEnglish, kGetQuoted},
         {0, 1},
         std::nullopt},
        {"a result line that does not parse",
         nullptr,
         {{kGetEnglish, "OK\n" + Packages({}) + "\n"}},
         -1,
         {kLogin, "VERSION\n", kShow, kGetEnglish, kGetQuoted},
         {0, 1},
         std::nullopt},
        {"a reply breaking the grammar",
         nullptr,
         {{kGetEnglish, grammarBreak}},
         -1,
         {kLogin, "VERSION\n", kShow, kGetEnglish, kGetQuoted},
         {1, 1},
         u"Kept"},
        {"text that is not base64",
         nullptr,
         {{kGetEnglish, Ok("PACKAGES array 1 " + Package("Menu", {"STR_RES record KEY varchar \"ID_START\" LOCALE "
                                                                  "bytea 4 !!!! END_OF_STR_RES "}))}},
         -1,
         {kLogin, "VERSION\n", kShow, kGetEnglish, kGetQuoted},
         {1, 1},
         std::nullopt},
        {"languages refused", nullptr, {{kShow, "RC: 0\n\n"}}, -1, {kLogin, "VERSION\n", kShow}, {}, std::nullopt},
        {"login refused", nullptr, {{kLogin, "RC: 0\nwho?\n"}}, -1, {kLogin}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The configuration lives on from case to case, so a case without a language must clear
        // the previous one. That drops useremotedata as well, which is set again here, and the
        // address, which Address() restores below.
        if (c.language)
            config().AddOrSetString("language", c.language);
        else
            config().Clear(), config().AddOrSetBool("useremotedata", true);
        std::map<std::string, std::string> answers = Database();
        for (const auto& [request, reply] : c.changes) answers[request] = reply;
        FakeDatabase database(answers);
        Address(database.Port());
        LocalizationPack pack("x.vfs");  // loads once; a lookup needs a pack path
        EXPECT_EQ(pack.Load(true), c.result);
        // The constructor loads once and Load(true) again, each with its own login, so the server
        // sees the list twice. The language count below still matches a single load: a reload
        // replaces what was there.
        std::vector<std::string> twice = c.requests;
        twice.insert(twice.end(), c.requests.begin(), c.requests.end());
        EXPECT_EQ(database.Requests(), twice);
        // An assertion, because the loop below indexes languages by the expected count.
        ASSERT_EQ(pack.GetLanguageCount(), c.packages.size());
        for (size_t i = 0; i < c.packages.size(); ++i)
            EXPECT_EQ(pack.GetLanguage(i)->packages.size(), c.packages[i]) << "language " << i;
        EXPECT_EQ(FindRemoteLocalization(pack, "Menu", "ID_START"), c.start);
    }
}

TEST_F(RemoteLocalization, NoAddressOrServerIsNoConnection)
{
    LocalizationPack pack(nullptr);
    EXPECT_EQ(LocalizationPack::ConnectRemote(), nullptr) << "no RemoteDataAddr";
    EXPECT_EQ(pack.LoadRemote(), -1);
    // A server is started and destroyed just to obtain a port number on which nothing listens any
    // more.
    int closedPort = 0;
    {
        FakeDatabase gone({});
        closedPort = gone.Port();
    }
    Address(closedPort);
    EXPECT_EQ(LocalizationPack::ConnectRemote(), nullptr);
    EXPECT_EQ(pack.Load(true), -1);
}

// The login is one line of words separated by spaces: a space in a value would shift the words
// after it, and a newline would begin another request.
TEST_F(RemoteLocalization, LoginValuesThatWouldSplitTheLineAreNeverSent)
{
    for (const char* key : {"User", "Passwd", "Project"}) {
        for (const char* bad : {"an n", "ann\r", "ann\nVERSION"}) {
            SCOPED_TRACE(std::string(key) + " = \"" + bad + "\"");
            FakeDatabase database(Database());
            Address(database.Port());
            // Overwrites one good value, so each round has a single bad one. The struct already
            // exists, so it need not be created.
            config().GetStruct("RemoteDataAddr", false)->AddOrSetString(key, bad);
            LocalizationPack pack("x.vfs");
            EXPECT_EQ(pack.Load(true), -1);
            EXPECT_EQ(pack.GetLanguageCount(), 0u);
            // Covers the constructor's load and the explicit one. The server records lines, not
            // connections, so this shows only that no line was sent.
            EXPECT_TRUE(database.Requests().empty());
        }
    }
}

TEST_F(RemoteLocalization, RequestAnswersTheResultCodeAndThePayload)
{
    // ConnectRemote returns a client only after the login and the version check succeed, so both
    // need answers here.
    FakeDatabase database({{kLogin, Ok("in")},
                           {"VERSION\n", Ok("1.0")},
                           {"A\n", "RC: 7\nseven\n"},
                           {"B\n", "RC: 0\nrefused but said\n"},
                           {"C\n", "RC: x\n\n"}});
    Address(database.Port());
    // Declared after database and so destroyed before it; the closed connection lets the server
    // thread finish when the database joins it.
    std::unique_ptr<jrx::CRemoteDataClient> client = LocalizationPack::ConnectRemote();
    ASSERT_NE(client, nullptr);
    struct Case {
        const char* request;
        int code;
        const char* payload;
    } cases[] = {{"A\n", 7, "seven"}, {"B\n", 0, "refused but said"}, {"C\n", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The string carries the request in and the payload out.
        tvk::CString text(c.request);
        // The code is passed on as sent, 7 included. A result line without a number gives 0, the
        // same as a refusal.
        EXPECT_EQ(LocalizationPack::Request(*client, text), c.code);
        EXPECT_STREQ(text.CStr(), c.payload);
    }
}

TEST(RemoteLocalizationDeathTest, AnotherProtocolVersionIsFatal)
{
    // The threadsafe style runs the test binary afresh for the child instead of continuing after a
    // bare fork, which matters because the statement starts a server thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("VYX_NO_MESSAGE_BOXES", "1", 1);
    // The app is built inside the statement so that it exists only in the child. Should
    // ConnectRemote return, exit code 0 would not match the expected 66 and the test would fail.
    EXPECT_EXIT(
        {
            jrx::StartWinsock(2, 2);
            BasicApp app(nullptr, "");
            app.Init("log", nullptr, 14, nullptr, 2, "v", "u");
            FakeDatabase database(Database("2.0"));
            SetAddress(*app.GetConfig(), database.Port());
            LocalizationPack::ConnectRemote();
            std::exit(0);
        },
        ::testing::ExitedWithCode(66),
        "version of loacalizaiton module doesn't match\nLocal version: 1.0, remote version: 2.0");
}

}  // namespace
