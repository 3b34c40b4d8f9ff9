#pragma once
#include "store/values.h"

#include <memory>
#include <string>

namespace kit {
class TBtnBmp;
class TDialog;
class TSay;
class TXBrowse;
class TXImage;
} // namespace kit

namespace designer {

// The image part of page 2. The button is made before the list it reads, so it reaches the list
// through this shared record.
struct ImagePart {
    kit::TSay* oSay1 = nullptr;     // the name of the background picture
    kit::TXImage* oImage = nullptr; // the background picture
    kit::TBtnBmp* oBtnSave = nullptr;
    kit::TXBrowse* oBrw3 = nullptr; // the image list
};

// The filter of the image list's file dialog.
inline constexpr const char* kImageFilter =
    "JPG (*.jpg)|*.jpg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|";

// The path of a picture as it lies on disk (the image folder's names are matched without regard
// to case), or the path itself when there is no such file.
std::string PicturePath(const store::Values& v, const std::string& cPath);

// The name label, the picture view and the save-as-background button, at their places on the
// page.
std::shared_ptr<ImagePart> BuildImageHeader(store::Values& v, kit::TDialog& oPage);

// cImgName as the page is built: the name in the image table's current record.
void SetImageNameFromList(store::Values& v);

// The image list oBrw3 over the image table at top 35, left 660 of the page.
kit::TXBrowse* BuildImageList(store::Values& v, kit::TDialog& oPage,
                              const std::shared_ptr<ImagePart>& part);

// The list's edit button: a picture chosen in the file dialog gives its bare name to the
// current row (IMAGESAVE); a cancelled dialog is reported and changes nothing.
void ChooseImageFile(store::Values& v, kit::TXBrowse& oBrw3);

// The save button: the current row's picture becomes the background of the view, the label and
// the preview grid, and the row becomes the only selected one (SAVE_SELECT).
void SaveAsBackground(store::Values& v, ImagePart& part);

} // namespace designer
