/*
 * Translates between the "system" options and the video controls, and keeps the two mode lists in
 * step with the display modes. Load enumerates the modes, lets BuildLists fill the lists and sets
 * the other controls; Store reads them back. The row vectors map a list row to its index in the
 * mode list, and selectedMode is the index Store writes from. A pick in the refresh list changes
 * selectedMode directly, while a new size or depth goes through the dirty flag and RebuildIfDirty,
 * which chooses a mode anew. Bind has to come before all of these.
 */
#include "app/windows/OptionsVideoPage.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/startup/StartupRules.h"
#include "app/windows/FrontEndControls.h"
#include "app/windows/OptionsControls.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr int kColor16Item = 0;
constexpr int kColor32Item = 1;
constexpr int kOnItem = 0;   // full screen, post-processing on, animated globe
constexpr int kOffItem = 1;  // the other items mean off
// The radio items run against the option: item = 2 - scaleTexs, so a scale of 2 checks item 0 and
// a scale of 0 checks item 2. Store subtracts the same way to get back.
constexpr int kMaxTextureScale = 2;

// Shader quality and dynamic lighting by item; a stored text not listed
// shows the fallback item.
constexpr const char* kShaders[] = {"very_high", "high", "medium", "low"};
constexpr int kShadersFallbackItem = 0;
constexpr const char* kLighting[] = {"dynLight_low", "dynLight_medium", "dynLight_high"};
constexpr int kLightingFallbackItem = 2;
// The refresh row of a mode whose rate the display does not report.
constexpr const char* kUnknownRefreshRate = "REFRESH_RATE_OF_DISPLAY";
constexpr const char* kTextSection = "OptionsWnd";

struct SAspect {
    int x, y;
};
// Item 0 is automatic (0:0).
constexpr SAspect kAspects[] = {{0, 0}, {4, 3}, {5, 4}, {16, 9}};

// Exact, case-sensitive match: "medium" in kShaders gives 2. A null text matches nothing and takes
// the fallback.
template <size_t N>
int ItemOfText(const char* const (&texts)[N], const char* text, int fallback)
{
    for (size_t item = 0; item < N; ++item)
        if (text && std::strcmp(texts[item], text) == 0) return int(item);
    return fallback;
}

// Counterpart of ItemOfText. An index outside the table, such as -1 when no item is checked, gives
// the fallback's text: "dynLight_high" for the lighting group.
template <size_t N>
const char* TextOfItem(const char* const (&texts)[N], int item, int fallback)
{
    return texts[item >= 0 && item < int(N) ? size_t(item) : size_t(fallback)];
}

// Starts at 1 because item 0 is the answer for everything unlisted: 16:9 gives 3, 16:10 gives 0.
int AspectItem(int x, int y)
{
    for (size_t item = 1; item < std::size(kAspects); ++item)
        if (kAspects[item].x == x && kAspects[item].y == y) return int(item);
    return 0;
}

// Rows are added without laying the list out; the caller does once.
CGUIControl* AddRow(CGUIListBox* list, const char* templateName, const char* text)
{
    // Null when there is no list or no row was made. The callers then record no mode either, so
    // row numbers and row vectors stay aligned.
    CGUIControl* row = list ? list->InsertItem(templateName, text, nullptr, false, false, -1) : nullptr;
    if (row) row->SetCaptionText(text);
    return row;
}

void Relayout(CGUIListBox* list)
{
    if (!list) return;
    list->UpdateScrollBar();
    list->LayoutItems();
}

}  // namespace

void COptionsVideoPage::Bind(CGUIWnd& window)
{
    // Kept for RunsFullScreen, which reaches the desktop through it.
    this->window = &window;
    resolutionList = GetListBox(&window, "ListboxVideoMode");
    refreshList = GetListBox(&window, "ListboxRefreshRate");
    color = GetRadioButton(&window, "RadioButtonColor");
    aspectRatio = GetRadioButton(&window, "RadioButtonAspectRatio");
    screenMode = GetRadioButton(&window, "RadioButtonMode");
    textureResolution = GetRadioButton(&window, "RadioButtonTextureResolution");
    antialiasing = GetRadioButton(&window, "RadioButtonAntialiasing");
    postprocessing = GetRadioButton(&window, "RadioButtonImagePostprocessing");
    globeBackground = GetRadioButton(&window, "RadioButtonGlobeBackground");
    shadersQuality = GetRadioButton(&window, "RadioButtonShadersQuality");
    dynamicLighting = GetRadioButton(&window, "RadioButtonDynamicLightning");
    smartGammaGroup = GetControl(&window, "SmartGamma");
    gamma = GetScrollBar(&window, "ScrollBarGamma");
    smartGamma = GetScrollBar(&window, "ScrollBarSmartGamma");
    anisotropic = GetScrollBar(&window, "ScrollBarAntisotropic");
}

