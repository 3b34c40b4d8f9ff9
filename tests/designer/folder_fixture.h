#pragma once
#include "kit/msgalert.h"
#include "kit/twindow.h"
#include "tests/designer/designer_fixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace designertest {

// The main window with the page folder as start-up step 11 builds it, over the fixture tables
// in a temporary folder; message boxes are recorded, not shown.
class FolderWindow : public DesignerFixture {
public:
    // `beforeLoad` may change the tables before the store loads them; `show` activates the
    // window (without its message loop) and waits until it is on the screen.
    explicit FolderWindow(const std::function<void()>& beforeLoad = {}, bool show = true,
                          int bkMode = 2);
    ~FolderWindow();

    std::unique_ptr<kit::TWindow> oWnd;
    std::vector<kit::MessageBoxCall> alerts;
};

} // namespace designertest
