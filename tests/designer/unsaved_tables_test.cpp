#include "designer/background_radio.h"
#include "designer/page2_settings.h"
#include "kit/msgalert.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tradmenu.h"
#include "kit/tsay.h"
#include "kit/twindow.h"
#include "store/record_io.h"
#include "tests/designer/folder_fixture.h"
#include "tests/designer/tables.h"
#include "tests/support/fault_file_system.h"

#include "dbf/prompts.h"

#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using designertest::FolderWindow;
using Kind = kit::MessageBoxCall::Kind;

// The engine's alerts and questions as the tool's message boxes (so the window's message hook
// records them), without the half-second waits between attempts.
class BoxPrompter : public dbf::Prompter {
public:
    BoxPrompter() : previous_(dbf::SetPrompter(this)) {}
    ~BoxPrompter() override { dbf::SetPrompter(previous_); }
    void Alert(const std::string& text, const std::string& title) override {
        kit::MsgAlert(text, title);
    }
    bool RetryCancel(const std::string& text, const std::string& title) override {
        return kit::MsgRetryCancel(text, title);
    }
    void Wait(int) override {}

private:
    dbf::Prompter* previous_;
};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::vector<kit::MessageBoxCall>& calls, Kind kind, const std::string& text) {
    int n = 0;
    for (const kit::MessageBoxCall& c : calls)
        n += c.kind == kind && c.text == text;
    return n;
}

// The help label at the given top of page 2.
std::string HelpLine(kit::TDialog& page, int top) {
    for (const kit::TSay* say : page.findChildren<kit::TSay*>())
        if (say->x() == 20 && say->y() == top)
            return say->GetText();
    return "";
}

// The main window over the fixture tables, of which `file` may only be read; `before` holds
// that file's bytes as the window started.
struct WindowOverReadOnly {
    explicit WindowOverReadOnly(const std::string& file)
        : w([this, file] {
              before = Bytes(file);
              files.deny_write_open_to = {file};
          }) {}
    BoxPrompter prompter;
    std::string before;
    testsupport::FaultFileSystem files;
    testsupport::FileSystemScope filesScope{files};
    FolderWindow w;
};

// SYSTEM.dbf may only be read: the design table is not opened read-only behind the user's
// back. Four attempts, the question, and after Cancel the table is closed; the first edit that
// cannot be stored says so, once a run, and page 2 does not claim that values are saved.
TEST(UnsavedTables, ReadOnlyDesignTableIsAskedForAndEditsAreToldNotSaved) {
    WindowOverReadOnly r("SYSTEM.dbf");
    FolderWindow& w = r.w;
    EXPECT_FALSE(w.v.oSystem->IsOpen());
    EXPECT_EQ(r.files.refused_opens(), 4);
    ASSERT_FALSE(w.alerts.empty());
    EXPECT_EQ(w.alerts[0].kind, Kind::RetryCancel);
    EXPECT_EQ(w.alerts[0].text, "Unable to open SYSTEM. Retry?");
    EXPECT_EQ(w.alerts[0].title, "Select an option");

    // Two edits of the background mode: both take effect in memory, one alert in all.
    kit::TRadMenu& radio = *designer::CreateBackgroundRadio(w.v, *w.oWnd);
    radio.Item(1)->click();
    radio.Item(3)->click();
    EXPECT_EQ(w.v.nBKMode.AsNumber(), 2);
    const std::string told = store::NotSavedText("SYSTEM");
    EXPECT_EQ(told, "SYSTEM.dbf is not open: changes are not saved.");
    EXPECT_EQ(Count(w.alerts, Kind::Alert, told), 1);
    EXPECT_EQ(Count(w.alerts, Kind::RetryCancel, "Unable to open SYSTEM. Retry?"), 1);

    kit::TDialog& page2 = *w.v.oFld1->aDialogs[1];
    EXPECT_EQ(HelpLine(page2, 440), designer::kPage2HelpNotSaved);
    EXPECT_EQ(HelpLine(page2, 420), designer::kPage2Help[0]);
    r.files.deny_write_open_to.clear();
    EXPECT_EQ(Bytes("SYSTEM.dbf"), r.before);
}

// IMAGES.dbf may only be read: asked for like the design table, and after Cancel the image list
// is empty, so there is no picture to save as background; the file stays as it was.
TEST(UnsavedTables, ReadOnlyImageListIsAskedForAndStaysClosed) {
    WindowOverReadOnly r("IMAGES.dbf");
    FolderWindow& w = r.w;
    EXPECT_TRUE(w.v.oSystem->IsOpen());
    EXPECT_FALSE(w.v.oImage->IsOpen());
    EXPECT_EQ(Count(w.alerts, Kind::RetryCancel, "Unable to open IMAGES. Retry?"), 1);
    kit::TFolderEx& f = *w.v.oFld1;
    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[1].center());
    QTest::mouseClick(f.aDialogs[1]->findChild<kit::TBtnBmp*>("oBtnSave"), Qt::LeftButton);
    EXPECT_EQ(Count(w.alerts, Kind::Alert, store::NotSavedText("SYSTEM")), 0);
    // The design table is open, so page 2 keeps its own words.
    EXPECT_EQ(HelpLine(*f.aDialogs[1], 440), designer::kPage2Help[1]);
    r.files.deny_write_open_to.clear();
    EXPECT_EQ(Bytes("IMAGES.dbf"), r.before);
}

// A sample table cut inside its header: the question keeps its words and says on a second line
// what is wrong, so the user knows Retry cannot help.
TEST(UnsavedTables, DamagedSampleTableSaysWhyItCannotBeOpened) {
    BoxPrompter prompter;
    FolderWindow w([] {
        const std::string bytes = Bytes("CUSTOMER.dbf");
        std::ofstream("CUSTOMER.dbf", std::ios::binary | std::ios::trunc) << bytes.substr(0, 20);
    });
    EXPECT_FALSE(w.v.oCustomer->IsOpen());
    ASSERT_FALSE(w.alerts.empty());
    const kit::MessageBoxCall& q = w.alerts[0];
    EXPECT_EQ(q.kind, Kind::RetryCancel);
    EXPECT_EQ(q.title, "Select an option");
    EXPECT_EQ(q.text, "Unable to open CUSTOMER. Retry?\r\n"
                      "CUSTOMER.dbf is damaged: the header is truncated (20 of 32 bytes).");
}

} // namespace
