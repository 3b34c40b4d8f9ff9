#pragma once
#include "kit/msgalert.h"
#include "store/values.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace designertest {

// What the designer fixtures start from: the fixture tables in a temporary folder made the
// current directory, the store loaded from them as the start-up loads it, and the fonts of the
// start-up; while the fixture lives, message boxes go to its own hook instead of the screen.
class DesignerFixture {
public:
    DesignerFixture(const DesignerFixture&) = delete;
    DesignerFixture& operator=(const DesignerFixture&) = delete;

    testsupport::TempDir dir;
    store::Values v;

protected:
    // Makes the tables (NBKMODE `bkMode` in record 1 of SYSTEM); `beforeLoad` may change them.
    explicit DesignerFixture(const std::function<void()>& beforeLoad, int bkMode = 2);
    ~DesignerFixture();

    // Puts `hook` in place, then loads the store and makes the fonts. The fixture's constructor
    // calls it once what the hook records into is there.
    void StartUp(kit::MessageHook hook);
    // Drops the preview grid, closes the tables and puts the previous hook back. The fixture's
    // destructor calls it once its windows are gone, while what the hook records into is still
    // there (closing may still show a message box).
    void Close();

private:
    kit::MessageHook previous_;
    bool started_ = false;
};

// A hook that records each message box in `calls` and answers it with Cancel.
kit::MessageHook RecordInto(std::vector<kit::MessageBoxCall>& calls);

// The child widget of `parent` with the object name `name`.
template <class W> W& NamedChild(const QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(name);
    if (w == nullptr)
        throw std::runtime_error(std::string("no child ") + name);
    return *w;
}

// The widget as it paints now (it and its children).
QImage Shot(QWidget& w);

} // namespace designertest
