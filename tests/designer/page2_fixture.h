#pragma once
#include "kit/msgalert.h"
#include "kit/tdialog.h"
#include "tests/designer/designer_fixture.h"

#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class TFolderEx;
class TXBrowse;
} // namespace kit

namespace designertest {

// Page 2 built by F_PAGE2 in a folder of its own (shown, page 2 selected), over the fixture
// tables in a temporary folder, with a stand-in preview grid oBrw1. Message boxes are recorded,
// not shown.
class Page2 : public DesignerFixture {
public:
    // `beforeLoad` may change the tables before the store loads them.
    explicit Page2(const std::function<void()>& beforeLoad = {});
    ~Page2();

    kit::TDialog& Page() const;
    kit::TXBrowse& Brw2() const;
    kit::TXBrowse& Brw3() const;
    template <class W> W& Child(const char* name) const { return NamedChild<W>(Page(), name); }

    std::unique_ptr<kit::TFolderEx> oFld;
    std::vector<kit::MessageBoxCall> alerts;
};

// The client point in the middle of a grid's cell at screen row nRow, display place nPlace,
// moved dx pixels right of the cell's left edge when dx >= 0.
QPoint CellPoint(const kit::TXBrowse& oBrw, int nRow, int nPlace, int dx = -1);
void ClickCell(kit::TXBrowse& oBrw, int nRow, int nPlace);

// Runs `answer` with the picker as soon as it is open and active, inside its modal loop, after
// checking that its grid has the keyboard focus; a picker that is still open afterwards is
// closed, and `stillOpen` (when given) tells so.
void WhenPickerOpens(std::function<void(kit::TDialog& oDlg)> answer, bool* stillOpen = nullptr);

// The bytes of a file.
std::string FileBytes(const std::string& path);

} // namespace designertest
