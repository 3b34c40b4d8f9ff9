/*
 * Sets up a dialog on which a test can build one designer page, over the values the base fixture
 * loads, and records message boxes together with the clipboard text of that moment.
 */
#include "tests/designer/page_fixture.h"

#include "kit/tbrush.h"
#include "kit/tbtnbmp.h"
#include "kit/tclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace designertest {

PageOnDialog::PageOnDialog(const std::function<void()>& beforeLoad) : DesignerFixture(beforeLoad) {
    StartUp([this](const kit::MessageBoxCall& call) {
        shown.push_back({call, ClipboardText()});
        return true;
    });
    v.oClipboard = std::make_shared<kit::TClipBoard>(1);
    v.cVarsText = v.cDialogText = v.cBorderText = v.cBoxText = "";
    oPage = std::make_unique<kit::TDialog>(nullptr, 0, 0, 874, 555, kit::TDialog::Style::Child);
    oPage->SetFont(*v.oFontNormal);
    // The low byte is red: 16764573 is 0xFFCE9D, so red 157, green 206, blue 255.
    oPage->SetBrush(kit::TBrush(16764573));
    QGuiApplication::clipboard()->setText("before");
}

PageOnDialog::~PageOnDialog() {
    // The page and its controls go before Close ends the fixture they were built on.
    oPage.reset();
    Close();
}

PageOnDialog::Shown PageOnDialog::Click(const char* button) {
    const size_t before = shown.size();
    QTest::mouseClick(&Child<kit::TBtnBmp>(button), Qt::LeftButton);
    // With no new box, back() would return an older one or read an empty list.
    if (shown.size() != before + 1) {
        ADD_FAILURE() << button << " showed " << shown.size() - before << " message boxes";
        return {};
    }
    return shown.back();
}

QImage PageOnDialog::Grab() {
    return Shot(*oPage);
}

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace designertest
