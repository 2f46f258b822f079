#pragma once
// The keyword dialects of the MESH block. Plain and skinned meshes share one
// reader and writer but number their keywords differently (binary streams
// store the numbers), and the skinned block has three more words. The code
// speaks in the plain block's numbers (EMeshWord); a dialect translates them
// to and from the numbers of its own table.
namespace jrx {

enum EMeshWord {
    mwVertexType = 1,
    mwFixedVertexAttribs,
    mwVerts,
    mwPrimitiveGeometryGroups,
    mwGroup,
    mwEndOfGroup,
    mwCount,
    mwTypeList,
    mwTypeStrip,
    mwTypeFan,
    mwTypeQuads,
    mwEndOfMesh,
    mwMaterial,
    mwMaterialRef,
    mwNoMaterialRef,
    mwGroupNeighbors,
    mwDefaultColor,
    mwGenericAttribs,
    mwGenericAttrib,
    mwName,
    mwSemantic,
    mwTangent,
    mwBinormal,
    mwGeneric,
    mwStateOnly,
    mwFullVertData,
    mwGenericAttribEnd,
    mwGenAttrStateData,
    mwGenAttrVertData,
    mwGenericAttribsEnd,
    mwSize,
    // Skinned blocks only.
    mwWVerts,
    mwLinkInfo,
    mwParent,
    kMeshWordLimit,  // one past the last word
};

struct SMeshDialect {
    const char* const* names;  // the installed table, `count` entries
    const int* ids;
    int* counters;  // lives as long as the program: streams keep it
    int count;
    int fileIds[kMeshWordLimit];  // by EMeshWord; 0 where the dialect lacks the word
    bool intIndices;              // group indices always written and read as 4-byte integers

    // The EMeshWord of a keyword id read from a stream; -1 stays -1, an id
    // the dialect does not know gives 0.
    int ToWord(int fileId) const
    {
        if (fileId <= 0) return fileId == -1 ? -1 : 0;
        for (int word = 1; word < kMeshWordLimit; ++word)
            if (fileIds[word] == fileId) return word;
        return 0;
    }
    int ToFile(int word) const { return fileIds[word]; }
    template <class Stream>
    void Install(Stream& stream) const
    {
        stream.SetKeywordsEx(names, ids, nullptr, counters, count);
    }
};

// The plain MESH block's 31 keywords.
const SMeshDialect& PlainMeshDialect();
// The skinned block's 34 keywords (ids in the skinned table's order).
const SMeshDialect& SkinnedMeshDialect();

}  // namespace jrx
