#pragma once

namespace kit {
class TFolderEx;
}

namespace designer {

// The background colour of every page: red 157, green 206, blue 255.
constexpr long kPageBack = 16764573;

// Gives every page of the folder its solid background brush of kPageBack, in page order.
void F_BACKGRD(kit::TFolderEx& oFld);

} // namespace designer
