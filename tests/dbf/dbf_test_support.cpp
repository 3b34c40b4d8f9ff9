/*
 * Gives the table tests raw access to file bytes and two ways to read a file back for comparison.
 * ExpectDbfDumpAgrees opens a table with the engine, checks its size against its header, then
 * walks the output of dbf_dump line by line and compares each column with the engine's decoded
 * value. TagListing turns an index tag into plain text that can be compared as one string.
 */
#include "tests/dbf/dbf_test_support.h"

#include "dbf/cdx_file.h"
#include "dbf/dbf_file.h"
#include "dbf/field_codec.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace dbftest {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

std::string TrimRight(std::string s) {
    // For a string of blanks only, find_last_not_of returns npos; adding 1 wraps to 0, and the
    // whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Empty parts are kept, so columns stay in step with fields: "a<|><|>b" gives "a", "" and "b", and
// an empty line gives one empty part.
std::vector<std::string> Split(const std::string& line, const std::string& sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = line.find(sep, from)) != std::string::npos; from = at + sep.size())
        parts.push_back(line.substr(from, at - from));
    parts.push_back(line.substr(from));
    return parts;
}

} // namespace

void ExpectDbfDumpAgrees(const std::string& path) {
    std::string error;
    auto file = dbf::DbfFile::Open(path, dbf::OpenMode::kShared, error);
    ASSERT_TRUE(file) << error;
    const auto& fields = file->Fields();
    const auto size = std::filesystem::file_size(path);
    EXPECT_EQ(file->Header().record_count, file->RecordCount()) << path;
    // The extra byte is the end mark. The count is widened to 64 bits before the multiplication,
    // so a large table does not overflow.
    EXPECT_EQ(size, file->HeaderLength() + uint64_t(file->RecordCount()) * file->RecordLength() + 1)
        << path << ": size and record count disagree";

#ifdef _WIN32
    // The independent reader is a program of the build machine; the native mixed-process
    // tests run it on tables the Windows build writes.
    return;
#endif
    const std::string sep = "<|>";
    int status = -1;
    std::string out =
        testsupport::RunCommand("dbf_dump --fs '" + sep + "' '" + path + "'", &status);
    ASSERT_EQ(status, 0) << "dbf_dump failed on " << path;
    std::istringstream lines(out);
    std::string line;
    uint32_t recno = 0;
    std::string record(file->RecordLength(), '\0');
    while (std::getline(lines, line)) {
        ++recno;
        // Checked before the read, so surplus lines are reported as such and not as a failed
        // ReadRecord.
        ASSERT_LE(recno, file->RecordCount()) << path << ": dbf_dump shows more records";
        ASSERT_TRUE(file->ReadRecord(recno, record.data()));
        std::vector<std::string> shown = Split(line, sep);
        ASSERT_EQ(shown.size(), fields.size()) << path << " record " << recno << ": " << line;
        for (size_t i = 0; i < fields.size(); ++i) {
            const dbf::FieldInfo& f = fields[i];
            dbf::Value ours = dbf::DecodeField(f, record.data() + f.offset);
            const std::string& theirs = shown[i];
            std::string where = path + " record " + std::to_string(recno) + " field " + f.name;
            switch (f.type) {
            case 'N':
            case 'F':
                // A blank number is shown as an empty column, on which std::stod would throw, so
                // it is taken as 0.
                EXPECT_NEAR(theirs.empty() ? 0.0 : std::stod(theirs), ours.AsNumber(), 1e-9)
                    << where;
                break;
            case 'L':
                EXPECT_EQ(theirs, ours.AsLogical() ? "1" : "0") << where;
                break;
            case 'D': {
                dbf::Date d = ours.AsDate();
                char buf[32] = "";
                // A blank date leaves buf empty to match an empty column; 31 December 1999 becomes
                // "19991231".
                if (!d.IsBlank())
                    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
                EXPECT_EQ(theirs, buf) << where;
                break;
            }
            default:
                EXPECT_EQ(TrimRight(theirs), TrimRight(ours.AsText())) << where;
            }
        }
    }
    // The loop notices only surplus lines; this catches a dump that ended early.
    EXPECT_EQ(recno, file->RecordCount()) << path << ": dbf_dump shows fewer records";
}

// Failures come back as text beginning with "error", so a test comparing listings shows the reason
// in its diff.
std::string TagListing(const std::string& path, const std::string& tag) {
    dbf::CdxReader reader;
    if (!reader.Open(path))
        return "error " + reader.Error();
    const dbf::CdxTagInfo* info = reader.FindTag(tag);
    std::vector<dbf::CdxEntry> entries;
    // The null test must come first, because ReadEntries takes the dereferenced tag.
    if (!info || !reader.ReadEntries(*info, &entries))
        return "error no tag " + tag + " " + reader.Error();
    std::string out;
    for (const dbf::CdxEntry& e : entries)
        out += TrimRight(e.key) + " " + std::to_string(e.recno) + "\n";
    return out;
}

} // namespace dbftest
