/*
 * Settles cBackImg before BuildPreviewGrid reads it, so an unset path and one whose file is not
 * found both end as the fallback.
 */
#include "designer/background_check.h"

#include "kit/bitmaps.h"
#include "kit/msgalert.h"

namespace designer {

void CheckBackground(store::Values& v) {
    if (v.cBackImg && !kit::FindFileNoCase(*v.cBackImg).empty())
        return;
    kit::MsgAlert("Missing image-backgrund\r\n" + v.cBackImg.value_or(""), "Error");
    v.cBackImg = v.c_path1.value_or("") + kFallbackBackground;
}

} // namespace designer
