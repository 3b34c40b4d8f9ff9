#pragma once

class QKeyEvent;

namespace kit {

// Windows key codes the grid hands to its key callbacks.
enum XBrwKey {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_F1 = 112
};

// The Windows key code of a Qt key event: the codes above, letters as upper-case ASCII, digits
// as ASCII, function keys from 112; 0 for a key without code.
int XBrwVirtualKey(const QKeyEvent& event);

} // namespace kit
