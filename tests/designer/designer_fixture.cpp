/*
 * Builds the tables, store and fonts that designer tests run on, and takes them down in the
 * reverse order.
 */
#include "tests/designer/designer_fixture.h"

#include "designer/fonts.h"
#include "store/store.h"
#include "tests/designer/tables.h"

#include <QCoreApplication>

namespace designertest {

DesignerFixture::DesignerFixture(const std::function<void()>& beforeLoad, int bkMode) {
    dir.Enter();
    MakeTables(bkMode);
    if (beforeLoad)
        beforeLoad();
}

// Does nothing after a derived class has called Close, but still cleans up if that class's
// constructor throws after StartUp.
DesignerFixture::~DesignerFixture() {
    Close();
}

void DesignerFixture::StartUp(kit::MessageHook hook) {
    // The hook goes in first so that messages during loading reach it.
    previous_ = kit::SetMessageHook(std::move(hook));
    started_ = true;
    store::StartUpLoad(v, QCoreApplication::applicationFilePath().toStdString());
    designer::CreateFonts(v);
}

void DesignerFixture::Close() {
    if (!started_)
        return;
    started_ = false;
    v.oBrw1.reset();
    store::CloseAll(v);
    kit::SetMessageHook(previous_);
}

kit::MessageHook RecordInto(std::vector<kit::MessageBoxCall>& calls) {
    return [&calls](const kit::MessageBoxCall& call) {
        calls.push_back(call);
        return false;
    };
}

QImage Shot(QWidget& w) {
    // One fixed pixel format keeps colour comparisons exact.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace designertest
