/*
 * Builds CUSTOMER tables and compound index files in a temporary directory and checks that the
 * rows an open table walks, the tag saved on disk and a separate listing of it agree. ZToA makes
 * rows that are far from key order, WriteCustomer writes them, CreateIndex builds a tag, and Walk
 * and IndexDump give text in one common form to compare. Other tests put a lock holder, a
 * write-denying file system or a fault-injecting one in the engine's way and check what is left of
 * the index file. The fixture supplies the directory and a scripted prompter that records alerts,
 * questions and waits.
 */
#include "dbf/cdx_check.h"
#include "dbf/cdx_file.h"
#include "dbf/file_io.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {

using dbf::TDataBase;
using dbftest::FileBytes;
using dbftest::ScriptedPrompter;

std::string Upper(std::string s) {
    // The cast matters: toupper is undefined for negative values, and a plain char above 0x7f can
    // be negative.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string TrimRight(std::string s) {
    // For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased; an empty string stays empty.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct Person {
    std::string first, last, city;
};

// CUSTOMER.dbf with the rows in this physical order, written in one go.
void WriteCustomer(const std::vector<Person>& rows, bool withLast = true) {
    // Without withLast the surname column is still written but under another name, so a key on
    // LAST names a field that is missing while the record layout stays the same.
    std::vector<dbf::FieldInfo> fields = {{"FIRST", 'C', 10, 0},
                                          {withLast ? "LAST" : "SURNAME", 'C', 12, 0},
                                          {"CITY", 'C', 8, 0},
                                          {"AGE", 'N', 3, 0}};
    std::string error;
    // A failing ASSERT in a helper returns from the helper alone; the calling test goes on.
    ASSERT_TRUE(dbf::CreateTable("CUSTOMER", fields, &error)) << error;
    std::string bytes = FileBytes("CUSTOMER.dbf");
    // Bytes 8 and 9 of a dbf header hold its length, low byte first. Cutting the file there keeps
    // the header and field descriptors that CreateTable wrote and drops what follows them.
    const std::size_t headerLength = std::size_t(static_cast<unsigned char>(bytes[8]) |
                                                 static_cast<unsigned char>(bytes[9]) << 8);
    bytes.resize(headerLength);
    // Pads first and cuts second, so the result is n bytes whatever the input length: "Oslo" with
    // n = 8 becomes "Oslo" and four blanks, and a longer text loses its tail.
    auto field = [](const std::string& s, std::size_t n) {
        return (s + std::string(n, ' ')).substr(0, n);
    };
    // Each record is a blank deletion flag plus the four fields, 1 + 10 + 12 + 8 + 3 = 34 bytes.
    // The widths must match the field list above or every later record is read shifted.
    for (const Person& p : rows)
        bytes += " " + field(p.first, 10) + field(p.last, 12) + field(p.city, 8) + " 40";
    bytes += '\x1a';
    // The record count sits in bytes 4 to 7, low byte first, and has to match the rows appended by
    // hand. For 160000 rows (0x27100) the bytes become 00 71 02 00.
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(4 + i)] = char(rows.size() >> (8 * i));
    std::ofstream("CUSTOMER.dbf", std::ios::binary | std::ios::trunc) << bytes;
}

// "KEY recno" lines of our own walk GoTop/Skip, the form index_dump prints.
std::string Walk(TDataBase& db, const char* field = "LAST") {
    std::string out;
    long place = 0;
    // Restarts at the top of whatever order the table has at the moment and leaves it at Eof, so a
    // caller that needs a position must move there afterwards.
    for (db.GoTop(); !db.Eof(); db.Skip()) {
        // KeyNo counts from 1 in the current order, so it has to rise by one with each Skip, with
        // no gaps or repeats.
        EXPECT_EQ(db.KeyNo(), ++place);
        out +=
            TrimRight(Upper(db.FieldGet(field).AsText())) + " " + std::to_string(db.RecNo()) + "\n";
    }
    // Catches a walk that ends early or runs long; under a unique tag the count is that of the
    // keys kept, not of the table's records.
    EXPECT_EQ(place, db.KeyCount());
    return out;
}

