#pragma once
#include "store/values.h"

#include <string>

// The settings store: start-up load of the design table, the image list and the sample table,
// and the writes that change a setting in memory and in its record together, saved at once.
namespace store {

// The whole start-up load in its order: table driver, folders, design table, image list and
// sample table.
void StartUpLoad(Values& v, const std::string& executablePath);

// Program folder and image folder from the executable's full path: c_path is its folder in
// capitals, ending in the separator that ends it ("\\" or "/"); c_path1 is c_path + "IMAGES" and
// the same separator.
void SetFolders(Values& v, const std::string& executablePath);

// Start-up load of the design table: open "SYSTEM", background mode and its radio index,
// BUILD_ARRAY, the box setting and its radio indexes.
void LoadDesignTable(Values& v);
void BUILD_ARRAY(Values& v);
// The box setting of record 1 and the radio indexes it gives (last step of the load above).
void LoadBoxSetting(Values& v);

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
// `name` is a bare file name or a full path such as c_path1 + name (the folders in it are found
// without regard to case as well, and "\\" and "/" both separate them). The result is the path
// of the file as it is on disk.
std::string FindInImageFolder(const Values& v, const std::string& name);

// Shutdown: closes every table.
void CloseAll(Values& v);

} // namespace store
