#pragma once
// The confirmation a strategic window shows for a few seconds (its plate
// "ContainerNotice" with the label "LabelNotice"), read in a frame.
#include <string>

#include "app/tests/support/GameScreen.h"

class CGameWndManager;
class CGUIWnd;

namespace gametest {

// The notices' letters and plate in the shipped window files.
constexpr SPixel kNoticeText = {240, 220, 150};
constexpr SPixel kNoticePlate = {24, 36, 56};

// Empty when `window` shows in `shot` the notice of `textId` (section
// "Notices"): the plate shown and inside the screen, the label's text the
// pack's, its letters drawn; else what is wrong.
std::string NoticeFault(const CGameScreen& screen, const SScreenshot& shot, const CGameWndManager& manager,
                        CGUIWnd& window, const char* textId);
// Empty when `window` shows no notice in `shot`: the plate hidden and no
// letter of the notices' colour where it stands.
std::string NoticeGoneFault(const CGameScreen& screen, const SScreenshot& shot, CGUIWnd& window);

}  // namespace gametest