// Lists a tag of CUSTOMER.cdx as it stands on disk, in the same lines Walk produces, so the two
// strings can be compared directly.
std::string IndexDump(const std::string& tag) {
#ifdef _WIN32
    // The build machine's index_dump does not run under Wine: there the engine's own reader
    // lists the tag (the native build checks the same files against index_dump).
    return dbftest::TagListing("CUSTOMER.cdx", tag);
#endif
    // Standard error is folded into the output, so a complaint from the command shows up in the
    // failure message and also spoils the comparison with Walk.
    int status = 0;
    std::string out =
        testsupport::RunCommand("index_dump --type=char CUSTOMER.cdx " + tag + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// The index file passes every integrity check against the table's record count.
void ExpectSound(const std::string& path = "CUSTOMER.cdx") {
    // The record count comes from the table as it is now, so after the table has been rewritten
    // the index is judged against the new count.
    dbf::TDataBase probe("", "CUSTOMER");
    const std::uint32_t records = probe.Use() ? std::uint32_t(probe.RecCount()) : 0;
    probe.Close();
    EXPECT_EQ(dbf::CheckCdxFile(path, records), "");
}

// The bytes of every page a tag uses (header and nodes), by offset: what must stay as it was
// while another tag of the file is rebuilt.
std::map<std::uint32_t, std::string> TagPages(const std::string& path, const std::string& tag) {
    // Keyed by file offset, so comparing two of these maps finds pages that moved as well as pages
    // whose bytes changed.
    std::map<std::uint32_t, std::string> pages;
    dbf::CdxReader reader;
    EXPECT_TRUE(reader.Open(path)) << reader.Error();
    const dbf::CdxTagInfo* info = reader.FindTag(tag);
    if (!info) {
        ADD_FAILURE() << "no tag " << tag;
        return pages;
    }
    const std::string bytes = FileBytes(path);
    // A tag header takes 1024 bytes, twice the 512 of a tree node, hence the two lengths here and
    // below.
    pages[info->headerOffset] = bytes.substr(info->headerOffset, 1024);
    std::vector<std::vector<std::uint32_t>> levels;
    EXPECT_TRUE(reader.CollectNodes(*info, &levels)) << reader.Error();
    for (const auto& level : levels)
        for (std::uint32_t offset : level)
            pages[offset] = bytes.substr(offset, 512);
    return pages;
}

// Holds the index file's lock the way another xBase program does while it changes the file.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) {
        // Opened shared and for writing: the engine can open the same file meanwhile, and a test
        // can change pages through this handle while the lock is held.
        dbf::OpenResult opened =
            dbf::Files().Open(path, dbf::Access::kReadWrite, dbf::Share::kShared);
        EXPECT_TRUE(opened.file) << opened.error;
        file_ = std::move(opened.file);
        // The tests open the table in this same process, so they rely on this one-byte lock
        // keeping out other handles, not just other processes.
        EXPECT_TRUE(file_->TryLock(dbf::kCdxLockOffset, 1, dbf::LockKind::kWrite));
    }
    // Gives up the lock but keeps the file open, so the handle still refers to the same file even
    // after its name has been moved or deleted.
    void Release() { file_->Unlock(dbf::kCdxLockOffset, 1); }
    dbf::File& file() { return *file_; }

private:
    std::unique_ptr<dbf::File> file_;
};

// Surnames Z to A in physical order, mixed case, many of them equal.
std::vector<Person> ZToA(std::size_t n) {
    const char* styles[] = {"%s", "upper", "lower"};
    std::vector<Person> rows;
    for (std::size_t i = 0; i < n; ++i) {
        // Record 1 gets the highest r and the last record gets r = 0. The first letter is r scaled
        // to 26 steps and the number is r / 3, so with n = 6000 record 1 is "zson1999" and records
        // 5998 to 6000 are all "ason0".
        const std::size_t r = n - 1 - i; // descending
        std::string last = std::string(1, char('a' + r * 26 / n)) + "son" + std::to_string(r / 3);
        // The text is built in lower case, so the "lower" style needs no branch. Three
        // neighbouring rows take three different styles, which makes equal surnames differ in
        // spelling: they fall together only under UPPER.
        if (std::string(styles[i % 3]) == "upper")
            last = Upper(last);
        else if (std::string(styles[i % 3]) == "%s")
            last[0] = char(std::toupper(static_cast<unsigned char>(last[0])));
        // Cities alternate, so odd record numbers are in Oslo and even ones in Rome.
        rows.push_back({"F" + std::to_string(i), last, i % 2 ? "Rome" : "Oslo"});
    }
    return rows;
}

// Gives each test its own working directory and a prompter that answers from a script in place of
// a user.
class CdxIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests name their files without a directory, so this must come before any table or
        // index is made.
        dir.Enter();
        previous = dbf::SetPrompter(&prompter);
    }
    void TearDown() override {
        // Tables are closed while the scripted prompter is still installed. The previous one must
        // then be put back, because the scripted one is a member and dies with the fixture.
        dbf::DbCloseAll();
        dbf::SetPrompter(previous);
    }

    testsupport::TempDir dir;
    ScriptedPrompter prompter;
    dbf::Prompter* previous = nullptr;
};

// Checks the engine's order on a real table, where the expected listing is not known beforehand:
// the walk and the external dump have to give the same lines.
TEST_F(CdxIndexTest, SampleTableComesInTagOrderThatAnotherReaderAgreesWith) {
#ifdef _WIN32
    GTEST_SKIP() << "needs the build machine's dbf_dump and index_dump";
#endif
    const std::filesystem::path sample = std::filesystem::path(BD_SAMPLE_DIR) / "CUSTOMER.dbf";
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "no sample table at " << sample;
    std::filesystem::copy_file(sample, dir / "CUSTOMER.dbf");
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    const std::string walk = Walk(db);
    EXPECT_EQ(IndexDump("CUST1"), walk);
    // Byte 28 of a dbf header is the flag saying that an index file of the table's own name
    // belongs to it; CreateIndex has to set it when it makes that file.
    EXPECT_EQ(FileBytes("CUSTOMER.dbf")[28], '\x01');
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_GT(db.KeyCount(), 1);
    // The table with its structural flag still reads, every record in it.
    int status = 0;
    const std::string dump = testsupport::RunCommand("dbf_dump CUSTOMER.dbf", &status);
    EXPECT_EQ(status, 0);
    // The dump prints one line per record, so counting line ends counts the records it could read.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), db.RecCount());
}

