#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/txbrowse.h"
#include "tests/designer/folder_fixture.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::FolderWindow;

// Esc on a page, wherever the focus is inside it, leaves the page shown with its controls.
TEST(PageEscape, EveryPageStaysShownAfterEsc) {
    FolderWindow w;
    kit::TFolderEx& f = *w.v.oFld1;
    const QColor pageColour(157, 206, 255);
    for (int tab = 1; tab <= f.nTabs(); ++tab) {
        if (f.nOption != tab)
            QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[tab - 1].center());
        ASSERT_EQ(f.nOption, tab);
        kit::TDialog& page = *f.aDialogs[tab - 1];
        // A click inside the page (in the preview grid on page 1), then Esc where the focus is.
        QWidget* target = tab == 1 ? static_cast<QWidget*>(w.v.oBrw1.get()) : &page;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(200, 150));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &page, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(page.isVisible()) << "tab " << tab;
        const QImage shot = designertest::Shot(f);
        // The page's own colour near its bottom-left corner, where no control lies.
        EXPECT_EQ(shot.pixelColor(8, f.height() - 10), pageColour) << "tab " << tab;
    }
    EXPECT_TRUE(w.alerts.empty());
}

} // namespace
