#include "store/record_io.h"
#include "store/store.h"

namespace store {

void StartUpLoad(Values& v, const std::string& executablePath) {
    dbf::RddSetDefault("DBFCDX");
    SetFolders(v, executablePath);
    LoadDesignTable(v);
    OpenImagesAndSample(v);
}

void OpenImagesAndSample(Values& v) {
    v.oImage = std::make_unique<dbf::TDataBase>("", "IMAGES", "DBFCDX", true);
    v.oImage->SetWritable(true); // the picture names and the mark are written here
    v.oImage->Use();
    READ_SELECT(v);
    if (IsOpen(v.oImage))
        v.oImage->GoTop();

    v.oCustomer = std::make_unique<dbf::TDataBase>("", "CUSTOMER", "DBFCDX", true);
    v.oCustomer->Use();
    if (IsOpen(v.oCustomer)) {
        // The tag is built anew at every start, so it always matches the records; without it
        // (no field LAST, say) the preview shows the rows in record order.
        v.oCustomer->CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false);
        v.oCustomer->GoTop();
    }
}

void CloseAll(Values& v) {
    for (auto* db : {&v.oSystem, &v.oImage, &v.oCustomer})
        if (*db)
            (*db)->Close();
    dbf::DbCloseAll();
}

} // namespace store
