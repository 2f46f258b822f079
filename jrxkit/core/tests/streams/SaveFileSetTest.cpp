// Files saved whole or not at all, on a disk that fills up, with temporaries
// left behind; and load streams opened again where a closed one stopped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveFileSet.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/tests/streams/StreamTestSupport.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"
#include "tvk/tests/vfs/VfsTestSupport.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

using streamtest::ReadBytes;

// Writes `lines` lines of tokens through the stream.
int WriteLines(jrx::CSaveStream& stream, int lines)
{
    for (int i = 0; i < lines; ++i) {
        stream.WriteWord("line");
        stream.WriteInt(i);
        stream.EndLine();
    }
    // Zero even when the disk refused the bytes: a failed write has to be noticed by the stream or
    // the set, not through this result.
    return 0;
}

// Every write past `bytes` of a file fails, as on a full disk, while alive.
class CFullDisk {
public:
    explicit CFullDisk(rlim_t bytes)
    {
        // Crossing the limit raises SIGXFSZ, which by default ends the process. Ignored, it leaves
        // the write to fail with an error, so this must come before the cap is set.
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previousAction);
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        rlimit capped = previousLimit;
        // Only the soft limit drops. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~CFullDisk()
    {
        // The limit goes back first, so that the cap is never in force with the signal's earlier
        // action restored.
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        sigaction(SIGXFSZ, &previousAction, nullptr);
    }

private:
    struct sigaction previousAction = {};
    rlimit previousLimit = {};
};

class SaveFileSetTest : public vfstest::TempDirTest {
protected:
    // A report would end the test program: none may come.
    tvk::test::KeptLog log;
    // Keeps the address of log, which must stay declared above it to be built first and destroyed
    // last.
    tvk::LogFacility facility{&log, vfstest::PrintReport, "test", nullptr};
    tvk::CContainedFileSystem files;
};

TEST_F(SaveFileSetTest, AFullDiskFailsTheSetAndKeepsTheFilesBefore)
{
    for (const bool binary : {false, true}) {
        ASSERT_EQ(jrx::SaveStreamWhole(&files, "a.txt", binary, [](jrx::CSaveStream& s) { return WriteLines(s, 2); }),
                  0);
        ASSERT_EQ(jrx::SaveStreamWhole(&files, "b.txt", binary, [](jrx::CSaveStream& s) { return WriteLines(s, 3); }),
                  0);
        // The two files differ in length, two lines against three, so a mix-up between them would
        // show too.
        const std::string a = ReadBytes(files, "a.txt"), b = ReadBytes(files, "b.txt");
        // Past the size of the file before, at every size of the new one;
        // a new file of one line fails only as it is closed.
        for (rlim_t limit = 0; limit < 40000; limit += 3989) {
            jrx::SaveFileSet set(&files);
            int written = -1;
            {
                // The cap covers the writes alone. It is lifted before Commit, whose -1 must then
                // come from the set remembering the failed write.
                CFullDisk full(limit);
                // As text, 5000 lines make 53890 bytes, more than the highest cap tried, 39890.
                const int lines = limit == 0 ? 1 : 5000;
                written = set.Write("a.txt", binary, [lines](jrx::CSaveStream& s) { return WriteLines(s, lines); });
                // The second file is tried only if the first was accepted, so written keeps the
                // first failure.
                if (written == 0)
                    written = set.Write("b.txt", binary, [lines](jrx::CSaveStream& s) { return WriteLines(s, lines); });
            }
            EXPECT_EQ(written, -1) << limit;
            EXPECT_EQ(set.Commit(), -1) << limit;
            EXPECT_EQ(ReadBytes(files, "a.txt"), a) << limit;
            EXPECT_EQ(ReadBytes(files, "b.txt"), b) << limit;
        }
        // Looked at once every set is destroyed, so a temporary that outlived its set would be
        // listed here.
        EXPECT_EQ(vfstest::FolderNames("."), (std::vector<std::string>{"a.txt", "b.txt"})) << "no temporaries stay";
        // The binary round starts from an empty folder again, and its first saves create the files
        // instead of replacing them.
        std::filesystem::remove("a.txt");
        std::filesystem::remove("b.txt");
    }
}

