/*
 * Builds the SYSTEM, IMAGES and CUSTOMER tables from data held in the code. Each table's function
 * lists its fields, collects the rows in memory and hands both to WriteTable, which creates the
 * table and appends the rows through the engine itself. Errors travel up as text, where an empty
 * string means success, and WriteSampleTables stops at the first one. The people in CUSTOMER come
 * from a generator with a constant seed.
 */
#include "tools/sample_tables.h"

#include "dbf/tdatabase.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Row = std::vector<std::pair<const char*, dbf::Value>>;

// Colour numbers are 0x00BBGGRR.
int Rgb(int r, int g, int b) {
    // Each part must be 0 to 255, as nothing is clamped and a larger one would spill into the
    // next. Rgb(0, 150, 255) gives 0xFF9600, or 16750080.
    return r | (g << 8) | (b << 16);
}

// Creates the table, then opens it and adds one record per row. A row need not name every field;
// those left out are not put at all. On an error the rows saved so far stay in the table.
std::string WriteTable(const std::string& path, const std::vector<dbf::FieldInfo>& fields,
                       const std::vector<Row>& rows) {
    std::string error;
    if (!dbf::CreateTable(path, fields, &error))
        return error;
    dbf::TDataBase db("", path, "DBFCDX", false);
    if (!db.Use())
        return path + ": " + db.LastError();
    for (const Row& row : rows) {
        // Moved again for each row, so that every save starts past the last record, whatever
        // position the previous save left.
        db.GoBottom();
        db.Skip(); // end-of-table: the save appends the copy
        for (const auto& [name, value] : row) {
            db.FieldPut(name, value);
            // Errors are read from LastError after each field, so a row with a rejected value is
            // given up before Save is called.
            if (!db.LastError().empty())
                return path + ": " + db.LastError();
        }
        if (!db.Save())
            return path + ": " + db.LastError();
    }
    return "";
}

// The design table: one record per preview column, labelled with the sample table's field
// names; record 1 also holds the background mode and the box setting.
std::string WriteSystem(const std::string& folder) {
    // The colour fields need eight digits because the largest colour, 0xFFFFFF, is 16777215. The
    // opacity fields need three for values up to 255.
    std::vector<dbf::FieldInfo> fields = {
        {"FIELD", 'C', 10, 0},     {"LBORDER", 'L', 1, 0},   {"NSTYLE", 'N', 1, 0},
        {"NPENSIZE", 'N', 2, 0},   {"NCOLOR", 'N', 8, 0},    {"NTRANSP", 'N', 3, 0},
        {"NROUND", 'N', 2, 0},     {"NTEXTCOL", 'N', 8, 0},  {"NBKMODE", 'N', 1, 0},
        {"NBOXLINE", 'N', 1, 0},   {"NBOXPEN", 'N', 1, 0},   {"NBOXROUND", 'N', 1, 0},
        {"NBOXTRANSP", 'N', 3, 0}, {"NBOXCOLOR", 'N', 8, 0},
    };
    // A plain form of one design record; its members follow the order of the values in the list
    // below. The labels there match the field names of CUSTOMER, in the same order, so a field
    // added or renamed in WriteCustomer needs the same change here.
    struct Column {
        const char* label;
        bool border;
        int style, pen, color, transp, round, text;
    };
    const Column columns[] = {
        {"FIRST", true, 1, 2, Rgb(30, 90, 200), 220, 5, Rgb(20, 40, 90)},
        {"LAST", true, 3, 4, Rgb(0, 150, 255), 180, 10, Rgb(0, 0, 0)},
        {"STREET", true, 0, 2, Rgb(200, 60, 40), 255, 0, Rgb(70, 30, 20)},
        {"CITY", true, 2, 2, Rgb(40, 160, 80), 220, 5, Rgb(20, 80, 40)},
        {"STATE", false, 0, 2, Rgb(120, 120, 120), 255, 0, Rgb(60, 60, 60)},
        {"ZIP", true, 1, 4, Rgb(150, 70, 190), 140, 10, Rgb(80, 30, 110)},
        {"HIREDATE", true, 3, 6, Rgb(255, 170, 0), 180, 10, Rgb(120, 70, 0)},
        {"MARRIED", false, 1, 2, Rgb(0, 128, 128), 255, 5, Rgb(0, 90, 90)},
        {"AGE", true, 2, 4, Rgb(220, 40, 120), 220, 0, Rgb(110, 20, 60)},
        {"SALARY", true, 0, 2, Rgb(0, 100, 0), 255, 0, Rgb(0, 80, 0)},
        {"NOTES", true, 3, 4, Rgb(70, 130, 180), 100, 5, Rgb(30, 60, 90)},
    };
    std::vector<Row> rows;
    for (const Column& c : columns)
        rows.push_back({{"FIELD", c.label},
                        {"LBORDER", c.border},
                        {"NSTYLE", c.style},
                        {"NPENSIZE", c.pen},
                        {"NCOLOR", c.color},
                        {"NTRANSP", c.transp},
                        {"NROUND", c.round},
                        {"NTEXTCOL", c.text}});
    // Fill mode, a blue glow box of pen 3, corner 4, opacity 150.
    Row& first = rows.front();
    // These fields are added to the first row only; WriteTable does not touch them in the other
    // records. The reference stays valid because no row is added to the vector after it is taken.
    first.push_back({"NBKMODE", 3});
    first.push_back({"NBOXLINE", 2});
    first.push_back({"NBOXPEN", 3});
    first.push_back({"NBOXROUND", 4});
    first.push_back({"NBOXTRANSP", 150});
    // 16711680 is 0xFF0000, which in this byte order is pure blue, the same as Rgb(0, 0, 255).
    first.push_back({"NBOXCOLOR", 16711680});
    return WriteTable(folder + "/SYSTEM", fields, rows);
}

