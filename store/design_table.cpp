#include "dbf/bytes.h"
#include "store/record_io.h"
#include "store/store.h"

#include <array>

namespace store {

namespace {

// Preview columns that the design table holds, records 1 to 11.
constexpr int kColumns = 11;

struct BorderField {
    const char* name;
    BorderArray Values::*array;
};

constexpr std::array<BorderField, 7> kBorderFields{{
    {"LBORDER", &Values::aShowBord},
    {"NSTYLE", &Values::aBordStyle},
    {"NPENSIZE", &Values::aPensize},
    {"NCOLOR", &Values::aRGBColor},
    {"NTRANSP", &Values::aTranpL},
    {"NROUND", &Values::aRound},
    {"NTEXTCOL", &Values::aTextCol},
}};

} // namespace

void LoadDesignTable(Values& v) {
    v.oSystem = std::make_unique<dbf::TDataBase>("", "SYSTEM", "DBFCDX", true);
    v.oSystem->SetWritable(true); // every edit is written here
    v.oSystem->Use();
    if (IsOpen(v.oSystem))
        v.oSystem->GoTop();

    // The radio index is the stored mode itself, unchecked; the mode is one less.
    dbf::Value mode = NumberField(v.oSystem, "NBKMODE");
    v.nBKItem = mode;
    v.nBKMode = dbf::Value::Num(mode.AsNumber() - 1, mode.Decimals());

    BUILD_ARRAY(v);
    if (IsOpen(v.oSystem))
        v.oSystem->GoTop();
    LoadBoxSetting(v);
}

void BUILD_ARRAY(Values& v) {
    if (IsOpen(v.oSystem))
        v.oSystem->GoTop();
    for (int k = 1; k <= kColumns; ++k) {
        // Past the last record the copy holds blanks, so the remaining slots get false and 0.
        for (const BorderField& f : kBorderFields) {
            std::string name = f.name;
            (v.*f.array)[k] =
                name == "LBORDER" ? LogicalField(v.oSystem, name) : NumberField(v.oSystem, name);
        }
        if (IsOpen(v.oSystem))
            v.oSystem->Skip();
    }
}

void BORDSAVE(Values& v, int nCol, const std::string& cField, const dbf::Value& xValue) {
    if (nCol < 1 || nCol > kColumns || xValue.IsNil())
        return;
    std::string field = dbf::bytes::AsciiUpper(cField);
    const BorderField* target = nullptr;
    for (const BorderField& f : kBorderFields)
        if (field == f.name)
            target = &f;
    if (!target)
        return;

    dbf::Value value;
    if (field == "LBORDER") {
        value = dbf::Value(xValue.IsLogical() && xValue.AsLogical());
    } else {
        if (!xValue.IsNumber())
            return;
        value = xValue;
    }

    (v.*target->array)[nCol] = value;
    if (!IsOpen(v.oSystem)) {
        TellNotSaved(v.lToldSystemNotSaved, "SYSTEM");
        return;
    }
    // A record that does not exist yet can only be the next one, which the save appends.
    if (nCol > v.oSystem->RecCount() + 1)
        return;
    // Moving onto the record the copy already holds keeps the copy with any change pending in it.
    v.oSystem->GoTo(nCol);
    SaveCurrentRecord(*v.oSystem, v.pendingSystem, nCol, {{field, value}});
}

void BKMODESAVE(Values& v, int nItem) {
    v.nBKMode = dbf::Value(nItem - 1);
    v.nBKItem = dbf::Value(nItem);
    if (!IsOpen(v.oSystem)) {
        TellNotSaved(v.lToldSystemNotSaved, "SYSTEM");
        return;
    }
    v.oSystem->GoTo(1);
    SaveCurrentRecord(*v.oSystem, v.pendingSystem, 1, {{"NBKMODE", dbf::Value(nItem)}});
}

} // namespace store
