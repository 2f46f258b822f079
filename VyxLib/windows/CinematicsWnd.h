#pragma once
// CCinematicsWnd: plays the game's full-screen videos: the logos at start-up,
// the subtitled intro and the three outros. A video is a GUI model file of
// "Interface/Models/Cinematics/" whose material is a video texture; the
// window shows it as its own model, watches whether it still plays and
// draws the intro's subtitles (rows Intro_1 to Intro_11 of the
// miscellaneous-text table, shown strictly in order, one at a time) in the
// font "Titulky". When no video plays any more, or on Escape or Space, it
// posts the command that leads on from its kind (every frame, until the
// handler hides it); a video that cannot start so ends on the first frame.
// Main thread only.
#include <functional>
#include <vector>

#include "jrxkit/gui/window/GUIWnd.h"
#include "tvk/strings/MLString.h"

class CCinematicsWnd : public CGUIWnd {
public:
    // Kinds: 0 producer logo, 1 distributor logo, 2 intro, 3 credits, 4 to 6 outros.
    enum EKind { ckProducerLogo = 0, ckDistributorLogo = 1, ckIntro = 2, ckCredits = 3, ckLastKind = 6 };
    static constexpr const char* kModelFolder = "Interface/Models/Cinematics/";
    static constexpr const char* kSubtitleFont = "Titulky";
    static constexpr int kSubtitleY = 863;
    static constexpr int kFirstSubtitle = 101;
    static constexpr int kSubtitleCount = 11;

    struct SSubtitle {
        tvk::CMLString text;
        int start = 0;  // ms of video time
        int end = 0;
    };

    CCinematicsWnd(const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Stops the music and hides the system cursor (once).
    void Show() override;
    void Update() override;
    // Escape and Space end the cinematic.
    virtual void RegisterKeys();

    // The video and (for the intro) the subtitles of `kind`.
    void PlayCinematic(int kind);
    int GetKind() const { return kind; }
    // Posts the command that follows the current kind; none outside 0 to 6.
    void Finish();

    const std::vector<SSubtitle>& GetSubtitles() const { return subtitles; }
    bool AreSubtitlesOn() const { return subtitlesOn; }
    int GetSubtitleFont() const { return subtitleFont; }
    int GetShownSubtitle() const { return shownSubtitle; }
    int GetNextSubtitle() const { return nextSubtitle; }
    // The play position of the video in ms; tests replace it (empty: the
    // video texture's).
    void SetPlayPositionSource(std::function<int()> source) { playPositionSource = std::move(source); }

private:
    void LoadSubtitles();
    bool IsVideoPlaying() const;
    int PlayPositionMs() const;
    void ShowSubtitleText();

    std::vector<SSubtitle> subtitles;
    bool subtitlesOn = false;
    int videoTexture = -1;
    int subtitleFont = 0;
    int subtitleY = kSubtitleY;
    int nextSubtitle = 0;
    int shownSubtitle = -1;
    tvk::CMLString currentText;
    int kind = ckProducerLogo;
    std::function<int()> playPositionSource;
};
