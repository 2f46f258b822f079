#pragma once
// A text overlay that keeps its lines (narrowed to 8 bits) by id, for tests
// of the scene statistics. Ids start at 7.
#include <map>
#include <string>

#include "jrxkit/core/scene/SceneStatistics.h"

namespace scenetest {

class RecordingOverlay : public jrx::ITextOverlay {
public:
    int AddLine(const char16_t* text) override
    {
        lines[next] = {Narrow(text), true};
        return next++;
    }
    void SetLineText(int id, const char16_t* text) override { lines.at(id).text = Narrow(text); }
    void ShowLine(int id, bool show) override { lines.at(id).shown = show; }
    void RemoveLine(int id) override { lines.erase(id); }

    static std::string Narrow(const char16_t* text)
    {
        std::string out;
        for (; *text; ++text) out.push_back(char(*text));
        return out;
    }

    struct SLine {
        std::string text;
        bool shown;
    };
    std::map<int, SLine> lines;
    int next = 7;
};

}  // namespace scenetest
