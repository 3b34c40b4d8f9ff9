#pragma once
#include "store/values.h"

#include <string>

// The settings store: start-up load of the design table, the image list and the sample table,
// and the writes that change a setting in memory and in its record together, saved at once.
namespace store {

// Program folder and image folder from the executable's full path.
void SetFolders(Values& v, const std::string& executablePath);

// Start-up load of the design table: open "SYSTEM", background mode and its radio index,
// BUILD_ARRAY, the box setting and its radio indexes.
void LoadDesignTable(Values& v);
void BUILD_ARRAY(Values& v);

// Start-up: open "IMAGES", READ_SELECT, then "CUSTOMER" with its tag "CUST1" rebuilt.
void OpenImagesAndSample(Values& v);
void READ_SELECT(Values& v);

// Store writes.
void BORDSAVE(Values& v, int nCol, const std::string& cField, const dbf::Value& xValue);
void BKMODESAVE(Values& v, int nItem);
void SAVE_SELECT(Values& v, long nRecord, int nImgStyle);
void IMAGESAVE(Values& v, const dbf::Value& cName);
void BOXSAVE(Values& v, int nWhat);

// The file of the image folder named `name`, found without regard to case; "" when none.
std::string FindInImageFolder(const Values& v, const std::string& name);

// Shutdown: closes every table.
void CloseAll(Values& v);

} // namespace store