// Uses enough rows for a tree with a level between root and leaves, and runs the build twice so
// that both making the file and replacing a tag in it are covered.
TEST_F(CdxIndexTest, ZToAComesOutAToZInThreeLevelsAndAgreesWithAnotherReader) {
    const auto rows = ZToA(6000);
    WriteCustomer(rows);
    ASSERT_FALSE(std::filesystem::exists("CUSTOMER.cdx"));
    for (int run = 0; run < 2; ++run) { // index file missing, then rebuilt over itself
        SCOPED_TRACE(run);
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
        const std::string walk = Walk(db);
        EXPECT_EQ(IndexDump("CUST1"), walk);
        ExpectSound();

        // Ascending by upper-cased surname, equal ones by record number.
        db.GoTop();
        EXPECT_EQ(Upper(TrimRight(db.FieldGet("LAST").AsText())), "ASON0");
        // The empty string sorts before every surname, so the first row passes the comparison
        // without a special case.
        std::string prevKey;
        long prevRec = 0;
        for (; !db.Eof(); db.Skip()) {
            const std::string k = Upper(db.FieldGet("LAST").AsText());
            // Keys compare as text, not by number: "ASON10" comes before "ASON2". Equal keys must
            // have rising record numbers, which also rules out a row appearing twice in a row.
            ASSERT_TRUE(prevKey < k || (prevKey == k && prevRec < db.RecNo())) << k;
            prevKey = k;
            prevRec = db.RecNo();
        }
        EXPECT_EQ(prevKey.substr(0, 4), "ZSON");

        // GoTo lands on a record and KeyNo tells its place in the order.
        db.GoTo(1); // the last surname in A..Z order, physically first
        EXPECT_EQ(db.RecNo(), 1);
        // Record 1 shares "ZSON1999" with records 2 and 3 and comes first among them, so its place
        // is 5998 of 6000.
        EXPECT_GT(db.KeyNo(), 5990);
        // The three ASON0 rows are the last three records; equal keys go by record number.
        db.GoTo(long(rows.size()) - 2);
        EXPECT_EQ(db.KeyNo(), 1);
        db.GoTo(long(rows.size()));
        EXPECT_EQ(db.KeyNo(), 3);
        // Skip returns how far it moved. From the third and last ASON0 row one step leads to the
        // first row of the next key, place 4.
        EXPECT_EQ(db.Skip(), 1);
        EXPECT_EQ(db.KeyNo(), 4);
        EXPECT_EQ(FileBytes("CUSTOMER.dbf")[28], '\x01');
    }
    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open("CUSTOMER.cdx"));
    std::vector<std::vector<std::uint32_t>> levels;
    ASSERT_TRUE(reader.CollectNodes(*reader.FindTag("CUST1"), &levels));
    // CollectNodes gives one list of node offsets per tree level, so the outer size is the height
    // of the tree.
    EXPECT_EQ(levels.size(), 3u);
    EXPECT_TRUE(prompter.alerts.empty());
}

// Rebuilds each of two tags in turn and checks that the other one stays readable, and that a
// rebuild replaces its tag instead of adding a second one of that name.
TEST_F(CdxIndexTest, RebuildKeepsAnotherTagThatStillReadsRight) {
    WriteCustomer(ZToA(500));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    }
    const std::string cityBefore = IndexDump("BYCITY");
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    EXPECT_EQ(IndexDump("CUST1"), Walk(db));
    EXPECT_EQ(IndexDump("BYCITY"), cityBefore);
    ExpectSound();
    // This also makes BYCITY the table's current order, which the walk below depends on.
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
    ExpectSound();
    std::string cityWalk;
    // Walk handles one field, so the two-field key is put together here. CITY keeps its padding to
    // 8 and only the end is trimmed: record 2 gives "Rome", four blanks, "F1" and then its number.
    for (db.GoTop(); !db.Eof(); db.Skip())
        cityWalk += TrimRight(db.FieldGet("CITY").AsText() + Upper(db.FieldGet("FIRST").AsText())) +
                    " " + std::to_string(db.RecNo()) + "\n";
    EXPECT_EQ(cityBefore, cityWalk);
    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open("CUSTOMER.cdx"));
    ASSERT_EQ(reader.Tags().size(), 2u);
}

// Each case gives a key expression that cannot be used and expects one alert, no order at all on
// the table and no harm to an index file made before.
TEST_F(CdxIndexTest, UnusableKeyLeavesTheTableOpenInRecordOrder) {
    struct Case {
        bool withLast;
        const char* key;
        const char* says;
    } cases[] = {
        {false, "UPPER(LAST)", "names the field LAST, which the table does not have"},
        {true, "UPPER(LAST", "only field names, UPPER( ) and + are understood"},
        {true, "LOWER(LAST)", "only field names"},
        {true, "AGE", "not a text field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        prompter.alerts.clear();
        WriteCustomer(ZToA(5), c.withLast);
        // The cases share one directory, so the index file of the case before has to go; remove
        // does not mind when there is none.
        std::filesystem::remove("CUSTOMER.cdx");
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        // Where LAST exists a good index is built first, so the record order found below shows
        // that the failed call dropped it. The case without LAST cannot build one, and there no
        // index file may appear.
        if (c.withLast) { // an order from before is dropped too
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
        }
        EXPECT_FALSE(db.CreateIndex("CUSTOMER", "CUST1", c.key, false));
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0], "Alert|" + db.LastError());
        // The message has to quote the key as it was given, so the user can tell which expression
        // is meant.
        EXPECT_NE(db.LastError().find(std::string("\"") + c.key + "\""), std::string::npos)
            << db.LastError();
        EXPECT_NE(db.LastError().find(c.says), std::string::npos) << db.LastError();
        long expected = 0;
        for (db.GoTop(); !db.Eof(); db.Skip()) {
            EXPECT_EQ(db.RecNo(), ++expected);
            // With no index in force a row's place is its record number.
            EXPECT_EQ(db.KeyNo(), db.RecNo());
        }
        EXPECT_EQ(expected, 5);
        EXPECT_EQ(std::filesystem::exists("CUSTOMER.cdx"), c.withLast);
    }
}

