// The Border Designer executable.
#include "designer/main_entry.h"
#include "kit/errorhandler.h"
#include "kit/kitprompter.h"

#include <QApplication>

// QApplication comes first: MAIN reads the program path from it and builds widgets, which Qt does
// not allow without one.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kit::InstallErrorHandler();
    kit::InstallKitPrompter();
    designer::MAIN();
    return 0;
}
