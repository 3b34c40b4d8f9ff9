#pragma once
#include <QString>
#include <functional>
#include <string>

namespace kit {

// The open-file dialog. `filter` is a list of description and pattern pairs, each part ended
// by "|", e.g. "JPG (*.jpg)|*.jpg|PNG (*.png)|*.png|"; `preset` chooses the pair shown first
// (1-based; 0 for none); the dialog opens in `startFolder`. Returns the full path of the chosen
// file, or "" when the user cancels.
std::string CGETFILE32(const std::string& filter, const std::string& title, int preset,
                       const std::string& startFolder);

// The filter in Qt's form: "JPG (*.jpg);;PNG (*.png)". A description that does not already
// show its pattern in brackets gets it appended; patterns separated by ";" are listed.
QString QtFileFilter(const std::string& filter);

// While a hook is set, the dialog is not shown: the hook's answer is the result.
struct FileDialogCall {
    std::string filter;
    std::string title;
    int preset;
    std::string startFolder;
};
using FileDialogHook = std::function<std::string(const FileDialogCall&)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);

} // namespace kit