// Junk under the index file's name must not stop the build: the call succeeds, one alert tells of
// the damage, and the old bytes survive under a second name.
TEST_F(CdxIndexTest, DamagedIndexFileIsKeptAndReplaced) {
    WriteCustomer(ZToA(50));
    const std::string junk = "not an index at all";
    std::ofstream("CUSTOMER.cdx", std::ios::binary) << junk;
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_NE(prompter.alerts[0].find("Alert|CUSTOMER.cdx was not a valid compound index file"),
              std::string::npos)
        << prompter.alerts[0];
    EXPECT_NE(prompter.alerts[0].find("kept as CUSTOMER.cdx.damaged"), std::string::npos);
    EXPECT_EQ(FileBytes("CUSTOMER.cdx.damaged"), junk);
    EXPECT_EQ(IndexDump("CUST1"), Walk(db));
    ExpectSound();
}

// An index file whose name differs from the table's must leave the header flag alone, since the
// flag speaks for the file of the same name.
TEST_F(CdxIndexTest, IndexFileWithAnotherNameIsNotStructural) {
    WriteCustomer(ZToA(20));
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("OTHER", "CUST1", "UPPER(LAST)", false));
    EXPECT_TRUE(std::filesystem::exists("OTHER.cdx"));
    EXPECT_EQ(FileBytes("CUSTOMER.dbf")[28], '\0');
    // A unique tag keeps the first record of each key.
    ASSERT_TRUE(db.CreateIndex("OTHER", "ONECITY", "CITY", true));
    // Twenty rows hold two cities, so the unique tag has two keys: Oslo first seen in record 1 and
    // Rome in record 2. Walk upper-cases what it prints; the key itself is not.
    EXPECT_EQ(Walk(db, "CITY"), "OSLO 1\nROME 2\n");
}

// Rows walked in the table's order come ascending by upper-cased LAST, equal ones by record.
void ExpectUpperLastOrder(TDataBase& db, long rows) {
    std::string prevKey;
    long prevRec = 0, seen = 0;
    // Looks at the rows alone, not at KeyNo or the index file, so it also serves where the index
    // could not be saved and the table goes by the order it has in memory.
    for (db.GoTop(); !db.Eof(); db.Skip(), ++seen) {
        const std::string k = Upper(db.FieldGet("LAST").AsText());
        ASSERT_TRUE(prevKey < k || (prevKey == k && prevRec < db.RecNo())) << k;
        prevKey = k;
        prevRec = db.RecNo();
    }
    EXPECT_EQ(seen, rows);
}

// Returns 0 when the file has no such tag.
std::uint32_t RootOf(const std::string& path, const std::string& tag) {
    dbf::CdxReader reader;
    EXPECT_TRUE(reader.Open(path));
    return reader.FindTag(tag) ? reader.FindTag(tag)->rootOffset : 0;
}

// Holds the file's lock while one page is garbage. The tool must wait and ask, without reading the
// garbage as damage, and may write only once the lock is free.
TEST_F(CdxIndexTest, IndexLockedByAnotherProgramIsWaitedForAndNeverCalledDamaged) {
    WriteCustomer(ZToA(300));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    }
    const std::string before = FileBytes("CUSTOMER.cdx");
    const auto city = TagPages("CUSTOMER.cdx", "BYCITY");
    // The other program is in the middle of changing a page of its own tag.
    const std::uint32_t cityRoot = RootOf("CUSTOMER.cdx", "BYCITY");
    const std::string halfChanged(512, '\x7f');
    // Cancel runs first because it has to leave the file byte for byte as it was, which gives the
    // Retry pass the same starting point.
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "Retry" : "Cancel");
        prompter.questions.clear();
        prompter.waits.clear();
        OtherProgram other("CUSTOMER.cdx");
        ASSERT_EQ(other.file().WriteAt(cityRoot, halfChanged.data(), 512), "");
        prompter.answers = {retry};
        // The callback refers to locals of this pass, so it must be set anew in each pass before a
        // question can come up.
        prompter.on_question = [&] { // it finishes and lets go while the question is up
            if (retry) {
                EXPECT_EQ(other.file().WriteAt(cityRoot, before.data() + cityRoot, 512), "");
                other.Release();
            }
        };
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        EXPECT_EQ(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false), retry)
            << db.LastError();
        // Four waits come before the question. None follows it: on Retry the lock is already free,
        // and on Cancel the tool gives up.
        EXPECT_EQ(prompter.waits, std::vector<int>(4, 500));
        EXPECT_EQ(prompter.questions,
                  std::vector<std::string>{"Select an option|Unable to open CUSTOMER. Retry?"});
        // The text after << is evaluated only when the check fails, so alerts[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(prompter.alerts.empty()) << prompter.alerts[0];
        EXPECT_FALSE(std::filesystem::exists("CUSTOMER.cdx.damaged"));
        ExpectUpperLastOrder(db, 300); // the rows come in order either way
        if (!retry) {
            EXPECT_NE(db.LastError().find("CUSTOMER.cdx is locked by another program"),
                      std::string::npos)
                << db.LastError();
            // The garbage page is put right through the lock holder's own handle. If the file then
            // equals the earlier copy, the tool wrote nothing while it was locked out.
            EXPECT_EQ(other.file().WriteAt(cityRoot, before.data() + cityRoot, 512), "");
            EXPECT_EQ(FileBytes("CUSTOMER.cdx"), before);
        } else {
            EXPECT_EQ(TagPages("CUSTOMER.cdx", "BYCITY"), city);
            EXPECT_EQ(IndexDump("CUST1"), Walk(db));
            ExpectSound();
        }
    }
}

