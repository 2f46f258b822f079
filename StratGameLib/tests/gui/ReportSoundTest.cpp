// The report panels' speech over a running sound device (OpenAL's null
// back-end): a character's line raises the sound hook of its dialog slot,
// and the panel plays the slot's sound on the advisor's source only while
// that sound is still a live one.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/tests/gui/GeospherePanelFixture.h"
#include "VyxLib/windows/AdvisorBar.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

// Records which sound went to which source.
class CRecordingSoundEngine : public CNewSoundEngine {
public:
    bool PlaySound(int sourceId, int soundId) override
    {
        played.emplace_back(sourceId, soundId);
        return CNewSoundEngine::PlaySound(sourceId, soundId);
    }

    std::vector<std::pair<int, int>> played;
};

// The dialog slots' sounds from the test's engine; no models.
class CEngineMedia : public IDialogMedia {
public:
    explicit CEngineMedia(CNewSoundEngine& engine) : engine(engine) {}
    int LoadSound(const char* file) override { return lastSound = engine.LoadSound(file, true); }
    int GetSoundLength(int sound) override { return engine.GetSoundLength(sound); }
    bool IsValidSound(int sound) override { return engine.IsValidSound(sound); }
    bool IsSoundPlaying(int sound) override { return engine.IsSoundPlaying(sound); }
    void StopSound(int sound) override { engine.StopSound(sound); }
    void ReleaseSound(int sound) override { engine.ReleaseSound(sound); }
    jrx::CBasicModel* LoadModel(const char*) override { return nullptr; }
    void ReleaseModel(jrx::CBasicModel*) override {}

    CNewSoundEngine& engine;
    int lastSound = CMsgDialog::kNoSound;
};

class ReportSoundTest : public geo_test::GeospherePanelTest {
protected:
    void SetUp() override
    {
        // Made before the window is shown, which takes its advisor source
        // from the manager's engine.
        auto recording = std::make_unique<CRecordingSoundEngine>();
        engine = recording.get();
        ASSERT_TRUE(engine->Start(nullptr, false)) << "OpenAL's null back-end opens";
        harness.GetManager().SetSoundEngine(std::move(recording));
        media = std::make_unique<CEngineMedia>(*engine);
        SetDialogMedia(media.get());
        GeospherePanelTest::SetUp();
    }
    void TearDown() override
    {
        GeospherePanelTest::TearDown();
        SetDialogMedia(nullptr);
        if (engine) engine->Stop();
    }
    // A line of the content's scholar in the events panel's slot.
    CMsgDialog& Speak()
    {
        SubMeetingitem line;
        line.name = "ReportSoundLine";
        line.ischaracter = true;
        line.characterid = "Scholar";
        line.s_soundid = "Sound/Speech/Advisor.ogg";
        CMsgDialog& dialog = game->GetMsgList().GetDialog(kEventSlot);
        dialog.Play(line, gbNone, false, true, nullptr);
        return dialog;
    }
    // Whether `sound` went to the advisor's source.
    bool Played(int sound) const
    {
        for (const auto& [source, played] : engine->played)
            if (played == sound && source == window->GetAdvisorSoundSource()) return true;
        return false;
    }

    static constexpr int kEventSlot = 4;
    CRecordingSoundEngine* engine = nullptr;
    std::unique_ptr<CEngineMedia> media;
};

TEST_F(ReportSoundTest, ALiveSpeechPlaysOnTheAdvisorsSource)
{
    ASSERT_NE(window->GetAdvisorSoundSource(), CAdvisorBar::kNoSource);
    CMsgDialog& dialog = Speak();
    ASSERT_TRUE(dialog.IsPlaySound()) << "the line's script asks for its speech";
    const int sound = dialog.GetGuiSoundId();
    ASSERT_TRUE(engine->IsValidSound(sound)) << "the speech file loads from the packed content";
    Frames();
    EXPECT_TRUE(Played(sound));
    EXPECT_FALSE(dialog.IsPlaySound()) << "the hook is consumed";
}

TEST_F(ReportSoundTest, ADeadSpeechIsNotPlayed)
{
    CMsgDialog& dialog = Speak();
    ASSERT_TRUE(dialog.IsPlaySound());
    const int sound = dialog.GetGuiSoundId();
    engine->ReleaseSound(sound);
    ASSERT_FALSE(engine->IsValidSound(sound));
    Frames();
    EXPECT_FALSE(Played(sound));
    EXPECT_FALSE(dialog.IsPlaySound()) << "the hook is consumed all the same";
}

}  // namespace