// The image list: the default backgrounds, the first one chosen.
std::string WriteImages(const std::string& folder) {
    std::vector<dbf::FieldInfo> fields = {
        {"CIMAGE", 'C', 40, 0}, {"LSELECTED", 'L', 1, 0}, {"NSTYLE", 'N', 1, 0}};
    std::vector<Row> rows;
    // Bare file names without a folder. They must match the names under which WriteDefaultPictures
    // saves its images, or the list would point at pictures that are not there.
    const char* names[] = {"Dawn.jpg", "BLUSTONE.bmp", "Meadow.png", "Paper.bmp", "Dusk.jpg"};
    for (const char* name : names) {
        // The vector is empty only on the first pass, so exactly one record is selected. That
        // record also gets style 1, the others 0.
        bool chosen = rows.empty();
        rows.push_back({{"CIMAGE", name}, {"LSELECTED", chosen}, {"NSTYLE", chosen ? 1 : 0}});
    }
    return WriteTable(folder + "/IMAGES", fields, rows);
}

// A small generator of our own, so the made-up people are the same on every machine.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        // The state wraps modulo 2^64. Dropping the 33 low bits, the least random ones, leaves a
        // 31-bit number.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    // Gives 0 to n - 1. n must be positive, as 0 would divide by zero. The remainder favours small
    // results slightly, which does not matter for ranges this small next to 2^31.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // The array's length is deduced from its type, so the index stays inside it. The result refers
    // into the array and lives as long as it does.
    template <typename T, size_t N> const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    uint64_t state_;
};

