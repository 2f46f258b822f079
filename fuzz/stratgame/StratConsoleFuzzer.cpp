// Arbitrary lines through the four strategic consoles' command tables, their
// handlers replaced by recording ones: each line ends in 0 or -1, and a
// handler is called only with its command's value count and with values of
// the kinds its format names. The first byte chooses which handlers refuse
// (bit k: the commands whose row index is k modulo 8), so that lines also
// fall through to later commands of the same name; the rest is text whose
// lines each run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "StratGameLib/Gui/GeosphereCmdTerminal.h"
#include "StratGameLib/Gui/StratConsoles.h"

namespace {

uint8_t gRefusals = 0;

class CRecordingTerminal : public CmdTableTerminal {
public:
    template <class T, size_t N>
    explicit CRecordingTerminal(const TStratCmdRow<T> (&rows)[N])
    {
        for (size_t index = 0; index < N; ++index) {
            const TStratCmdRow<T>& row = rows[index];
            const std::string format = row.format;
            const bool refuses = (gRefusals >> (index % 8)) & 1;
            Register(row.name, row.format, row.help, 0,
                     [format, refuses](CmdTerminal*, int count, CmdArgValue* values) {
                         Check(format, count, values);
                         return refuses ? 1 : 0;
                     });
        }
    }

private:
    static void Check(const std::string& format, int count, const CmdArgValue* values)
    {
        if (count != int(format.size()) + 1) std::abort();
        for (size_t k = 0; k < format.size(); ++k)
            if (values[k].GetKind() != CmdArgValue::KindOfLetter(format[k])) std::abort();
        const CmdArgValue& last = values[format.size()];
        if (last.GetKind() != CmdArgValue::kString || !last.GetString() ||
            std::strlen(last.GetString()) > size_t(kMaxTokenLength))
            std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    gRefusals = data[0];
    CRecordingTerminal consoles[] = {
        CRecordingTerminal(CGeosphereCmdTerminal::kRows), CRecordingTerminal(CPeopleCmdTerminal::kRows),
        CRecordingTerminal(CSquadsCmdTerminal::kRows), CRecordingTerminal(CDiplomacyCmdTerminal::kRows)};
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        for (CRecordingTerminal& console : consoles) {
            const int result = console.Execute(line.c_str());
            if (result != 0 && result != -1) std::abort();
        }
        start = end + 1;
    }
    return 0;
}