// Once the lock is granted, the handle the tool waited on may belong to a file that no longer
// bears the name. The tag must go into the file now found under the name, not into the one moved
// away.
TEST_F(CdxIndexTest, IndexFileReplacedWhileWaitingForItsLockIsOpenedAnew) {
    WriteCustomer(ZToA(300));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
    }
    const std::string good = FileBytes("CUSTOMER.cdx");
    const std::string junk = "not an index at all";
    // While the tool waits, the other program (or another copy of the tool) moves the file it
    // holds locked away from the name and lets go.
    struct Case {
        const char* what;
        std::string start;   // the file the other program holds
        const char* movedTo; // where it goes; nullptr: deleted
        bool madeAnew;       // a good index with BYCITY is put at the name
    };
    std::vector<Case> cases = {{"renamed and made anew", good, "OLD.cdx", true},
                               {"damaged one kept aside", junk, "CUSTOMER.cdx.damaged", true}};
#ifndef _WIN32 // Windows keeps a deleted file's name until its last handle closes
    cases.push_back({"deleted", good, nullptr, false});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"OLD.cdx", "CUSTOMER.cdx.damaged", "CUSTOMER.cdx.damaged2"})
            std::filesystem::remove(name);
        dbftest::WriteBytes("CUSTOMER.cdx", c.start);
        prompter.alerts.clear();
        prompter.questions.clear();
        OtherProgram other("CUSTOMER.cdx");
        prompter.answers = {true};
        // The move has to come before the new file is written: writing to the name first would
        // overwrite the file that is held.
        prompter.on_question = [&] {
            if (c.movedTo) {
                EXPECT_EQ(dbf::Files().Rename("CUSTOMER.cdx", c.movedTo), "");
            } else {
                EXPECT_EQ(dbf::Files().Remove("CUSTOMER.cdx"), "");
            }
            if (c.madeAnew)
                dbftest::WriteBytes("CUSTOMER.cdx", good);
            other.Release();
        };
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        EXPECT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
        // One question is enough: opening the file anew must not lead to another round of asking.
        EXPECT_EQ(prompter.questions.size(), 1u);
        EXPECT_TRUE(prompter.alerts.empty()) << prompter.alerts[0];
        EXPECT_FALSE(std::filesystem::exists("CUSTOMER.cdx.damaged2"));
        if (c.movedTo) { // the file moved away is left as it was
            EXPECT_EQ(FileBytes(c.movedTo), c.start);
        }
        dbf::CdxReader reader;
        ASSERT_TRUE(reader.Open("CUSTOMER.cdx")) << reader.Error();
        // BYCITY is there only if a good file was put at the name; after a deletion the tool makes
        // a file that holds just its own tag.
        EXPECT_EQ(reader.FindTag("BYCITY") != nullptr, c.madeAnew);
        EXPECT_EQ(IndexDump("CUST1"), Walk(db));
        ExpectSound();
    }
}

// Fails each read of a build in turn and checks that a passing read error is neither taken for
// damage nor allowed to change the file.
TEST_F(CdxIndexTest, ReadErrorLeavesTheIndexFileAsItWasAndTheRowsStillComeInOrder) {
    WriteCustomer(ZToA(1000));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    }
    // The same tag again (its header switches) and a new one (the directory switches): the
    // k-th read of the index file fails, as on a network share that drops out.
    for (const char* tag : {"CUST1", "NEWTAG"}) {
        // Taken anew for each tag, because the last pass for CUST1 goes through without a fault
        // and rebuilds the file.
        const std::string before = FileBytes("CUSTOMER.cdx");
        bool finished = false;
        for (int k = 1; !finished && k < 2000; ++k) {
            SCOPED_TRACE(std::string(tag) + " read " + std::to_string(k));
            prompter.alerts.clear();
            TDataBase db("", "CUSTOMER");
            ASSERT_TRUE(db.Use()); // the table is read past the failing file system
            testsupport::FaultFileSystem faults;
            faults.fail_read = k;
            bool built = false;
            {
                // The fault covers the build alone; the checks below read through the normal file
                // system again.
                testsupport::FileSystemScope scope(faults);
                built = db.CreateIndex("CUSTOMER", tag, "UPPER(LAST)", false);
            }
            // Fewer reads than k means the fault was not reached and every read has had its turn.
            // If a build made 12 reads, passes 1 to 12 would fail and pass 13 would end the loop.
            finished = faults.reads() < k;
            if (finished)
                break;
            EXPECT_FALSE(built);
            EXPECT_EQ(prompter.alerts, std::vector<std::string>{
                                           "Alert|The index " + std::string(tag) +
                                           " could not be saved: CUSTOMER.cdx cannot be read: " +
                                           std::strerror(EIO)});
            EXPECT_EQ(FileBytes("CUSTOMER.cdx"), before);
            EXPECT_FALSE(std::filesystem::exists("CUSTOMER.cdx.damaged"));
            ExpectUpperLastOrder(db, 1000);
        }
        // Guards the limit on k: reaching 2000 without a clean pass would mean that some reads
        // were not tried.
        EXPECT_TRUE(finished);
    }
}

