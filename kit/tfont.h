#pragma once
#include <QFont>
#include <string>

namespace kit {

// A font shared by the windows and controls that name it. The height is given as Windows takes
// it: a negative height is the character height in pixels, so -14 is a 14-pixel font. The face
// name is passed as written; a face the machine lacks is mapped to Arial or its metric twin.
class TFont {
public:
    TFont(const std::string& face, int height, bool bold = false);

    const QFont& Font() const { return font_; }
    // The character height in pixels.
    int nHeight() const { return font_.pixelSize(); }
    bool IsBold() const { return font_.bold(); }

    // Releases the font; widgets keep the copy they were given.
    void End() { ended_ = true; }
    bool IsEnded() const { return ended_; }

private:
    QFont font_;
    bool ended_ = false;
};

} // namespace kit