TEST_F(SaveFileSetTest, AnAnsweringStreamStopsAtTheFirstFailure)
{
    std::unique_ptr<jrx::CSaveStream> stream;
    {
        CFullDisk full(100);
        stream.reset(jrx::CSaveStream::CreateSaveStream(&files, "s.txt", false, false, true));
        WriteLines(*stream, 1000);
        // Closed while the cap holds, since bytes held back until the close could be written once
        // it lifts.
        EXPECT_EQ(stream->Close(), -1);
    }
    // The cap is gone by now, so this answer can only be the remembered one.
    EXPECT_EQ(stream->Close(), -1) << "and keeps saying so";
    // The folder does not exist, yet a stream comes back and takes writes. The failure shows at
    // Close.
    std::unique_ptr<jrx::CSaveStream> missing(
        jrx::CSaveStream::CreateSaveStream(&files, "no/such/folder.txt", true, false, true));
    WriteLines(*missing, 3);
    EXPECT_EQ(missing->Close(), -1);
    std::unique_ptr<jrx::CSaveStream> fine(jrx::CSaveStream::CreateSaveStream(&files, "t.txt", false, false, true));
    WriteLines(*fine, 3);
    EXPECT_EQ(fine->Close(), 0);
    EXPECT_EQ(ReadBytes(files, "t.txt"), "line 0\r\nline 1\r\nline 2\r\n");
}

TEST_F(SaveFileSetTest, ATemporaryLeftBehindGoesEvenAsALink)
{
    vfstest::WritePlain("elsewhere", "kept");
    // Writing through this link would overwrite elsewhere, which the test reads back at the end.
    vfstest::MakeLink("elsewhere", "c.txt.tmp");
    // This link dangles, so a check that follows links would find nothing although the name is
    // taken.
    vfstest::MakeLink("nothing", "c.txt.old");
    ASSERT_EQ(jrx::SaveStreamWhole(&files, "c.txt", false, [](jrx::CSaveStream& s) { return WriteLines(s, 1); }), 0);
    // The first save creates c.txt and this one replaces it, so both cases run.
    ASSERT_EQ(jrx::SaveStreamWhole(&files, "c.txt", false, [](jrx::CSaveStream& s) { return WriteLines(s, 2); }), 0);
    EXPECT_EQ(ReadBytes(files, "c.txt"), "line 0\r\nline 1\r\n");
    EXPECT_EQ(ReadBytes(files, "elsewhere"), "kept");
    EXPECT_EQ(vfstest::FolderNames("."), (std::vector<std::string>{"c.txt", "elsewhere"}));
}

// A reader closes its stream and takes the file up again where it stopped:
// the tokens come out as from one stream, for every kind of file.
TEST_F(SaveFileSetTest, AStreamOpenedAgainGoesOnWhereTheClosedOneStopped)
{
    // The UTF-16 little-endian byte order mark. Each ASCII character then gets a zero high byte,
    // so 'O' becomes 4F 00.
    std::string wide = "\xFF\xFE";
    for (const char c : std::string("ONE two three five six")) wide += std::string{c, '\0'};
    // Hides the fixture's member of the same name, hence this->files below.
    const struct {
        const char* what;
        std::string bytes;
        bool wide;
    } files[] = {
        {"text", "ONE two \"three four\"\r\n; a comment\r\nfive six", false},
        {"text with a header", "#!TXT#KIND#\r\nONE two \"three four\" five six", false},
        {"wide text", wide, true},
    };
    for (const auto& file : files) {
        vfstest::WritePlain("tokens.txt", file.bytes);
        const auto next = [&file](jrx::CLoadStream& stream) {
            return file.wide ? stream.ReadStringW() : stream.ReadString();
        };
        std::vector<std::string> whole;
        {
            std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&this->files, "tokens.txt"));
            ASSERT_NE(stream, nullptr) << file.what;
            for (const char* token = next(*stream); token; token = next(*stream)) whole.push_back(token);
        }
        // Without this, two empty lists would pass as equal at the end.
        ASSERT_GE(whole.size(), 4u) << file.what;
        std::vector<std::string> resumed;
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&this->files, "tokens.txt"));
        while (const char* token = next(*stream)) {
            // Copied into a string before the stream that returned the pointer is replaced.
            resumed.push_back(token);
            // The place is kept as a distance from the end of the file. After the last token the
            // stream is opened once more and must then give null, which ends the loop.
            const int64_t left = stream->BytesLeft();
            stream.reset(jrx::CLoadStream::ReopenLoadStream(&this->files, "tokens.txt", left));
            ASSERT_NE(stream, nullptr) << file.what;
            EXPECT_EQ(stream->BytesLeft(), left) << file.what;
        }
        EXPECT_EQ(resumed, whole) << file.what;
    }
    // The file is still the wide text of 46 bytes, so 1000 bytes before its end lies ahead of its
    // first byte.
    EXPECT_EQ(jrx::CLoadStream::ReopenLoadStream(&this->files, "tokens.txt", 1000), nullptr) << "past the start";
    EXPECT_EQ(jrx::CLoadStream::ReopenLoadStream(&this->files, "absent.txt", 0), nullptr);
}

}  // namespace