// The zeros in the header tell an unfinished new file from a damaged one: there is nothing in it
// to keep, so no alert is raised and no copy is set aside.
TEST_F(CdxIndexTest, IndexFileLeftWithAHeaderOfZerosIsMadeAnewWithoutANotice) {
    WriteCustomer(ZToA(50));
    // What a stop leaves while a new file is made: tree pages written, the header not yet.
    dbftest::WriteBytes("CUSTOMER.cdx", std::string(1024, '\0') + std::string(512, '\x55'));
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    EXPECT_TRUE(prompter.alerts.empty()) << prompter.alerts[0];
    EXPECT_FALSE(std::filesystem::exists("CUSTOMER.cdx.damaged"));
    EXPECT_EQ(IndexDump("CUST1"), Walk(db));
    ExpectSound();
}

// The tag must be rebuilt inside the existing file. Writing a new file and renaming it over the
// old one would change the inode, cut the hard link and leave open handles on the old contents.
TEST_F(CdxIndexTest, RebuildKeepsTheFileItsLinksModeAndTheHandlesOnIt) {
#ifdef _WIN32
    GTEST_SKIP() << "checks the POSIX inode, link count and mode of the file";
#endif
    WriteCustomer(ZToA(2000));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    }
    ASSERT_EQ(::chmod("CUSTOMER.cdx", 0640), 0);
    std::filesystem::create_hard_link("CUSTOMER.cdx", "LINKED.cdx");
    // The word struct is needed, since stat is also the name of a function.
    struct stat st1 {};
    ASSERT_EQ(::stat("CUSTOMER.cdx", &st1), 0);
    // Opened before the rebuild, so what it reads later shows whether the rebuild reached the same
    // file.
    dbf::OpenResult held =
        dbf::Files().Open("CUSTOMER.cdx", dbf::Access::kReadOnly, dbf::Share::kUnlocked);
    ASSERT_TRUE(held.file);
    const auto city = TagPages("CUSTOMER.cdx", "BYCITY");

    WriteCustomer(ZToA(2500)); // the next start finds more rows
    const std::string table = FileBytes("CUSTOMER.dbf");
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();

    struct stat st2 {};
    ASSERT_EQ(::stat("CUSTOMER.cdx", &st2), 0);
    EXPECT_EQ(st2.st_ino, st1.st_ino);
    EXPECT_EQ(st2.st_nlink, 2u);
    EXPECT_EQ(st2.st_mode & 0777, 0640u);
    dbf::CdxReader viaOldHandle;
    ASSERT_TRUE(viaOldHandle.Open(*held.file, "CUSTOMER.cdx")) << viaOldHandle.Error();
    std::vector<dbf::CdxEntry> entries;
    ASSERT_TRUE(viaOldHandle.ReadEntries(*viaOldHandle.FindTag("CUST1"), &entries));
    // The old handle has to see all 2500 rows; one left on a replaced file would still find the
    // 2000 from before.
    EXPECT_EQ(entries.size(), 2500u);
    EXPECT_EQ(TagPages("CUSTOMER.cdx", "BYCITY"), city);
    EXPECT_EQ(IndexDump("CUST1"), Walk(db));
    ExpectSound();
    // Only the header's structural flag of the table changes; its records never do.
    std::string after = FileBytes("CUSTOMER.dbf");
    EXPECT_EQ(after[28], '\x01');
    // With the flag put back to its earlier value the whole table can be compared at once.
    after[28] = table[28];
    EXPECT_EQ(after, table);
}

// Repeated rebuilds must reuse the space that earlier trees took. The first three runs may still
// make the file grow; from the fourth on its size has to stay the same.
TEST_F(CdxIndexTest, ManyRebuildsKeepTheFileSize) {
    WriteCustomer(ZToA(3000));
    std::uintmax_t settled = 0;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        if (run == 0) {
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        }
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
        ExpectSound();
        if (run == 2)
            settled = std::filesystem::file_size("CUSTOMER.cdx");
        if (run > 2) {
            EXPECT_EQ(std::filesystem::file_size("CUSTOMER.cdx"), settled);
        }
        if (run == 11) {
            EXPECT_EQ(IndexDump("CUST1"), Walk(db));
        }
    }
}

// The platform's file system, but the user may not write one file (nor make it).
class WriteDenied : public dbf::FileSystem {
public:
    explicit WriteDenied(std::string name) : name_(std::move(name)) {}
    dbf::OpenResult Open(const std::string& path, dbf::Access access, dbf::Share share,
                         dbf::Creation creation) override {
        // Refuses only writing and only by the last part of the path, so the file can still be
        // read. Rename and Remove go through, so a tool that wrongly moved the file aside would be
        // caught by the test.
        if (access == dbf::Access::kReadWrite && std::filesystem::path(path).filename() == name_) {
            dbf::OpenResult denied;
            // A missing file opened as existing is reported missing, as a real system would; an
            // attempt to create it is then denied. That difference leads to "cannot be created"
            // instead of "cannot be written".
            const bool missing = creation == dbf::Creation::kOpenExisting && !Exists(path);
            denied.failure = missing ? dbf::FileFailure::kMissing : dbf::FileFailure::kDenied;
            denied.error = missing ? "No such file or directory" : "Permission denied";
            return denied;
        }
        return dbf::PlatformFileSystem().Open(path, access, share, creation);
    }
    bool Exists(const std::string& path) override { return dbf::PlatformFileSystem().Exists(path); }
    std::string Rename(const std::string& from, const std::string& to) override {
        return dbf::PlatformFileSystem().Rename(from, to);
    }
    std::string Remove(const std::string& path) override {
        return dbf::PlatformFileSystem().Remove(path);
    }

private:
    std::string name_;
};

