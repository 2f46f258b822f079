// The frame grabber on a 64 x 48 window: frames at most every 40 ms, TGA
// and JPEG files, one folder per recording (needs GL: label gl).
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/timers/Timer.h"
#include "jrxkit/gui/tests/ManualCounter.h"
#include "jrxkit/gui/system/FrameGrabber.h"
#include "platform/window/Window.h"
#include "jrxkit/core/tests/FileBytes.h"
#include "tvk/vfs/OsFile.h"

namespace {

const char kFolder[] = "grabber_test_frames";

std::string FramePath(int recording, int frame, const char* extension)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s/%d/%06d.%s", kFolder, recording, frame, extension);
    return name;
}

void RemoveFrames()
{
    for (int recording = 0; recording < 3; ++recording) {
        for (int frame = 0; frame < 4; ++frame)
            for (const char* extension : {"tga", "jpg"})
                tvk::os::RemoveFile(FramePath(recording, frame, extension).c_str());
        tvk::os::RemoveDirectory((std::string(kFolder) + "/" + std::to_string(recording)).c_str());
    }
    tvk::os::RemoveDirectory(kFolder);
}

class FrameGrabberTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFrames();
        ASSERT_TRUE(plat::InitVideo()) << plat::GetVideoError();
        ASSERT_EQ(window.CreateWindowWithOptions(100.0f, 0, 0, 24, 0, true, false, true, false, nullptr), 0);
        grabber.SetFolder(std::string(kFolder) + "/");
        // A red frame, finished and not yet swapped.
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
    void TearDown() override
    {
        window.Destroy();
        RemoveFrames();
    }

    // A frame step `ms` after the previous one.
    void StepAfter(int64_t ms)
    {
        counter.Step(ms);
        grabber.Step();
    }

    guitest::ManualCounter counter;
    jrx::CTimer clock{&counter};
    DesktopWnd window{nullptr, nullptr, nullptr, 0, 0, 64, 48};
    CFrameGrabber grabber{&window, &clock};
};

TEST_F(FrameGrabberTest, TgaFramesThenJpegFramesInTheNextFolder)
{
    grabber.ToggleRecording(true);
    for (const int64_t ms : {40, 20, 20, 40}) StepAfter(ms);
    EXPECT_EQ(grabber.GetFrameCount(), 3) << "at most one frame every 40 ms";
    EXPECT_EQ(grabber.GetHeldBytes(), 3 * 64 * 48 * 3);
    grabber.ToggleRecording(true);
    EXPECT_TRUE(grabber.IsStopRequested());
    EXPECT_TRUE(testfiles::ReadWholeFile(FramePath(0, 0, "tga")).empty()) << "written at the next step";
    StepAfter(40);
    EXPECT_FALSE(grabber.IsRecording());
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<uint8_t> tga = testfiles::ReadWholeFile(FramePath(0, frame, "tga"));
        ASSERT_EQ(tga.size(), 18u + 64 * 48 * 3);
        EXPECT_EQ(tga[2], 2) << "uncompressed true colour";
        EXPECT_EQ(tga[12] | tga[13] << 8, 64);
        EXPECT_EQ(tga[14] | tga[15] << 8, 48);
        EXPECT_EQ(tga[16], 24);
        const size_t centre = 18 + tga[0] + (24 * 64 + 32) * 3;
        EXPECT_EQ(tga[centre], 0) << "blue";
        EXPECT_EQ(tga[centre + 1], 0) << "green";
        EXPECT_EQ(tga[centre + 2], 255) << "red";
    }
    EXPECT_TRUE(testfiles::ReadWholeFile(FramePath(0, 3, "tga")).empty());

    // The second recording, in JPEG: a second toggle while the stop waits
    // writes at once.
    grabber.ToggleRecording(false);
    for (int step = 0; step < 3; ++step) StepAfter(40);
    grabber.ToggleRecording(false);
    grabber.ToggleRecording(false);
    EXPECT_FALSE(grabber.IsRecording());
    EXPECT_EQ(grabber.GetRecordingCounter(), 2);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const std::string path = FramePath(1, frame, "jpg");
        FIBITMAP* decoded = FreeImage_Load(FIF_JPEG, path.c_str(), 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(decoded), 64u);
        EXPECT_EQ(FreeImage_GetHeight(decoded), 48u);
        RGBQUAD centre{};
        ASSERT_TRUE(FreeImage_GetPixelColor(decoded, 32, 24, &centre));
        EXPECT_GE(centre.rgbRed, 240);
        EXPECT_LE(centre.rgbGreen, 15);
        EXPECT_LE(centre.rgbBlue, 15);
        FreeImage_Unload(decoded);
    }
}

TEST_F(FrameGrabberTest, ARecordingStopsAtItsHeldBytes)
{
    grabber.SetMaxHeldBytes(2 * 64 * 48 * 3);
    grabber.ToggleRecording(true);
    for (int step = 0; step < 3; ++step) StepAfter(40);
    EXPECT_EQ(grabber.GetFrameCount(), 2);
    EXPECT_TRUE(grabber.IsStopRequested()) << "the limit requests the stop";
    StepAfter(40);
    EXPECT_FALSE(grabber.IsRecording());
    EXPECT_EQ(testfiles::ReadWholeFile(FramePath(0, 1, "tga")).size(), 18u + 64 * 48 * 3);
    EXPECT_TRUE(testfiles::ReadWholeFile(FramePath(0, 2, "tga")).empty());
}

}  // namespace
