#pragma once
#include "store/values.h"

#include <string>

namespace designer {

// The whole life of the tool: start-up, the main window's message loop, shutdown. Takes the
// executable's path from the application.
void MAIN();

// The same over the given values, with the program folder taken from `executablePath`. When it
// returns the main window is gone, the fonts and the clipboard object are released and every
// table is closed.
void MAIN(store::Values& v, const std::string& executablePath);

// The shutdown after the message loop: fonts, tables, clipboard object, in this order.
void ShutDown(store::Values& v);

} // namespace designer
