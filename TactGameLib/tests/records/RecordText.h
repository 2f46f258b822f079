#pragma once
// Helpers of the record tests: a record written to text and read back as
// the root of an archive (objFlags 2, the save group), and text surgery on
// the written lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/MDSArchive.h"

namespace recordtest {

template <typename Record>
std::string Save(Record& record)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(record, text, jrx::kMDSGroup), 0);
    return text;
}

template <typename Record>
int Load(Record& record, std::string_view text)
{
    return db::LoadRecordText(record, text, jrx::kMDSGroup);
}

// `text` without its `n`-th line (0 first) that begins, after blanks, with
// `start`; the text unchanged when there is none.
std::string WithoutLine(const std::string& text, std::string_view start, int n = 0);
// `text` with the first occurrence of `from` replaced by `to` (which must exist).
std::string Replaced(std::string text, std::string_view from, std::string_view to);
// How often `part` stands in `text`.
int CountOf(std::string_view text, std::string_view part);

}  // namespace recordtest
