#pragma once
// The constant table of "Game/Configs/Constant.txt": named float values, some
// with four difficulty columns, the globals they are copied into
// (GameConstants.h) and the interface colour pairs decoded from them.
//
// After every load (the list step OnLoaded) the values are the file's
// "value" fields; the game then selects the difficulty columns. A load that
// fails leaves the name index, the globals and the colours as they were;
// lookups check that the index still names the record at its position, so
// that the shorter list a failed load leaves behind is never read out of
// bounds. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NameIndex.h"
#include "jrxkit/core/math/Vector.h"

// A constant's value for each difficulty ("Difficultyconstants", held after
// "PTR"). Every field is expected in the file.
struct Difficultyconstants {
    float easy = 0.0f;        // difficulty 0
    float medium = 0.0f;      // 1
    float hard = 0.0f;        // 2
    float veryhard = 0.0f;    // 3
    bool istactical = false;  // follows the tactical difficulty, else the strategic one

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The column of `difficulty`, null for one outside 0..3.
    const float* Column(int difficulty) const;
};

// One named constant ("Constant").
struct Constant {
    int id = 0;
    std::string name;                                 // the lookup key, compared exactly
    int index = -1;                                   // position in the table, not in the file
    float value = 0.0f;                               // the file's value, then the selected column
    std::shared_ptr<Difficultyconstants> difficulty;  // null: no columns

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

class CConstantList : public db::CDatabaseTable<Constant, "Constant", CConstantList> {
public:
    struct SColourPair {
        jrx::SVec3 dark;
        jrx::SVec3 bright;
    };
    static constexpr int kColourPairs = 8;
    // The colour of a pair whose constant the table lacks: mid-grey.
    static constexpr jrx::SVec3 kMissingColour = {0.5f, 0.5f, 0.5f};

    CConstantList() = default;
    virtual ~CConstantList() = default;

    // The list step: numbers the records and indexes their names (the first
    // of two equal names keeps it), copies the named constants into their
    // globals, decodes the colour pairs "ColorDark%d" / "ColorBright%d" for
    // 0..7 and sets the bar colours.
    void OnLoaded(int objectFlags);

    // Copies the value of every named constant the table holds into its
    // global; a name the table lacks leaves its global as it is.
    void CopyToGlobals() const;

    // Sets the value of every strategic (tactical) constant with columns to
    // the column of `difficulty`: 0 easy, 1 medium, 2 hard, 3 veryhard; any
    // other difficulty changes no value. Then copies the globals again.
    void SetStrategicDifficulty(int difficulty) { SelectColumn(false, difficulty); }
    void SetTacticalDifficulty(int difficulty) { SelectColumn(true, difficulty); }

    // The record named `name`, null when the index lacks it or when a failed
    // load left the list without that record at the indexed position.
    const Constant* Find(std::string_view name) const { return db::FindIndexed(list, nameIndex, name); }

    db::CNameIndex nameIndex;          // filled after loading
    std::vector<SColourPair> colours;  // kColourPairs after a load, empty before

private:
    void SelectColumn(bool tactical, int difficulty);
    // The decoded colour of the constant `prefix` + `pair`, kMissingColour without it.
    jrx::SVec3 ColourOf(const char* prefix, int pair) const;
};
