/*
 * Plays a video as the model of a GUI window and posts a follow-up command when it ends or is
 * skipped. PlayCinematic picks the table row for a kind, loads its model and, for the intro,
 * builds the subtitle list. From then on Update polls the model's texture animations, calls Finish
 * when none plays, and moves the subtitles along by the video's own position rather than by a
 * clock.
 */
#include "VyxLib/windows/CinematicsWnd.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VyxLib/database/MiscellaneousTextList.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/textures/TexAnimBasic.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/gui/cursor/Cursor.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/multimedia/music/MusicEngine.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

constexpr const char* kCinematicsWndClassName = "CCinematicsWnd";
constexpr const char* kSubtitleTable = "Game/Configs/MiscellaneousText.txt";

struct SCinematic {
    const char* model;
    int nextCommand;
};

// The index is the kind, so the row order must match EKind. Rows may share a model and still
// differ in their command: kinds 5 and 6 both load Outro_bad but post 77 and 78.
constexpr SCinematic kCinematics[] = {
    {"Merrowin_logo", 10}, {"Merrowin_logo", 9}, {"Intro", 11},     {"Credits", 15},
    {"Outro_good", 76},    {"Outro_bad", 77},    {"Outro_bad", 78},
};

const SCinematic* Cinematic(int kind)
{
    return kind >= 0 && kind < int(std::size(kCinematics)) ? &kCinematics[kind] : nullptr;
}

// The first mesh's material of the window's first model, with its manager.
const jrx::DummyModel* FirstModel(const CGUIModel* holder)
{
    if (!holder) return nullptr;
    for (int slot = 0; slot < CGUIModel::kSlotCount; ++slot)
        if (const auto* model = dynamic_cast<const jrx::DummyModel*>(holder->GetModel(slot))) return model;
    return nullptr;
}

const jrx::TexAnimBasic* AnimationWithTexture(const jrx::TexAnimManager& animations, int texture)
{
    for (const std::vector<jrx::TexAnimBasic*>* list : {&animations.GetShared(), &animations.GetUnshared()})
        for (const jrx::TexAnimBasic* animation : *list)
            if (animation && animation->GetTextureHandle() == texture) return animation;
    return nullptr;
}

}  // namespace

CCinematicsWnd::CCinematicsWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    CGUIWnd::Hide();
    RegisterKeys();
    LoadFromFile(fileName ? fileName : "");
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    SetHypertext(true);
    SetTextColorAll(0, 0, 0);
    SetCaption(tvk::CMLString(""), false);
    // A tinted model would be drawn through a copy of its material, whose
    // video texture is a second, never started video: the picture stayed
    // black.
    SetKeepModelMaterials(true);
}

void CCinematicsWnd::GetClassName(tvk::CString& name) const { name = kCinematicsWndClassName; }

bool CCinematicsWnd::IsClass(const char* name) const { return name && std::strcmp(name, kCinematicsWndClassName) == 0; }

bool CCinematicsWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CCinematicsWnd::RegisterKeys()
{
    for (const char* key : {"Esc", "Space"})
        AddAcceleratorText(
            key, [this](CGUICmdTarget*) { Finish(); }, false);
}

void CCinematicsWnd::Show()
{
    CGUIWnd::Show();
    CGUIWndManager* manager = GetManager();
    if (!manager) return;
    CMusicEngine* music = manager->GetMusicEngine();
    CNewSoundEngine* sound = manager->GetSoundEngine();
    if (music && sound && sound->IsStarted()) music->Stop(false);
    if (CCursor* cursors = manager->GetCursors()) cursors->HideSystemCursor();
}

void CCinematicsWnd::PlayCinematic(int value)
{
    kind = value;
    const SCinematic* cinematic = Cinematic(kind);
    SetTextColorAll(0, 0, 0);
    // No text over the video until a subtitle is due: the kinds' caption
    // ids are placeholders, and an id holding "DEBUG" is shown as written.
    SetCaption(tvk::CMLString(""), false);
    // The old animations are stopped while their model is still the window's; after SetModel0 the
    // call would reach the new one.
    StopTextureAnimations();
    tvk::CString path(kModelFolder);
    if (cinematic) path.AppendCStr(cinematic->model);
    path.AppendCStr(".txt");
    SetModel0(path.CStr());
    // A shown window starts its videos when it is shown; one that plays the
    // next cinematic while still shown (the logo followed by the intro)
    // starts the new video now.
    if (!IsHidden()) PlayTextureAnimations(false);
    LoadSubtitles();
}

void CCinematicsWnd::Finish()
{
    const SCinematic* cinematic = Cinematic(kind);
    if (!cinematic) return;
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(cinematic->nextCommand, this);
}

