// The window-file reader of windows: loading a file or a string, the
// component frame, the controls block and the control entries.
#include <memory>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/file/GUIControlFactory.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/report/LogFacility.h"
#include "tvk/report/LogFacility.h"

namespace {

// Controls nest by recursion: a file nesting deeper than any window needs
// fails the read instead of running the stack out.
constexpr int kMaxNesting = 200;
int nesting = 0;

struct SNestingGuard {
    SNestingGuard() { ++nesting; }
    ~SNestingGuard() { --nesting; }
};

struct SStreamDeleter {
    void operator()(jrx::CLoadStream* stream) const { delete stream; }
};
using StreamPtr = std::unique_ptr<jrx::CLoadStream, SStreamDeleter>;

// A window whose file fails to parse keeps what was read; the log says
// where the read stopped so the file can be mended.
void LogReadFailure(const char* source, jrx::CLoadStream& stream)
{
    const char* token = stream.GetToken();
    tvk::LogPrintf("Window file %s: read failed at \"%s\"\n", source, token && *token ? token : "<end of text>");
}

int ReadFromStream(CGUIWnd& window, jrx::CLoadStream& stream, const char* source)
{
    InstallGUIKeywords(stream);
    const int result = window.Read(stream);
    if (result != 0) LogReadFailure(source, stream);
    return result;
}

}  // namespace

int CGUIWnd::LoadFromFile(const tvk::CString& fileName)
{
    StreamPtr stream(jrx::CLoadStream::CreateLoadStream(nullptr, fileName));
    if (!stream) {
        TVK_REPORT("Unable to open file: %s\n", fileName.CStr());
        return -1;
    }
    sourceFile = fileName;
    return ReadFromStream(*this, *stream, fileName.CStr());
}

int CGUIWnd::LoadFromString(const tvk::CString& text) { return LoadFromString(text.CStr()); }

// Window texts run to hundreds of kilobytes: the stream reads them where they
// are rather than from a copy.
int CGUIWnd::LoadFromString(const char* text)
{
    // The stream finds the end of the text itself (its length argument is
    // not used), so the text is not measured here first.
    StreamPtr stream(jrx::CLoadStream::CreateLoadStream(text ? text : "", 0));
    if (!stream) {
        TVK_REPORT("Unable to open string\n");
        return -1;
    }
    return ReadFromStream(*this, *stream, "string");
}

int CGUIWnd::ReadTypeKeyword(jrx::CLoadStream& stream) { return stream.ReadKeyword() == gkWINDOW ? 1 : -1; }

int CGUIWnd::Read(jrx::CLoadStream& stream)
{
    if (ReadTypeKeyword(stream) == -1) return -1;
    SetVisualState(vsDefault);
    const char* name = stream.ReadString();
    if (!name) return -1;
    SetName(name);
    for (;;) {
        switch (stream.ReadKeyword()) {
        case gkPROPERTIES:
            if (ReadProperties(stream) == -1) return -1;
            break;
        case gkCONTROLS:
            if (ReadControls(stream) == -1) return -1;
            break;
        case gkEND_OF_GUI_COMPONENT: {
            const char* closing = stream.ReadString();
            // A closing name the file ends inside is a cut file.
            if (stream.LastTokenCut() || !GetName().Equals(closing ? closing : "")) return -1;
            FinishRead();
            return 0;
        }
        default: return -1;
        }
    }
}

void CGUIWnd::FinishRead()
{
    CGUIModel* holder = GetModelHolder();
    if (holder && holder->HasNames()) {
        CTextureSettingsPause pause(holder->GetTextureManager());
        for (int slot = 0; slot < CGUIModel::kSlotCount; ++slot) {
            const tvk::CString name(holder->GetModelName(slot));
            if (name.GetLength() > 0) holder->SetModelByName(slot, name.CStr());
        }
        FitSizeToModels();
    }
    if (!IsTopLevel()) return;
    InheritLookRecursive();
}

int CGUIWnd::ReadControls(jrx::CLoadStream& stream)
{
    for (;;) {
        if (stream.ReadKeyword() == gkEND_OF_CONTROLS) return 0;
        stream.UnreadToken();
        if (ReadCustomControl(stream) > 0) continue;
        if (IsTopLevel()) SetCustomControlTarget(this);
        stream.UnreadToken();
        if (ReadControl(stream) <= 0) return -1;
    }
}

int CGUIWnd::ReadControl(jrx::CLoadStream& stream)
{
    int keyword = stream.ReadKeyword();
    const bool debug = keyword == gkDEBUG;
    if (debug) keyword = stream.ReadKeyword();
    if (!IsGUIControlKeyword(keyword)) return 0;
    const bool custom = keyword == gkCUSTOM_CONTROL || keyword == gkCUSTOM_LABEL;
    if (custom) {
        if (ReadCustomControl(stream) > 0) return 1;
        stream.UnreadToken();
    }
    std::unique_ptr<CGUIControl> control(CreateGUIControl(keyword, this));
    if (!control) return 0;
    static constexpr struct {
        int keyword;
        int type;
    } kTypes[] = {{gkCONTAINER, CGUIControl::ctContainer},
                  {gkLABEL, CGUIControl::ctLabel},
                  {gkCUSTOM_CONTROL, CGUIControl::ctCustomControl},
                  {gkCUSTOM_LABEL, CGUIControl::ctCustomLabel}};
    for (const auto& entry : kTypes)
        if (entry.keyword == keyword) control->SetControlType(entry.type);
    if (custom) {
        const char* typeName = stream.ReadString();
        if (!typeName) return -1;
        control->SetCustomTypeName(typeName);
    }
    const SNestingGuard guard;
    if (nesting > kMaxNesting || control->Read(stream) == -1) return -1;
    if (keyword == gkCAPTION) {
        control->SetName("_Caption");
        control->SetDocked(true, 1);
        control->SetStretch(true, false);
    }
    CGUIControl* attached = control.release();
    AddChild(attached, true);
    if (debug) attached->MarkAsDebug();
    attached->LayoutAfterRead();
    return 1;
}

int CGUIWnd::ReadProperties(jrx::CLoadStream& stream)
{
    for (;;) {
        if (stream.ReadKeyword() == gkEND_OF_PROPERTIES) return 0;
        stream.UnreadToken();
        if (ReadProperty(stream) == 0) return -1;
    }
}
