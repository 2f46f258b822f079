#pragma once
// What the particle manager and group tests share: PARTICLE and PARTICLEGR
// texts, effects written to text, and a log that keeps its lines.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "jrxkit/core/particles/BasicParticle.h"
#include "jrxkit/core/particles/tests/ParticleFixture.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"

namespace particletest {

// A sprite system of `count` particles that runs `endMs` without cycling;
// `extra` goes before the end keyword.
inline std::string SystemText(int count, int endMs, const std::string& extra = "")
{
    return "PARTICLE \"\" NUM_OF_PARTICLES " + std::to_string(count) + " END_TIME_MS " + std::to_string(endMs) +
           " LIFE_TIME 40 END_CREATION 0.5 CYCLE FALSE RESPAWN FALSE " + extra + " END_OF_PARTICLE\n";
}

// The effect as its Save writes it to text.
inline std::string Saved(jrx::CBasicModel& effect)
{
    jrx::CMemSaveStream out(false);
    effect.Save(out);
    out.EndLine();
    return std::string(out.GetBuffer(), size_t(out.GetSize()));
}

inline int Count(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
    return count;
}

// Keeps every line printed to it.
class KeptLog : public tvk::CLog {
public:
    int Open(const char*) override { return 0; }
    int Write(const char* text) override
    {
        lines.emplace_back(text);
        return 0;
    }
    int Printf(const char* format, ...) override
    {
        char line[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof(line), format, args);
        va_end(args);
        lines.emplace_back(line);
        return 0;
    }
    int PrintfLevel(int, int, const char*, ...) override { return 0; }
    int Flush() override { return 0; }
    int Close(int) override { return 0; }
    int SetChannelOption(int, int) override { return 0; }

    std::vector<std::string> lines;
};

using tvk::test::PrintReport;

}  // namespace particletest
