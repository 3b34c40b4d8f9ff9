#include "store/record_io.h"
#include "store/store.h"

namespace store {

void READ_SELECT(Values& v) {
    if (!IsOpen(v.oImage))
        return;
    // The first marked record in record-number order is the background.
    for (v.oImage->GoTop(); !v.oImage->Eof(); v.oImage->Skip()) {
        if (v.oImage->FieldGet("LSELECTED").AsLogical()) {
            std::string name = TextField(v.oImage, "CIMAGE");
            v.cBackImg = v.c_path1.value_or("") + name;
            v.cImgName = name;
            return;
        }
    }
}

void SAVE_SELECT(Values& v, long nRecord, int nImgStyle) {
    if (!IsOpen(v.oImage)) {
        TellNotSaved(v.lToldImageNotSaved, "IMAGES");
        return;
    }
    // An empty list has no record to mark: nothing is appended.
    for (v.oImage->GoTop(); !v.oImage->Eof(); v.oImage->Skip()) {
        long recno = v.oImage->RecNo();
        bool chosen = recno == nRecord;
        // A record whose lock cannot be had keeps its old values; the loop goes on.
        SaveCurrentRecord(
            *v.oImage, v.pendingImage, recno,
            {{"NSTYLE", dbf::Value(chosen ? nImgStyle : 0)}, {"LSELECTED", dbf::Value(chosen)}});
    }
    v.oImage->GoTo(nRecord);
}

void IMAGESAVE(Values& v, const dbf::Value& cName) {
    if (!cName.IsText())
        return;
    v.cImgName = cName.AsText();
    if (!IsOpen(v.oImage)) {
        TellNotSaved(v.lToldImageNotSaved, "IMAGES");
        return;
    }
    // The name goes whole into the copy; the table cuts it to the field's width on disk.
    SaveCurrentRecord(*v.oImage, v.pendingImage, v.oImage->RecNo(), {{"CIMAGE", cName}});
}

} // namespace store