// The sample table of the preview: about 500 made-up people in no particular order; surnames
// in mixed case, many of them shared.
std::string WriteCustomer(const std::string& folder) {
    // The widths must hold the longest value generated below. SALARY is filled exactly: the
    // highest, 143999.99, takes nine characters including the point. AGE has two digits and ends
    // at 65.
    std::vector<dbf::FieldInfo> fields = {
        {"FIRST", 'C', 12, 0},   {"LAST", 'C', 16, 0},   {"STREET", 'C', 28, 0},
        {"CITY", 'C', 16, 0},    {"STATE", 'C', 2, 0},   {"ZIP", 'C', 10, 0},
        {"HIREDATE", 'D', 8, 0}, {"MARRIED", 'L', 1, 0}, {"AGE", 'N', 2, 0},
        {"SALARY", 'N', 9, 2},   {"NOTES", 'C', 40, 0},
    };
    const char* firsts[] = {"Anna",  "Ben",  "Clara", "David", "Emma",  "Frank", "Grace",  "Henry",
                            "Iris",  "Jack", "Karen", "Leo",   "Maria", "Noah",  "Olivia", "Peter",
                            "Quinn", "Rosa", "Sam",   "Tina",  "Umar",  "Vera",  "Walter", "Xenia",
                            "Yusuf", "Zoe",  "Alice", "Bruno", "Chloe", "Diego", "Elena",  "Felix",
                            "Gina",  "Hugo", "Ines",  "Jonas", "Kim",   "Lena",  "Marco",  "Nina"};
    // With 60 entries for 500 people a surname comes up about eight times on average, which gives
    // the shared names. "Young" is listed twice and so is about twice as likely.
    const char* lasts[] = {"Smith",    "johnson",  "Williams",   "BROWN",   "Jones",    "miller",
                           "Davis",    "Garcia",   "Rodriguez",  "wilson",  "McDonald", "macKenzie",
                           "O'Brien",  "van Dyke", "de la Cruz", "DeWitt",  "Anderson", "TAYLOR",
                           "Thomas",   "moore",    "Martin",     "Jackson", "thompson", "White",
                           "LOPEZ",    "Lee",      "gonzalez",   "Harris",  "Clark",    "lewis",
                           "Robinson", "WALKER",   "Young",      "allen",   "King",     "Wright",
                           "scott",    "Hill",     "Green",      "ADAMS",   "Baker",    "nelson",
                           "Carter",   "Mitchell", "PEREZ",      "Roberts", "turner",   "Phillips",
                           "Campbell", "Parker",   "Evans",      "EDWARDS", "Collins",  "stewart",
                           "Morris",   "d'Angelo", "Ng",         "Zimmer",  "abbott",   "Young"};
    const char* streets[] = {"Main Street",  "Oak Avenue",    "Maple Drive",   "Cedar Lane",
                             "Park Road",    "Elm Street",    "Lake View",     "Hill Crest",
                             "River Road",   "Sunset Blvd",   "Church Street", "Mill Lane",
                             "Station Road", "Bridge Street", "Harbour Way",   "Orchard Close"};
    struct City {
        const char* name;
        const char* state;
        int zip;
    };
    // The codes are numbers, so Boston's 02108 is written 2108; the leading zero comes back when
    // the code is formatted.
    const City cities[] = {
        {"Springfield", "IL", 62701}, {"Portland", "OR", 97201}, {"Austin", "TX", 73301},
        {"Boston", "MA", 2108},       {"Denver", "CO", 80201},   {"Madison", "WI", 53703},
        {"Raleigh", "NC", 27601},     {"Tucson", "AZ", 85701},   {"Savannah", "GA", 31401},
        {"Boise", "ID", 83702},       {"Omaha", "NE", 68102},    {"Burlington", "VT", 5401},
        {"Santa Fe", "NM", 87501},    {"Fargo", "ND", 58102},    {"Tacoma", "WA", 98402}};
    // Three of the twelve entries are empty, so about a quarter of the people have no note.
    const char* notes[] = {"",
                           "",
                           "",
                           "Prefers contact by mail",
                           "Long-standing customer",
                           "Asked for a new catalogue",
                           "Pays on time",
                           "Call after 5 pm",
                           "Moved house last spring",
                           "Interested in the premium plan",
                           "Referred by a friend",
                           "Keeps a spare key at the office"};

    // Every draw advances this one state, so adding, removing or moving a draw changes the people
    // that follow, and changing the length of a list changes who is picked from it.
    Lcg rng(20240501);
    std::vector<Row> rows;
    for (int i = 0; i < 500; ++i) {
        const City& city = rng.Pick(cities);
        char zip[16];
        // Padding to five digits restores leading zeros: 2108 plus a draw of 7 gives "02115". The
        // offset of 0 to 89 spreads people over nearby codes.
        std::snprintf(zip, sizeof zip, "%05d", city.zip + rng.Below(90));
        std::string street = std::to_string(1 + rng.Below(2400)) + " " + rng.Pick(streets);
        // Years run from 1985 to 2023. The day stops at 28, so the date is valid in every month,
        // February included.
        dbf::Date hired{1985 + rng.Below(39), 1 + rng.Below(12), 1 + rng.Below(28)};
        int age = 20 + rng.Below(46);
        // Whole amounts from 24000 to 143999 plus 0 to 99 hundredths; dividing by 100.0 rather
        // than 100 keeps the fraction.
        double salary = 24000 + rng.Below(120000) + rng.Below(100) / 100.0;
        // The picks inside the braces are evaluated from left to right, so the order of these
        // entries is also the order of the draws.
        rows.push_back({{"FIRST", rng.Pick(firsts)},
                        {"LAST", rng.Pick(lasts)},
                        {"STREET", street},
                        {"CITY", city.name},
                        {"STATE", city.state},
                        {"ZIP", zip},
                        {"HIREDATE", hired},
                        {"MARRIED", rng.Below(2) == 1},
                        {"AGE", age},
                        {"SALARY", dbf::Value::Num(salary, 2)},
                        {"NOTES", rng.Pick(notes)}});
    }
    return WriteTable(folder + "/CUSTOMER", fields, rows);
}

} // namespace

std::string WriteSampleTables(const std::string& folder) {
    // The three functions share one signature, which lets them stand in one list. Tables written
    // before a failure are left in the folder.
    for (auto write : {WriteSystem, WriteImages, WriteCustomer})
        if (std::string why = write(folder); !why.empty())
            return why;
    return "";
}