void CCinematicsWnd::LoadSubtitles()
{
    subtitles.clear();
    // Other kinds leave with an empty list and the switch off, so Update returns before it reads a
    // position through the old texture handle.
    if (kind != ckIntro) {
        subtitlesOn = false;
        return;
    }
    CMiscellaneousTextList table;
    table.LoadFromFile(nullptr, kSubtitleTable, db::kDBObjectFlags);
    subtitlesOn = true;
    // Cleared first, so a model without meshes or a material manager does not keep the handle of
    // an earlier video. The handle comes from the model now in the window, which is why
    // PlayCinematic calls this after SetModel0.
    videoTexture = -1;
    if (const jrx::DummyModel* model = FirstModel(GetModelHolder()))
        if (const jrx::CBasicMaterialManager* materials = model->GetMaterialManager();
            materials && model->GetMeshCount() > 0)
            videoTexture = materials->GetTextureName(model->GetMaterialId(0), 0);
    subtitleY = kSubtitleY;
    const DesktopWnd* desktop = GetDesktop();
    const TextRenderer* renderer = desktop ? desktop->GetTextRenderer() : nullptr;
    subtitleFont = renderer ? renderer->FindFont(kSubtitleFont) : 0;
    shownSubtitle = -1;
    nextSubtitle = 0;
    currentText = tvk::CMLString("");
    SetFont(subtitleFont);
    for (int i = 0; i < kSubtitleCount; ++i) {
        char key[16];
        char row[16];
        // The two numberings run in step: i = 0 gives key "101::text" with row "Intro_1", i = 10
        // gives "111::text" with "Intro_11". The row supplies the times, the key the words.
        std::snprintf(key, sizeof key, "%03d::text", kFirstSubtitle + i);
        std::snprintf(row, sizeof row, "Intro_%d", i + 1);
        // A row missing from the table leaves its subtitle out.
        const SubMiscellaneousText* entry = table.Find(row);
        if (!entry) continue;
        SSubtitle subtitle;
        subtitle.text = tvk::CMLString(key);
        // Localised once here; ShowSubtitleText later sets the caption with localisation off.
        subtitle.text.Localize("MiscellaneousText", desktop ? desktop->GetLocalizationPack() : nullptr, true);
        subtitle.start = entry->showtitletime;
        subtitle.end = entry->hidetitletime;
        subtitles.push_back(subtitle);
    }
}

bool CCinematicsWnd::IsVideoPlaying() const
{
    const CGUIModel* holder = GetModelHolder();
    if (!holder) return false;
    for (int slot = 0; slot < CGUIModel::kSlotCount; ++slot)
        if (const auto* model = dynamic_cast<const jrx::DummyModel*>(holder->GetModel(slot)))
            if (model->IsTextureAnimationPlaying()) return true;
    return false;
}

// A replaced source wins. Otherwise this is the position of the animation whose texture
// LoadSubtitles noted, in whole ms with the fraction dropped: 2.0625 s gives 2062. A missing link
// between model and animation gives 0, which holds back subtitles that start later.
int CCinematicsWnd::PlayPositionMs() const
{
    if (playPositionSource) return playPositionSource();
    const jrx::DummyModel* model = FirstModel(GetModelHolder());
    const auto* materials = model ? dynamic_cast<const jrx::CMaterialManager*>(model->GetMaterialManager()) : nullptr;
    const jrx::TexAnimManager* animations = materials ? materials->GetTexAnimManager() : nullptr;
    const jrx::TexAnimBasic* video = animations ? AnimationWithTexture(*animations, videoTexture) : nullptr;
    return video ? int(std::trunc(double(video->GetPosition()) * 1000.0)) : 0;
}

void CCinematicsWnd::Update()
{
    CGUIWnd::Update();
    if (!IsVideoPlaying()) Finish();
    const int count = int(subtitles.size());
    if (!subtitlesOn || nextSubtitle >= count) return;
    const int ms = PlayPositionMs();
    bool changed = false;
    // While a subtitle is shown, shownSubtitle equals nextSubtitle; the index moves on only at the
    // end time. If one subtitle ends at 3000 and the next starts at 3000, both steps run in the
    // same frame with one caption update.
    if (shownSubtitle != -1 && ms >= subtitles[size_t(shownSubtitle)].end) {
        currentText = tvk::CMLString("");
        shownSubtitle = -1;
        ++nextSubtitle;
        changed = true;
    }
    // The count is tested again because the step above may have passed the last entry; the empty
    // caption is then set and later frames return early. A subtitle jumped over, say 1000 to 3000
    // at 3500 ms, is still shown and goes at the next update.
    if (shownSubtitle == -1 && nextSubtitle < count && ms >= subtitles[size_t(nextSubtitle)].start) {
        currentText = subtitles[size_t(nextSubtitle)].text;
        shownSubtitle = nextSubtitle;
        changed = true;
    }
    if (changed) ShowSubtitleText();
}

void CCinematicsWnd::ShowSubtitleText()
{
    const DesktopWnd* desktop = GetDesktop();
    const TextRenderer* renderer = desktop ? desktop->GetTextRenderer() : nullptr;
    const int width = renderer ? renderer->GetTextWidthW(subtitleFont, currentText.GetWide().GetText()) : 0;
    SetTextColorAll(255, 255, 255);
    // Centres the text by its measured width: 300 wide in a GUI 1000 wide starts at 500 - 150 =
    // 350. Without a renderer the width is 0 and the text starts at the middle.
    SetTextPos((desktop ? desktop->GetGuiWidth() : 0) / 2 - width / 2, subtitleY);
    SetCaption(currentText, false);
}
