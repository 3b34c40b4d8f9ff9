#include "store/record_io.h"
#include "store/store.h"
#include "tests/store/fixtures.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/test_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The alerts but the one of the sample table, which these tests do not make.
std::vector<std::string> Alerts(const storetest::ScriptedPrompter& prompter) {
    std::vector<std::string> alerts = prompter.alerts;
    std::erase(alerts, "Alert: CUSTOMER.dbf not available");
    return alerts;
}

// Every store write whose table may only be read: the table is asked for and stays closed, the
// value takes effect in memory, the first write of the run says that it is not saved and the
// later ones do not, and the file keeps its bytes.
TEST(UnsavedTest, WritesToATableThatCannotBeOpenedForWritingAreToldOnce) {
    struct Case {
        const char* table;
        std::function<void(store::Values&)> write;
    } cases[] = {
        {"SYSTEM", [](store::Values& v) { store::BORDSAVE(v, 2, "NPENSIZE", dbf::Value(6)); }},
        {"SYSTEM", [](store::Values& v) { store::BKMODESAVE(v, 3); }},
        {"SYSTEM", [](store::Values& v) { store::BOXSAVE(v, 1); }},
        {"IMAGES", [](store::Values& v) { store::IMAGESAVE(v, dbf::Value("x.png")); }},
        {"IMAGES", [](store::Values& v) { store::SAVE_SELECT(v, 1, 1); }},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        dir.Enter();
        storetest::MakeSystemTable(11);
        storetest::MakeImagesTable({{"a.png", true}, {"b.png", false}});
        const std::string file = std::string(c.table) + ".dbf";
        const std::string before = storetest::FileBytes(file);
        storetest::ScriptedPrompter prompter;
        store::Values v;
        {
            testsupport::FaultFileSystem files;
            files.deny_write_open_to = {file};
            testsupport::FileSystemScope scope(files);
            store::StartUpLoad(v, "/opt/bd/border_designer");
        }
        const std::string question =
            std::string("Select an option: Unable to open ") + c.table + ". Retry?";
        EXPECT_EQ(prompter.questions, std::vector<std::string>{question}) << c.table;
        c.write(v);
        c.write(v);
        EXPECT_EQ(Alerts(prompter),
                  std::vector<std::string>{"Alert: " + store::NotSavedText(c.table)})
            << c.table;
        store::CloseAll(v);
        EXPECT_EQ(storetest::FileBytes(file), before) << c.table;
    }
}

// With the table open nothing is told.
TEST(UnsavedTest, WritesToAnOpenTableTellNothing) {
    testsupport::TempDir dir;
    dir.Enter();
    storetest::MakeSystemTable(11);
    storetest::MakeImagesTable({{"a.png", true}});
    storetest::ScriptedPrompter prompter;
    store::Values v;
    store::StartUpLoad(v, "/opt/bd/border_designer");
    store::BORDSAVE(v, 2, "NPENSIZE", dbf::Value(6));
    store::IMAGESAVE(v, dbf::Value("x.png"));
    EXPECT_TRUE(Alerts(prompter).empty());
    EXPECT_EQ(storetest::ReadRecord("SYSTEM", 2)["NPENSIZE"].AsNumber(), 6);
    store::CloseAll(v);
}

} // namespace
