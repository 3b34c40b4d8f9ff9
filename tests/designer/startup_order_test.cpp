#include "dbf/prompts.h"
#include "designer/fonts.h"
#include "designer/main_entry.h"
#include "kit/msgalert.h"
#include "kit/tbtnbmp.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/tradmenu.h"
#include "kit/tsay.h"
#include "kit/twindow.h"
#include "kit/txbrowse.h"
#include "store/values.h"
#include "tests/designer/tables.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

kit::TWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* wnd = qobject_cast<kit::TWindow*>(w))
            return wnd;
    return nullptr;
}

// What the start-up has done by now, in the order of its steps: tables, fonts, clipboard
// object, page texts, the window and what stands on it.
std::string StartUpState(const store::Values& v) {
    std::ostringstream s;
    s << "SYSTEM " << (v.oSystem && v.oSystem->IsOpen() ? "open" : "closed");
    s << ", fonts " << (v.oFontNormal && v.oFontBold && v.oFontTitle ? "made" : "none");
    s << ", clipboard " << (v.oClipboard ? "made" : "none");
    s << ", texts "
      << (v.cVarsText && v.cDialogText && v.cBorderText && v.cBoxText ? "set" : "unset");
    kit::TWindow* wnd = MainWindow();
    if (!wnd) {
        s << ", no window";
        return s.str();
    }
    s << ", window " << (wnd->isVisible() ? "shown" : "hidden");
    // The window takes oFontNormal when it is made, so the fonts must exist by then.
    s << " in "
      << (v.oFontNormal && wnd->font() == v.oFontNormal->Font() ? "oFontNormal" : "another font");
    s << ", caption " << (wnd->findChild<kit::TBtnBmp*>("oBtnClose") ? "yes" : "no");
    s << ", folder " << (wnd->findChild<kit::TFolderEx*>("oFld1") ? "yes" : "no");
    s << ", settings grid " << (wnd->findChild<kit::TXBrowse*>("oBrw2") ? "yes" : "no");
    s << ", legend " << wnd->findChildren<kit::TSay*>(QString(), Qt::FindDirectChildrenOnly).size();
    s << ", radio " << (wnd->findChild<kit::TRadMenu*>("oRadBkMode") ? "yes" : "no");
    s << ", exit " << (wnd->findChild<kit::TBtnBmp*>("oBtnExit") ? "yes" : "no");
    s << ", region " << (wnd->mask().isEmpty() ? "none" : "set");
    return s.str();
}

// The table engine's alerts, recorded with the state of the start-up when each came.
class RecordingPrompter : public dbf::Prompter {
public:
    explicit RecordingPrompter(std::function<void(const std::string&)> record)
        : record_(std::move(record)) {}
    void Alert(const std::string& text, const std::string&) override { record_(text); }
    bool RetryCancel(const std::string& text, const std::string&) override {
        record_(text);
        return false;
    }
    void Wait(int) override {}

private:
    std::function<void(const std::string&)> record_;
};

// MAIN in this process over the fixture tables without the image list and the sample table:
// the engine tells both missing tables, page 1 tells the missing background. Each message and
// the window once it is shown are recorded with what the start-up had done by then; then the
// close button ends the run.
TEST(StartUp, StepsRunInOrderAndMissingTablesAreToldBeforeTheWindowIsBuilt) {
    testsupport::TempDir dir;
    dir.Enter();
    designertest::MakeTables();
    std::filesystem::remove("IMAGES.dbf");
    std::filesystem::remove("CUSTOMER.dbf");

    store::Values v;
    std::vector<std::string> log;
    auto record = [&](const std::string& what) { log.push_back(what + " | " + StartUpState(v)); };
    RecordingPrompter prompter(record);
    dbf::Prompter* previousPrompter = dbf::SetPrompter(&prompter);
    const kit::MessageHook previousHook = kit::SetMessageHook([&](const kit::MessageBoxCall& c) {
        record(c.text);
        return true;
    });
    QRect shownAt;
    QTimer shown;
    bool sawShown = false;
    int ticks = 0;
    QObject::connect(&shown, &QTimer::timeout, [&] {
        kit::TWindow* wnd = MainWindow();
        if (!wnd || !wnd->isVisible())
            return;
        if (!sawShown) {
            sawShown = true;
            record("shown");
            shownAt = wnd->geometry();
        }
        const bool init = !wnd->mask().isEmpty();
        if (!init && ++ticks < 300)
            return;
        shown.stop();
        record(init ? "init" : "no init");
        QTest::mouseClick(wnd->findChild<kit::TBtnBmp*>("oBtnClose"), Qt::LeftButton);
    });
    shown.start(10);
    designer::MAIN(v, QCoreApplication::applicationFilePath().toStdString());
    dbf::SetPrompter(previousPrompter);
    kit::SetMessageHook(previousHook);

    const std::string beforeFonts =
        "SYSTEM open, fonts none, clipboard none, texts unset, no window";
    const std::string complete =
        "SYSTEM open, fonts made, clipboard made, texts set, window "
        "shown in oFontNormal, caption yes, folder yes, settings grid yes, legend 19, "
        "radio yes, exit yes, region ";
    const std::vector<std::string> expected = {
        // Step 4, after the design table of step 3.
        "IMAGES.dbf not available | " + beforeFonts,
        "CUSTOMER.dbf not available | " + beforeFonts,
        // Page 1, the first page of step 11: fonts (5), clipboard (6), texts (8), the hidden
        // window (9) with its caption buttons (10) and the folder; pages 2 to 6, legend (12),
        // radio (13) and exit button (14) are still to come.
        "Missing image-backgrund\r\n | SYSTEM open, fonts made, clipboard made, texts set, "
        "window hidden in oFontNormal, caption yes, folder yes, settings grid no, legend 0, "
        "radio no, exit no, region none",
        // Step 16: shown with everything on it, then the init callback cuts the region.
        "shown | " + complete + "none",
        "init | " + complete + "set",
    };
    EXPECT_EQ(log, expected);

    // Centred on the screen, and Activate did not move it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(shownAt.topLeft(), QPoint(screen.left() + (screen.width() - shownAt.width()) / 2,
                                        screen.top() + (screen.height() - shownAt.height()) / 2));
    EXPECT_NE(shownAt.topLeft(), QPoint(0, 0));
}

TEST(StartUp, FontsAreTheTablesFacesSizesAndWeights) {
    store::Values v;
    designer::CreateFonts(v);
    // The face "ARIEL" as the kit's font mapper takes it.
    const QString face = QFontInfo(kit::TFont("ARIEL", -14).Font()).family();
    struct Want {
        const std::shared_ptr<kit::TFont>& font;
        int pixels;
        bool bold;
    };
    for (const Want& w : {Want{v.oFontNormal, 14, false}, Want{v.oFontBold, 14, true},
                          Want{v.oFontTitle, 16, true}}) {
        ASSERT_TRUE(w.font);
        EXPECT_EQ(QFontInfo(w.font->Font()).family(), face);
        EXPECT_EQ(w.font->nHeight(), w.pixels);
        EXPECT_EQ(w.font->IsBold(), w.bold);
    }
}

} // namespace