void COptionsVideoPage::Load(const CSystemOptions& options)
{
    // Has to precede BuildLists, which chooses from the enumerated modes.
    modes.Enumerate();
    BuildLists(options.resolutionX, options.resolutionY, options.refreshRate, options.trueColor);
    CheckClamped(aspectRatio, AspectItem(options.aspectRatioX, options.aspectRatioY));
    SetSliderValue(gamma, options.gamma);
    SetSliderValue(smartGamma, options.smartGamma);
    SetSliderValue(anisotropic, options.anisotropicFilter);
    CheckClamped(antialiasing, options.antialiasing);
    CheckClamped(textureResolution, kMaxTextureScale - options.scaleTexs);
    CheckClamped(postprocessing, options.imagePostProcessing ? kOnItem : kOffItem);
    CheckClamped(globeBackground, options.backgroundAnimation ? kOnItem : kOffItem);
    // Remembered so that Store can tell a choice by the player from the state merely shown here.
    shownScreenItem = RunsFullScreen(options) ? kOnItem : kOffItem;
    CheckClamped(screenMode, shownScreenItem);
    CheckClamped(shadersQuality, ItemOfText(kShaders, options.shaders.CStr(), kShadersFallbackItem));
    CheckClamped(dynamicLighting, ItemOfText(kLighting, options.dynLighting.CStr(), kLightingFallbackItem));
    // The group's notification does this only when its item changes.
    ShowSmartGammaByPostprocessing();
}

// The option counts unless the configuration, the desktop and an override of the screen mode are
// all there; then the desktop's real state is shown.
bool COptionsVideoPage::RunsFullScreen(const CSystemOptions& options) const
{
    const BasicApp* app = BasicApp::GetApp();
    const ConfigFile* config = app ? app->GetConfig() : nullptr;
    const DesktopWnd* desktop = window ? window->GetDesktop() : nullptr;
    if (!config || !desktop || !app::IsScreenModeOverridden(*config)) return options.fullscreen;
    return desktop->IsFullScreen();
}

void COptionsVideoPage::Store(CSystemOptions& options) const
{
    // With no current mode the four stored mode fields stay as they were, rather than being set to
    // zeros.
    if (const SDisplayModeRecord* mode = modes.Mode(selectedMode)) {
        options.resolutionX = mode->width;
        options.resolutionY = mode->height;
        options.refreshRate = mode->refreshRate;
        options.trueColor = mode->trueColor;
    }
    const int aspect = CheckedIndex(aspectRatio);
    // An unchecked group (-1) is treated as item 0 and stores 0:0, the automatic ratio.
    const SAspect& ratio = kAspects[aspect >= 0 && aspect < int(std::size(kAspects)) ? size_t(aspect) : 0];
    options.aspectRatioX = ratio.x;
    options.aspectRatioY = ratio.y;
    options.gamma = SliderValue(gamma);
    options.smartGamma = SliderValue(smartGamma);
    options.anisotropicFilter = SliderValue(anisotropic);
    options.scaleTexs = kMaxTextureScale - CheckedIndex(textureResolution);
    options.antialiasing = CheckedIndex(antialiasing);
    // Any answer other than the "on" item, including none checked, stores false.
    options.imagePostProcessing = CheckedIndex(postprocessing) == kOnItem;
    options.backgroundAnimation = CheckedIndex(globeBackground) == kOnItem;
    // Left as it was shown, the group keeps the player's stored choice even
    // when this run was started otherwise.
    if (CheckedIndex(screenMode) != shownScreenItem) options.fullscreen = CheckedIndex(screenMode) == kOnItem;
    options.shaders = TextOfItem(kShaders, CheckedIndex(shadersQuality), kShadersFallbackItem);
    options.dynLighting = TextOfItem(kLighting, CheckedIndex(dynamicLighting), kLightingFallbackItem);
}