// Runs once with an index file that may not be written and once with none that may be made. Either
// way the build reports failure, the disk stays as it was and the table still walks in key order.
TEST_F(CdxIndexTest, IndexFileTheUserMayNotWriteIsLeftAsItIsAndTheRowsStillComeInOrder) {
    for (bool exists : {true, false}) {
        SCOPED_TRACE(exists);
        prompter.alerts.clear();
        WriteCustomer(ZToA(200));
        std::filesystem::remove("CUSTOMER.cdx");
        if (exists) { // another user's index file, with a tag of its own
            TDataBase db("", "CUSTOMER");
            ASSERT_TRUE(db.Use());
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY", false));
        }
        const std::string before = exists ? FileBytes("CUSTOMER.cdx") : "";
        WriteDenied denied("CUSTOMER.cdx");
        dbf::FileSystem* previousFiles = dbf::SetFileSystem(&denied);
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        EXPECT_FALSE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
        dbf::SetFileSystem(previousFiles);
        const std::string why = exists ? "cannot be written" : "cannot be created";
        EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert|The index CUST1 could not be "
                                                            "saved: CUSTOMER.cdx " +
                                                            why + ": Permission denied"});
        EXPECT_EQ(std::filesystem::exists("CUSTOMER.cdx"), exists);
        if (exists) {
            EXPECT_EQ(FileBytes("CUSTOMER.cdx"), before);
        }
        EXPECT_FALSE(std::filesystem::exists("CUSTOMER.cdx.damaged"));
        ExpectUpperLastOrder(db, 200);
    }
}

