#include "kit/tfont.h"

#include <QFontDatabase>
#include <cstdlib>

namespace kit {

namespace {

// A face the machine does not have is mapped as the Windows font mapper would map an unknown
// sans-serif face: to Arial, or to the Arial-metric Liberation Sans where Arial is missing, so
// texts keep the widths their labels were sized for.
QString MappedFace(const QString& face) {
    if (QFontDatabase::hasFamily(face))
        return face;
    for (const char* fallback : {"Arial", "Liberation Sans"}) {
        if (QFontDatabase::hasFamily(fallback))
            return fallback;
    }
    return face;
}

} // namespace

TFont::TFont(const std::string& face, int height, bool bold)
    : font_(MappedFace(QString::fromStdString(face))) {
    font_.setPixelSize(std::max(1, std::abs(height)));
    font_.setBold(bold);
}

} // namespace kit