// For modes 800x600 at 60 and 75 Hz and 1024x768 at 60 Hz, all of the wanted depth, with the
// second one chosen, resolutionRows becomes {0, 2} with row 0 selected and refreshRows becomes {0,
// 1} with row 1 selected.
void COptionsVideoPage::BuildLists(int width, int height, int refreshRate, bool trueColor)
{
    if (resolutionList) resolutionList->Clear();
    if (refreshList) refreshList->Clear();
    // Cleared together with the lists; leftover entries would make new rows point at old modes.
    resolutionRows.clear();
    refreshRows.clear();
    // Chosen before any row is added, since the loop needs the current size to decide which modes
    // go into the refresh list.
    selectedMode = modes.Choose(width, height, refreshRate, trueColor);
    const SDisplayModeRecord* current = modes.Mode(selectedMode);
    const std::vector<SDisplayModeRecord>& list = modes.Modes();
    for (size_t index = 0; index < list.size(); ++index) {
        const SDisplayModeRecord& mode = list[index];
        // Modes of the other depth are skipped but still counted, as the rows store indices into
        // the unfiltered list.
        if (mode.trueColor != trueColor) continue;
        const bool currentSize = current && mode.width == current->width && mode.height == current->height;
        bool listed = false;
        for (const int row : resolutionRows) {
            const SDisplayModeRecord& shown = list[size_t(row)];
            // A size is listed by its first mode. Its later modes, which differ in rate, can only
            // add refresh rows.
            listed = listed || (shown.width == mode.width && shown.height == mode.height);
        }
        if (!listed) AddResolutionRow(int(index), currentSize);
        if (currentSize) AddRefreshRow(int(index), int(index) == selectedMode);
    }
    CheckClamped(color, trueColor ? kColor32Item : kColor16Item);
    Relayout(resolutionList);
    Relayout(refreshList);
}

void COptionsVideoPage::AddResolutionRow(int modeIndex, bool selected)
{
    const SDisplayModeRecord& mode = modes.Modes()[size_t(modeIndex)];
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", mode.width, mode.height);
    if (!AddRow(resolutionList, "ItemVideoMode", text)) return;
    // Pushed only after the row exists, so the vector's last position is the new row's number,
    // which the selection below relies on.
    resolutionRows.push_back(modeIndex);
    if (selected) resolutionList->SelectItem(int(resolutionRows.size()) - 1, false);
}

void COptionsVideoPage::AddRefreshRow(int modeIndex, bool selected)
{
    const SDisplayModeRecord& mode = modes.Modes()[size_t(modeIndex)];
    char text[32];
    std::snprintf(text, sizeof text, "%d Hz", mode.refreshRate);
    CGUIControl* row = AddRow(refreshList, "ItemRefreshRate", text);
    if (!row) return;
    // A rate of 0 replaces the "0 Hz" caption just set with a localised text.
    if (mode.refreshRate == 0) SetCaptionLocalised(row, kUnknownRefreshRate, kTextSection);
    refreshRows.push_back(modeIndex);
    if (selected) refreshList->SelectItem(int(refreshRows.size()) - 1, false);
}

// Turns a missing selection or a row beyond the vector into -1 instead of reading outside it.
int COptionsVideoPage::RowMode(const std::vector<int>& rows, int row)
{
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)] : -1;
}

void COptionsVideoPage::RebuildIfDirty()
{
    // Runs on every call, before the dirty test, so a pick that needs no rebuild is marked too.
    ShowPickedRow(resolutionList);
    ShowPickedRow(refreshList);
    if (!listsDirty) return;
    // Cleared before building, so that a mark set by a notification during BuildLists is not lost
    // but handled on the next call.
    listsDirty = false;
    // Both selections are read before BuildLists clears the lists. Picking 1024x768 while a 75 Hz
    // row is selected asks for 1024, 768 and 75; a missing selection asks with zeros.
    const SDisplayModeRecord* size =
        modes.Mode(RowMode(resolutionRows, resolutionList ? resolutionList->GetSelectedIndex() : -1));
    const SDisplayModeRecord* rate =
        modes.Mode(RowMode(refreshRows, refreshList ? refreshList->GetSelectedIndex() : -1));
    BuildLists(size ? size->width : 0, size ? size->height : 0, rate ? rate->refreshRate : 0,
               CheckedIndex(color) == kColor32Item);
}

void COptionsVideoPage::OnRefreshRateSelected()
{
    // Every refresh row already belongs to the current size and depth, so its mode can be taken
    // over without rebuilding. With no row selected this becomes -1 and Store leaves the mode
    // fields alone.
    selectedMode = RowMode(refreshRows, refreshList ? refreshList->GetSelectedIndex() : -1);
}

void COptionsVideoPage::ShowSmartGammaByPostprocessing()
{
    if (!smartGammaGroup) return;
    // Also called at the end of Load, so the group is right even when the checked item did not
    // change.
    if (CheckedIndex(postprocessing) == kOnItem)
        smartGammaGroup->Show();
    else
        smartGammaGroup->Hide();
}