// Two threads rewrite different tags of one file, 15 times each. If one worked from a directory
// read before it held the lock, it could wipe out the other's tag.
TEST_F(CdxIndexTest, TwoToolsRebuildingAtOnceBothKeepTheirTag) {
    WriteCustomer(ZToA(10));
    const std::string path = (dir / "CUSTOMER.cdx").string();
    std::vector<dbf::CdxEntry> entries;
    // 37 and 1000 have no common factor, so the 700 numbers all differ: i = 1 gives KEY37 and i =
    // 28 gives KEY36.
    for (std::uint32_t i = 1; i <= 700; ++i)
        entries.push_back({"KEY" + std::to_string(i * 37 % 1000) + std::string(14, ' '), i});
    // The keys are 18 to 20 characters long so far, so this only pads them. fetch copies 20 bytes
    // from each and would read past a shorter one.
    for (auto& e : entries)
        e.key.resize(20, ' ');
    // The source hands its entries over in this order, so they must be sorted by key and then by
    // record number first.
    std::sort(entries.begin(), entries.end(), [](const dbf::CdxEntry& a, const dbf::CdxEntry& b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    auto source = [&](const std::string& name) {
        dbf::CdxTagSource s;
        s.name = name;
        s.keyExpr = "UPPER(LAST)";
        s.keyLength = 20;
        s.count = entries.size();
        s.maxRecno = 700;
        // Copies n entries starting at first, the keys packed 20 bytes apart with no terminator.
        // Both threads call it on the same vector, which works because nothing changes the vector
        // after the sort.
        s.fetch = [&](std::size_t first, std::size_t n, char* keys, std::uint32_t* recnos) {
            for (std::size_t i = 0; i < n; ++i) {
                std::memcpy(keys + 20 * i, entries[first + i].key.data(), 20);
                recnos[i] = entries[first + i].recno;
            }
        };
        return s;
    };
    // Keeps trying until the lock is had and so never reports a cancel; the pause lets the other
    // thread get on.
    const dbf::CdxLockWait patient = [](const std::function<bool()>& attempt) {
        while (!attempt())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    };
    // Each thread adds to its own list, and both are read only after the join, so no lock is
    // needed.
    std::vector<std::string> errors[2];
    auto tool = [&](int n) {
        const dbf::CdxTagSource s = source(n == 0 ? "CUST1" : "CUST2");
        for (int run = 0; run < 15; ++run) {
            const dbf::CdxWriteResult r = dbf::WriteCdxTag(path, s, true, patient);
            if (!r.ok || !r.notice.empty())
                errors[n].push_back(r.error + r.notice);
        }
    };
    std::thread other(tool, 1);
    tool(0);
    other.join();
    EXPECT_TRUE(errors[0].empty()) << errors[0][0];
    EXPECT_TRUE(errors[1].empty()) << errors[1][0];
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Nothing else may be left in the directory, neither a working file nor a copy set aside as
    // damaged.
    EXPECT_EQ(names, (std::vector<std::string>{"CUSTOMER.cdx", "CUSTOMER.dbf"}));
    // The entries go up to record 700 while the table has 10 rows, so the limit is given here
    // instead of using ExpectSound, which would take it from the table.
    EXPECT_EQ(dbf::CheckCdxFile(path, 700), "");
    // Both tags are made from the same entries, so their listings have to match.
    EXPECT_EQ(IndexDump("CUST1"), IndexDump("CUST2"));
}

// Interrupts a build at each of its writes in turn, in two ways, and checks that the file on disk
// still holds a sound index in which the tag is either wholly old or wholly new.
TEST_F(CdxIndexTest, StopAtAnyWriteLeavesTheOtherTagsAsTheyWereAndTheTagOldOrNew) {
    WriteCustomer(ZToA(3000));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    }
    const std::string oldCust1 = IndexDump("CUST1");
    WriteCustomer(ZToA(3600)); // the rebuilt tag differs from the one in the file
    const std::string table = FileBytes("CUSTOMER.dbf");
    const std::string before = FileBytes("CUSTOMER.cdx");
    const auto city = TagPages("CUSTOMER.cdx", "BYCITY");
    // Replacing the tag switches its header; adding one (or changing its key) switches the
    // directory.
    struct Change {
        const char* tag;
        bool unique;
    };
    for (const Change& change :
         {Change{"CUST1", false}, Change{"CUST1", true}, Change{"NEWTAG", false}}) {
        // A power loss after write k (later writes never reach the disk, unbeknown to the
        // writer), or write k refused by a full disk after half a node reached it.
        for (bool powerLoss : {true, false}) {
            bool finished = false;
            for (int k = 1; !finished && k < 50; ++k) {
                SCOPED_TRACE(std::string(change.tag) + (change.unique ? " unique" : "") +
                             (powerLoss ? " power loss" : " full disk") + " at write " +
                             std::to_string(k));
                // Each pass starts from the same two files, since the one before may have left the
                // index half rebuilt and the table's flag set.
                dbftest::WriteBytes("CUSTOMER.cdx", before);
                dbftest::WriteBytes("CUSTOMER.dbf", table);
                prompter.alerts.clear();
                testsupport::FaultFileSystem faults;
                if (powerLoss) {
                    faults.stop_after_write = k;
                } else {
                    faults.FullDisk(k);
                    // Half of a 512-byte node reaches the disk before the write is refused, which
                    // leaves a torn page behind.
                    faults.partial_bytes = 256;
                }
                std::string newTag;
                {
                    // The table is declared after the scope and so is destroyed before it: closing
                    // it still goes through the faulty file system.
                    testsupport::FileSystemScope scope(faults);
                    TDataBase db("", "CUSTOMER");
                    ASSERT_TRUE(db.Use());
                    const bool built =
                        db.CreateIndex("CUSTOMER", change.tag, "UPPER(LAST)", change.unique);
                    // If write k was not reached, the build needed fewer writes and this pass is
                    // the last. Unlike the read test it still runs the checks below, and there the
                    // tag must be the new one.
                    const bool hit = powerLoss ? faults.stopped() : faults.writes() >= k;
                    finished = !hit;
                    // After a power loss the writer has seen no error and reports success; a full
                    // disk it does notice, so the build must fail.
                    EXPECT_EQ(built, powerLoss || finished) << db.LastError();
                    if (!built) {
                        EXPECT_EQ(prompter.alerts.size(), 1u);
                        EXPECT_NE(db.LastError().find(": No space left on device"),
                                  std::string::npos)
                            << db.LastError();
                    }
                    // Taken from the open table, whose order holds even when the saving failed, so
                    // it shows what a completed build would have stored.
                    newTag = Walk(db);
                }
                EXPECT_EQ(TagPages("CUSTOMER.cdx", "BYCITY"), city);
                EXPECT_FALSE(std::filesystem::exists("CUSTOMER.cdx.damaged"));
                // The old tag also passes against the new count: its records go up to 3000 and the
                // table now has 3600.
                ExpectSound();
                dbf::CdxReader reader;
                ASSERT_TRUE(reader.Open("CUSTOMER.cdx")) << reader.Error();
                const bool added = std::string(change.tag) == "NEWTAG";
                // A stop before the directory switches leaves NEWTAG absent, which is a valid
                // outcome. Once the directory names it, its tree must be complete.
                if (!added || reader.FindTag("NEWTAG")) {
                    const std::string now = IndexDump(change.tag);
                    EXPECT_TRUE((!added && now == oldCust1) || now == newTag) << now.substr(0, 80);
                    if (finished) {
                        EXPECT_EQ(now, newTag);
                    }
                }
                if (added) {
                    EXPECT_EQ(IndexDump("CUST1"), oldCust1);
                }
                // The records never change (only the header's structural flag may).
                EXPECT_TRUE(FileBytes("CUSTOMER.dbf").substr(32) == table.substr(32));
            }
            EXPECT_TRUE(finished);
        }
    }
}

// Compares the saved tag entry by entry with the table's own walk, so a key put in the wrong place
// shows up with its position.
TEST_F(CdxIndexTest, LargeTableIsReadTwiceOnSeveralThreadsAndStillComesInOrder) {
    // Enough rows for several threads, each putting its keys straight into their buckets.
    constexpr long kRows = 160000;
    WriteCustomer(ZToA(kRows));
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    ExpectUpperLastOrder(db, kRows);
    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open("CUSTOMER.cdx"));
    std::vector<dbf::CdxEntry> entries;
    ASSERT_TRUE(reader.ReadEntries(*reader.FindTag("CUST1"), &entries));
    // This must hold before the loop, which uses the walk's position as an index into the entries.
    ASSERT_EQ(entries.size(), std::size_t(kRows));
    long place = 0;
    for (db.GoTop(); !db.Eof(); db.Skip(), ++place)
        ASSERT_EQ(entries[std::size_t(place)].recno, std::uint32_t(db.RecNo())) << place;
    ExpectSound();
}

} // namespace
