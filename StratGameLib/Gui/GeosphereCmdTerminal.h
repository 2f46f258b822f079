#pragma once
// CGeosphereCmdTerminal: the developers' console of the geosphere window,
// its 23 commands in table order (kRows): resources, the store, flooding,
// research, trainings, meetings, triggers and entities, the four story
// missions, new people, faction status, wireframe drawing, the window's
// size and video mode, and the field-of-view limits of the equipment and
// compose cameras. The handlers shared with the other consoles are
// CStratCmdTerminal's; the ones below are the geosphere's own.
#include "StratGameLib/Gui/StratCmdTerminal.h"

enum ECameraFovOverride : int;

class CGeosphereCmdTerminal : public CStratCmdTerminal {
public:
    static constexpr const char* kEntityActive = "Entity is activated.";
    static constexpr const char* kEntityInactive = "Entity is NOT activated.";
    static constexpr const char* kTriggerCounting = "Trigger is time-based and counting to activation.";
    // What video_mode always asks for.
    static constexpr int kVideoWidth = 1280, kVideoHeight = 960, kVideoRefresh = 85;

    CGeosphereCmdTerminal();

    static const TStratCmdRow<CGeosphereCmdTerminal> kRows[23];

    // Prints whether the entity values[0] is active and, when its delayed
    // trigger counts down, that it does. 1 without a string.
    int entity_info(int count, CmdArgValue* values);
    // Prints the relationship status of the faction named values[0]; nothing
    // for a name the faction table lacks, a side outside 0..9 or a fraction
    // without status. 1 without a string.
    int status(int count, CmdArgValue* values);
    // Flips the globe scene's wireframe drawing.
    int wireframe(int count, CmdArgValue* values);
    // The main window's client area becomes values[0] x values[1] (unless it
    // has that size).
    int resolution(int count, CmdArgValue* values);
    // The override of the equipment unit camera, the craft camera and the
    // compose camera: minimum values[0], maximum values[1].
    int equip_fov(int count, CmdArgValue* values);
    int vyx_fov(int count, CmdArgValue* values);
    int compose_fov(int count, CmdArgValue* values);
    // 1280 x 960 at 85 Hz in 32-bit colour, whatever the three numbers say.
    virtual int video_mode(int count, CmdArgValue* values);

private:
    int SetFov(ECameraFovOverride camera, const CmdArgValue* values);
};
