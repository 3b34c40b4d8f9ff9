#include "designer/main_entry.h"

#include "designer/background_radio.h"
#include "designer/caption_buttons.h"
#include "designer/exit_button.h"
#include "designer/folder.h"
#include "designer/fonts.h"
#include "designer/legend.h"
#include "designer/main_window.h"
#include "designer/window_mouse.h"
#include "designer/window_size.h"
#include "kit/tclipboard.h"
#include "kit/twindow.h"
#include "store/store.h"

#include <QCoreApplication>

namespace designer {

void MAIN() {
    store::Values v;
    MAIN(v, QCoreApplication::applicationFilePath().toStdString());
}

void MAIN(store::Values& v, const std::string& executablePath) {
    // Steps 1 to 4: table driver, folders, design table, image list and sample table.
    store::StartUpLoad(v, executablePath);
    // 5, 6: the shared fonts and the clipboard object (before any window exists).
    CreateFonts(v);
    v.oClipboard = std::make_shared<kit::TClipBoard>(1);
    // 7, 8
    const WindowSize size = MainWindowSize(FullScreenClientSize());
    v.cVarsText = "";
    v.cDialogText = "";
    v.cBorderText = "";
    v.cBoxText = "";
    // 9 to 15
    std::unique_ptr<kit::TWindow> oWnd = CreateMainWindow(v, size);
    InstallMouseRules(*oWnd);
    CreateCaptionButtons(v, *oWnd);
    BuildFolder(v, *oWnd);
    CreateLegend(v, *oWnd);
    CreateBackgroundRadio(v, *oWnd);
    CreateExitButton(v, *oWnd);
    InstallInit(*oWnd);
    // 16: shown, painted once, init run once, then the message loop until the window ends.
    oWnd->Activate();

    // The window is gone with everything on it; the folder and grid go first, since they
    // may be child widgets of the window.
    v.oBrw1.reset();
    v.oFld1.reset();
    oWnd.reset();
    ShutDown(v);
}

void ShutDown(store::Values& v) {
    ReleaseFonts(v);
    store::CloseAll(v);
    if (v.oClipboard)
        v.oClipboard->End();
    v.oClipboard.reset();
}

} // namespace designer
