/*
 * Each record lists its fields once, in a Serialize that forwards flags, archive, name and
 * groupMask to jrx::MDSRecord and returns its result. Records nest by value, in containers and
 * through pointers, so one outer call can reach several types. The structs that hold raw pointers
 * own what these point to, delete it in their destructors and forbid copying.
 */
#pragma once
// Record types of the serialization tests, each with a generated serializer.
#include <list>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "jrxkit/core/streams/MDSRecord.h"

namespace mdstest {

using jrx::CMDSArchive;
using jrx::MDSField;

// The label strings are written apart from the members, so renaming a member leaves its label in
// the record as it was.
struct CUnitExperience {
    int experience = 0;
    int type = 0;
    int currentLevel = 0;
    int pointToDistributeCount = 0;
    int pointToDistributeCountTotal = 0;
    int trainingPoints = 0;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "CUnitExperience", name, groupMask, MDSField("experience", experience),
                              MDSField("type", type), MDSField("currentLevel", currentLevel),
                              MDSField("pointToDistributeCount", pointToDistributeCount),
                              MDSField("pointToDistributeCountTotal", pointToDistributeCountTotal),
                              MDSField("trainingPoints", trainingPoints));
    }
};

struct CUnitTraining {
    std::string trainingStringId;
    float progress = 0.0f;
    bool pointsSpent = false;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "CUnitTraining", name, groupMask,
                              MDSField("trainingStringId", trainingStringId), MDSField("progress", progress),
                              MDSField("pointsSpent", pointsSpent));
    }
};

struct CUnitTrainingList {
    std::vector<CUnitTraining> utl;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        // The third argument is the one that CAllKinds and COne feed from clearNumbers and clear.
        return jrx::MDSRecord(flags, archive, "CUnitTrainingList", name, groupMask, MDSField("utl", utl, true));
    }
};

// Three ints, for the field-order rules.
struct CABC {
    // Starting at -1 lets a test tell a field nobody set from one set to 0.
    int A = -1;
    int B = -1;
    int C = -1;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "CABC", name, groupMask, MDSField("A", A), MDSField("B", B),
                              MDSField("C", C));
    }
};

enum EColour { ecRed, ecGreen, ecBlue };

// One field of every other kind.
struct CAllKinds {
    tvk::CString name;
    tvk::CMLString title;
    std::u16string wide;
    EColour colour = ecRed;
    short small = 0;
    // Goes through MDSVec3Field, while weights, a float array too, takes the plain MDSField path.
    float position[3] = {0, 0, 0};
    int grid[4] = {0, 0, 0, 0};
    float weights[2] = {0, 0};
    std::vector<int> numbers;
    std::set<int> tags;
    std::list<CABC> triples;
    // Owned: each element must come from new and appear once, and not in single as well, or it
    // would be deleted twice. Null elements are harmless.
    std::vector<CABC*> pointers;
    CABC* single = nullptr;
    CABC fixed[2];
    CUnitExperience exp;
    // Steers how numbers is handled and is not itself a field of the record.
    bool clearNumbers = false;

    CAllKinds() = default;
    // A copy would hold the same pointers, and both destructors would delete them.
    CAllKinds(const CAllKinds&) = delete;
    CAllKinds& operator=(const CAllKinds&) = delete;
    ~CAllKinds()
    {
        for (CABC* p : pointers) delete p;
        delete single;
    }

    // The parameter is not called name as elsewhere, because it would hide the member that the
    // first MDSField has to bind to.
    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "CAllKinds", fieldName, groupMask, MDSField("name", name),
                              MDSField("title", title), MDSField("wide", wide), MDSField("colour", colour),
                              MDSField("small", small), jrx::MDSVec3Field("position", position), MDSField("grid", grid),
                              MDSField("weights", weights), MDSField("numbers", numbers, clearNumbers),
                              MDSField("tags", tags), MDSField("triples", triples, true),
                              MDSField("pointers", pointers, true), MDSField("single", single),
                              MDSField("fixed", fixed), MDSField("exp", exp));
    }
};

// A record of one field "f", to look at one item at a time.
template <typename T>
struct COne {
    // The braces zero a number and null a pointer, so the destructor can run on a record that was
    // never filled.
    T f{};
    bool clear = false;

    COne() = default;
    COne(const COne&) = delete;
    COne& operator=(const COne&) = delete;
    ~COne()
    {
        // The test is made at compile time, since delete on a T such as int would not compile.
        if constexpr (std::is_pointer_v<T>) delete f;
    }

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "COne", name, groupMask, MDSField("f", f, clear));
    }
};

// A tree: records that nest through their own pointers.
struct CNode {
    int value = 0;
    std::vector<CNode*> children;

    CNode() = default;
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;
    ~CNode()
    {
        // Deleting a child runs this destructor for its own children, so deleting the root frees
        // the whole tree. A node must therefore have one parent and no path back to itself.
        for (CNode* child : children) delete child;
    }

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int groupMask)
    {
        return jrx::MDSRecord(flags, archive, "CNode", name, groupMask, MDSField("value", value),
                              MDSField("children", children, true));
    }
};

}  // namespace mdstest
