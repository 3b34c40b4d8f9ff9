#include "kit/tfont.h"

#include <cstdlib>

namespace kit {

TFont::TFont(const std::string& face, int height, bool bold) : font_(QString::fromStdString(face)) {
    font_.setPixelSize(std::max(1, std::abs(height)));
    font_.setBold(bold);
}

} // namespace kit
