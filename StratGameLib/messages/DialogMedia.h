#pragma once
// The sound engine and the model manager as the dialog slots use them: the
// speech of a meeting item and the video model of an item that is not a
// character's. By default the program's own (the main window's sound engine
// and model manager); without them nothing loads. Tests install their own.
namespace jrx {
class CBasicModel;
}

class IDialogMedia {
public:
    virtual ~IDialogMedia() = default;
    // A sound instance of `file`; a handle that is not valid when it cannot load.
    virtual int LoadSound(const char* file) = 0;
    // Milliseconds; 0 for a handle that is not valid.
    virtual int GetSoundLength(int sound) = 0;
    virtual bool IsValidSound(int sound) = 0;
    virtual bool IsSoundPlaying(int sound) = 0;
    virtual void StopSound(int sound) = 0;
    virtual void ReleaseSound(int sound) = 0;
    // A shared model (one reference more), null when it cannot load.
    virtual jrx::CBasicModel* LoadModel(const char* file) = 0;
    // Drops one reference; null is allowed.
    virtual void ReleaseModel(jrx::CBasicModel* model) = 0;
};

// The installed media, else the program's.
IDialogMedia& GDialogMedia();
// Installs `media` (owned by the caller); null goes back to the program's.
void SetDialogMedia(IDialogMedia* media);
