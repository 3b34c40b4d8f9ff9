#include "codegen/codegen.h"
#include "store/record_io.h"
#include "store/store.h"

#include <array>

namespace store {

namespace {

constexpr std::array<int, 4> kPenWidths{2, 3, 4, 5};
constexpr std::array<int, 5> kCornerSizes{0, 2, 4, 6, 8};
// Colour numbers 0x00BBGGRR of the colour radio: black, red, yellow, blue, green.
constexpr std::array<int, 5> kBoxColours{0, 255, 65535, 16711680, 53504};

// The 1-based item whose value equals `value` exactly; unset when none does.
template <size_t N> dbf::Value ItemOf(const std::array<int, N>& items, const dbf::Value& value) {
    for (size_t i = 0; i < N; ++i)
        if (value.AsNumber() == items[i])
            return dbf::Value(static_cast<int>(i + 1));
    return dbf::Value();
}

// The value of 1-based item `index`; unset for an index that names no item.
template <size_t N> dbf::Value ValueOf(const std::array<int, N>& items, const dbf::Value& index) {
    double i = index.AsNumber();
    for (size_t k = 0; k < N; ++k)
        if (index.IsNumber() && i == static_cast<double>(k + 1))
            return dbf::Value(items[k]);
    return dbf::Value();
}

} // namespace

void LoadBoxSetting(Values& v) {
    v.nBOXl = NumberField(v.oSystem, "NBOXLINE");
    v.nBOXp = NumberField(v.oSystem, "NBOXPEN");
    v.nBOXr = NumberField(v.oSystem, "NBOXROUND");
    v.nBOXt = NumberField(v.oSystem, "NBOXTRANSP");
    v.nBOXc = NumberField(v.oSystem, "NBOXCOLOR");

    // The pen radio marks "2" for any width it does not offer.
    v.nBOXpItem = ItemOf(kPenWidths, v.nBOXp);
    if (v.nBOXpItem.IsNil())
        v.nBOXpItem = dbf::Value(1);
    v.nBOXrItem = ItemOf(kCornerSizes, v.nBOXr);
    v.nBOXcItem = ItemOf(kBoxColours, v.nBOXc);

    // The opacity index is the opacity over 50 (255 gives 5.1, which marks no item); 0 and 1
    // leave it unset.
    double t = v.nBOXt.AsNumber();
    if (t > 1) {
        double index = t / 50;
        v.nBOXtItem = dbf::Value::Num(index, index == static_cast<long long>(index) ? 0 : 2);
    } else {
        v.nBOXtItem = dbf::Value();
    }
}

void BOXSAVE(Values& v, int nWhat) {
    std::string field;
    dbf::Value value;
    switch (nWhat) {
    case 1:
        field = "NBOXLINE";
        value = v.nBOXl;
        break;
    case 2:
        field = "NBOXPEN";
        if (v.nBOXpItem.IsNumber())
            v.nBOXp = value = dbf::Value::Num(v.nBOXpItem.AsNumber() + 1);
        break;
    case 3:
        field = "NBOXROUND";
        if (dbf::Value r = ValueOf(kCornerSizes, v.nBOXrItem); !r.IsNil())
            v.nBOXr = r;
        value = v.nBOXr;
        break;
    case 4:
        // The item labelled "255" is index 5 and stores 250.
        field = "NBOXTRANSP";
        if (v.nBOXtItem.IsNumber())
            v.nBOXt = value = dbf::Value::Num(v.nBOXtItem.AsNumber() * 50);
        break;
    case 5:
        field = "NBOXCOLOR";
        if (dbf::Value c = ValueOf(kBoxColours, v.nBOXcItem); !c.IsNil())
            v.nBOXc = c;
        value = v.nBOXc;
        break;
    default:
        break;
    }

    if (IsOpen(v.oSystem)) {
        v.oSystem->GoTo(1);
        FieldValues fields;
        if (!field.empty() && !value.IsNil())
            fields.push_back({field, value});
        SaveCurrentRecord(*v.oSystem, v.pendingSystem, 1, fields);
    } else {
        TellNotSaved(v.lToldSystemNotSaved, "SYSTEM");
    }
    v.cBoxText = codegen::PRGTEXT6(v);
}

} // namespace store
