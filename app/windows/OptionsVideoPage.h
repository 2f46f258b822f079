#pragma once
// The video page of the options window: display mode (resolution, refresh
// rate, colour depth) from the display's qualifying modes, full screen or
// window, aspect ratio, gamma, texture resolution, antialiasing,
// anisotropic filter, image post-processing with its smart gamma, shader
// quality, dynamic lighting and the globe background, loaded from and stored
// into the "system" option set.
//
// The resolution list shows each size of the chosen colour depth once; the
// refresh list the rates of the current mode's size. A new resolution or
// depth marks the lists dirty; the window rebuilds them in its next frame,
// keeping the refresh rate when the new size offers it and otherwise taking
// the size's first rate. Main thread only.
#include <utility>
#include <vector>

#include "app/windows/DisplayModeList.h"

class CGUIControl;
class CGUIListBox;
class CGUIRadioButton;
class CGUIScrollBar;
class CGUIWnd;
class CSystemOptions;

class COptionsVideoPage {
public:
    // The page's controls of `window` (placeholders for missing ones).
    void Bind(CGUIWnd& window);
    void SetModeSource(CDisplayModeList::Source source) { modes = CDisplayModeList(std::move(source)); }

    // Enumerates the display modes, builds the lists for the stored mode and
    // sets every control from `options`; after a start that named the
    // screen mode on its command line, the full-screen group shows how the
    // program runs instead of the option.
    void Load(const CSystemOptions& options);
    // The controls into `options`; the mode fields only when a mode is
    // selected, the full-screen flag only when the player changed the
    // group since Load.
    void Store(CSystemOptions& options) const;

    // Clears and refills both lists for that mode (see DisplayModeList.h
    // for the choice of the current mode, which becomes the selected one).
    void BuildLists(int width, int height, int refreshRate, bool trueColor);
    void MarkListsDirty() { listsDirty = true; }
    bool AreListsDirty() const { return listsDirty; }
    // Marks the lists' picked rows; when dirty: BuildLists from the selected
    // rows and the colour group.
    void RebuildIfDirty();
    // The selected refresh row's mode becomes the selected mode.
    void OnRefreshRateSelected();
    // "SmartGamma" shown while item 0 (on) of the post-processing group is
    // checked.
    void ShowSmartGammaByPostprocessing();

    int GetSelectedMode() const { return selectedMode; }
    const CDisplayModeList& GetModes() const { return modes; }
    CGUIScrollBar* GetGammaSlider() const { return gamma; }

private:
    // The mode of a list row; -1 for none.
    static int RowMode(const std::vector<int>& rows, int row);
    void AddResolutionRow(int modeIndex, bool selected);
    void AddRefreshRow(int modeIndex, bool selected);

    // The main window's full-screen state when the command line chose it,
    // else the option's.
    bool RunsFullScreen(const CSystemOptions& options) const;

    CDisplayModeList modes;
    const CGUIWnd* window = nullptr;
    int shownScreenItem = -1;  // the full-screen item Load checked
    int selectedMode = -1;
    bool listsDirty = false;
    std::vector<int> resolutionRows;  // mode index per row of the resolution list
    std::vector<int> refreshRows;     // mode index per row of the refresh list

    CGUIListBox* resolutionList = nullptr;
    CGUIListBox* refreshList = nullptr;
    CGUIRadioButton* color = nullptr;
    CGUIRadioButton* aspectRatio = nullptr;
    CGUIRadioButton* screenMode = nullptr;
    CGUIRadioButton* textureResolution = nullptr;
    CGUIRadioButton* antialiasing = nullptr;
    CGUIRadioButton* postprocessing = nullptr;
    CGUIRadioButton* globeBackground = nullptr;
    CGUIRadioButton* shadersQuality = nullptr;
    CGUIRadioButton* dynamicLighting = nullptr;
    CGUIControl* smartGammaGroup = nullptr;
    CGUIScrollBar* gamma = nullptr;
    CGUIScrollBar* smartGamma = nullptr;
    CGUIScrollBar* anisotropic = nullptr;
};
