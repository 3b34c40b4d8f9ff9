#pragma once
#include <string>

// Draws the default pictures of the image folder into `folder`: the stone texture, the caption
// button and check-box pictures and the backgrounds. Returns "" or the file that failed.
std::string WriteDefaultPictures(const std::string& folder);
