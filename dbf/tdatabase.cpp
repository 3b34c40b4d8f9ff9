/*
 * Implements a table object that stands on one record, with its decoded values in `copy` and its
 * raw bytes in `stored`. Movement works out a place, either a record number or a position in the
 * optional `order`, and MoveToPlace and MoveToRecord load it; places out of range lead to
 * MoveToEof, which sets up a blank record. FieldPut changes only `copy`. Save encodes it and
 * appends at end of file or updates the record under a lock; moving to another record first drops
 * the changes. Opening and locking are retried with pauses through the current prompter.
 */
#include "dbf/tdatabase.h"
#include "dbf/utf8_path.h"

#include "dbf/bytes.h"
#include "dbf/field_codec.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase_impl.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace dbf {

namespace {

// Four attempts with 500 ms after each, the last included, make two seconds of waiting before the
// user is asked or the operation gives up.
constexpr int kAttempts = 4;
constexpr int kWaitMs = 500;
const char* const kQuestionTitle = "Select an option";

std::string g_default_driver = "DBFCDX";
std::vector<TDataBase*> g_objects; // every live table object, for DbCloseAll

// "<file>.dbf"; on a case-sensitive file system a file whose name differs only in case is
// taken when the exact name is not there.
std::string TablePath(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path wanted = PathFromUtf8(file + ".dbf");
    std::error_code ec;
    if (fs::exists(wanted, ec))
        return Utf8FromPath(wanted);
    // A bare file name has no parent path, so the current folder is listed and the result is a
    // bare name again: "orders" can find "ORDERS.DBF". If the folder cannot be read, `ec` ends the
    // loop and the name is returned as asked for. Among several matches the first one listed wins.
    fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (bytes::AsciiEqualNoCase(Utf8FromPath(it->path().filename()),
                                    Utf8FromPath(wanted.filename())))
            return Utf8FromPath(wanted.has_parent_path() ? folder / it->path().filename()
                                                         : it->path().filename());
    return Utf8FromPath(wanted);
}

// Tries `attempt` four times with a pause after each failure.
template <typename F> bool FourAttempts(F attempt) {
    for (int i = 0; i < kAttempts; ++i) {
        if (attempt())
            return true;
        CurrentPrompter().Wait(kWaitMs);
    }
    return false;
}

// Takes the file name without its folder, in upper case, and numbers it until no live object has
// it: three objects on data/customer become CUSTOMER, CUSTOMER_2 and CUSTOMER_3.
std::string OwnAlias(const std::string& file) {
    std::string base = bytes::AsciiUpper(Utf8FromPath(PathFromUtf8(file).filename()));
    std::string alias = base;
    for (int n = 2;; ++n) {
        bool taken = std::any_of(g_objects.begin(), g_objects.end(),
                                 [&](TDataBase* o) { return o->Alias() == alias; });
        if (!taken)
            return alias;
        alias = base + "_" + std::to_string(n);
    }
}

} // namespace

// Each Retry gives another four attempts, so false means that the user cancelled.
bool RetryOrCancel(const std::function<bool()>& attempt, const std::string& question) {
    for (;;) {
        if (FourAttempts(attempt))
            return true;
        if (!CurrentPrompter().RetryCancel(question, kQuestionTitle))
            return false;
    }
}

// ---- Impl: movement in the controlling order ----

long TDataBase::Impl::Count() const {
    // An empty `order` means record-number order, not an empty selection.
    return order.empty() ? static_cast<long>(table->RecordCount())
                         : static_cast<long>(order.size());
}

// `place` counts from 1 and is not checked here; callers make sure that it lies in 1 to Count().
uint32_t TDataBase::Impl::RecordAt(long place) const {
    return order.empty() ? static_cast<uint32_t>(place) : order[static_cast<size_t>(place - 1)];
}

// The inverse of RecordAt. 0 means that the record has no place: it does not exist, or the order
// leaves it out.
long TDataBase::Impl::PlaceOf(uint32_t rec) const {
    if (order.empty())
        return rec >= 1 && rec <= table->RecordCount() ? static_cast<long>(rec) : 0;
    return rec < place_of.size() ? static_cast<long>(place_of[rec]) : 0;
}

void TDataBase::Impl::SetOrder(std::vector<uint32_t> records) {
    order = std::move(records);
    place_of.clear();
    if (order.empty()) {
        place_of.shrink_to_fit();
        return;
    }
    // Indexed by record number, so the size is the highest number plus one. The order {5, 2} gives
    // six entries with place_of[5] = 1 and place_of[2] = 2; the zeros mark records outside the
    // order.
    place_of.assign(static_cast<size_t>(*std::max_element(order.begin(), order.end())) + 1, 0);
    for (size_t i = 0; i < order.size(); ++i)
        place_of[order[i]] = static_cast<uint32_t>(i + 1);
}

// `keypos` is a cached place, used only while it still leads to `recno`; otherwise it is looked up
// again. The result is 0 at end of file and for a record outside the order.
long TDataBase::Impl::CurrentPlace() {
    if (eof)
        return 0;
    if (keypos < 1 || keypos > Count() || RecordAt(keypos) != recno)
        keypos = PlaceOf(recno);
    return keypos;
}

// Prepares the record that a later Save would append. `bof` is left to the callers: Skip sets it
// after this call.
void TDataBase::Impl::MoveToEof() {
    const auto& fields = table->Fields();
    copy.clear();
    for (const FieldInfo& f : fields)
        copy.push_back(BlankValue(f));
    stored.assign(table->RecordLength(), ' ');
    recno = table->RecordCount() + 1;
    keypos = 0;
    eof = true;
}

void TDataBase::Impl::MoveToRecord(uint32_t rec, long place) {
    bof = false;
    // Unsaved FieldPut values therefore survive a move to the same record, and the record is not
    // read again from disk.
    if (!eof && rec == recno) { // the copy already holds this record: keep it
        keypos = place;
        return;
    }
    std::string bytes(table->RecordLength(), '\0');
    if (!table->ReadRecord(rec, bytes.data())) {
        // A failed read ends at end of file, so the previous record's values do not remain under
        // the new position.
        last_error = table->Path() + ": cannot read record " + std::to_string(rec) + ": " +
                     table->ReadError();
        MoveToEof();
        return;
    }
    const auto& fields = table->Fields();
    copy.clear();
    for (const FieldInfo& f : fields)
        copy.push_back(DecodeField(f, bytes.data() + f.offset, table->Header().code_page));
    // Moved only now, because the decoding loop above reads from `bytes`.
    stored = std::move(bytes);
    recno = rec;
    keypos = place;
    eof = false;
}

// Place 1 of an empty table is out of range too, so GoTop and GoBottom both end at end of file
// there.
void TDataBase::Impl::MoveToPlace(long place) {
    if (place < 1 || place > Count()) {
        bof = false;
        MoveToEof();
        return;
    }
    MoveToRecord(RecordAt(place), place);
}

// ---- TDataBase ----

TDataBase::TDataBase(std::string alias, std::string file, std::string driver, bool shared)
    : impl_(std::make_unique<Impl>()) {
    // Set first: the parameter is moved from, and OwnAlias reads the member.
    impl_->file = std::move(file);
    impl_->alias = alias.empty() ? OwnAlias(impl_->file) : std::move(alias);
    impl_->driver = driver.empty() ? g_default_driver : std::move(driver);
    impl_->shared = shared;
    g_objects.push_back(this);
}

TDataBase::~TDataBase() {
    Close();
    std::erase(g_objects, this);
}

// Returns at once when the table is already open. A missing file ends the call with an alert;
// other failures go to the user, who can retry as often as wanted.
bool TDataBase::Use() {
    Impl& d = *impl_;
    d.last_error.clear();
    if (d.table)
        return true;
    if (!bytes::AsciiEqualNoCase(d.driver, "DBFCDX")) {
        d.last_error = "unknown table driver " + d.driver;
        return false;
    }
    const std::string name = bytes::AsciiUpper(d.file);
    const OpenMode mode = d.shared ? OpenMode::kShared : OpenMode::kExclusive;
    for (;;) {
        OpenFailure failure = OpenFailure::kNone;
        bool missing = false;
        // A missing file counts as success here so that FourAttempts stops without pausing; the
        // test of `missing` below sorts it out.
        bool opened = FourAttempts([&] {
            d.table = DbfFile::Open(TablePath(d.file), mode, d.last_error, &failure);
            missing = failure == OpenFailure::kMissing;
            // For a writable object a file that opens read-only is a failed attempt. It is closed
            // again and goes through the same pauses and question as a lock.
            if (d.table && d.writable && d.table->ReadOnly()) {
                d.table.reset();
                d.last_error = TablePath(d.file) + ": the file may only be read";
            }
            return d.table != nullptr || missing;
        });
        if (missing) {
            CurrentPrompter().Alert(name + ".dbf not available", "Alert");
            return false;
        }
        if (opened)
            break;
        std::string question = "Unable to open " + name + ". Retry?";
        // A lock or an access right may change while the user waits; damage does not, so say
        // what is wrong with the file.
        if (failure == OpenFailure::kDamaged) {
            std::string why = d.last_error;
            // The question names the table already, so a leading path is cut off the error text.
            if (const std::string path = TablePath(d.file) + ": "; why.starts_with(path))
                why.erase(0, path.size());
            question += "\r\n" + name + ".dbf is damaged: " + why + ".";
        }
        if (!CurrentPrompter().RetryCancel(question, kQuestionTitle))
            return false;
    }
    d.SetOrder({});
    // With `eof` set, MoveToRecord cannot take its shortcut for an unchanged record and reads the
    // first one from the file.
    d.eof = true;
    d.bof = false;
    d.MoveToPlace(1);
    // This may leave text in `last_error` although the open succeeded, so callers must go by the
    // return value.
    d.last_error = d.table->Notice();
    return true;
}

// Takes effect at the next open; a table that is open already is not checked again.
void TDataBase::SetWritable(bool lWritable) {
    impl_->writable = lWritable;
}

bool TDataBase::IsOpen() const {
    return impl_->IsOpen();
}

// Unsaved changes are dropped. The file, alias, driver and open mode stay, so Use can open the
// table again.
void TDataBase::Close() {
    impl_->table.reset();
    impl_->SetOrder({});
    impl_->copy.clear();
    impl_->stored.clear();
    impl_->recno = 0;
    impl_->keypos = 0;
    impl_->eof = true;
    impl_->bof = false;
}

const std::string& TDataBase::File() const {
    return impl_->file;
}
const std::string& TDataBase::Alias() const {
    return impl_->alias;
}

void TDataBase::GoTop() {
    if (!IsOpen())
        return;
    impl_->table->RefreshRecordCount();
    impl_->MoveToPlace(1);
}

void TDataBase::GoBottom() {
    if (!IsOpen())
        return;
    // The refresh must come before Count(), or the last place would come from the old record
    // count. With an order set, Count() is the size of the order and does not change.
    impl_->table->RefreshRecordCount();
    impl_->MoveToPlace(impl_->Count());
}

void TDataBase::GoTo(long recno) {
    Impl& d = *impl_;
    if (!IsOpen())
        return;
    // The count is refreshed only when the number seems out of range; the second test then
    // decides. Testing for less than 1 first keeps negative numbers away from the unsigned cast.
    if (recno < 1 || static_cast<unsigned long>(recno) > d.table->RecordCount())
        d.table->RefreshRecordCount();
    if (recno < 1 || static_cast<unsigned long>(recno) > d.table->RecordCount()) {
        d.bof = false;
        d.MoveToEof();
        return;
    }
    uint32_t rec = static_cast<uint32_t>(recno);
    // A record outside the order is still loaded, with place 0; a Skip(1) from there goes to the
    // first place of the order.
    long place = d.order.empty() ? recno : d.PlaceOf(rec);
    d.MoveToRecord(rec, place);
}

// Returns the places moved, which may be fewer than asked. At place 8 of 10, Skip(5) goes to end
// of file and returns 2; at place 3, Skip(-5) stops at place 1 with `bof` set and returns -2.
long TDataBase::Skip(long n) {
    Impl& d = *impl_;
    if (!IsOpen() || n == 0)
        return 0;
    long count = d.Count();
    if (n > 0) {
        if (d.eof)
            return 0;
        long from = d.CurrentPlace();
        long to = from + n;
        if (to > count) {
            d.table->RefreshRecordCount();
            count = d.Count();
        }
        if (to > count) {
            d.bof = false;
            d.MoveToEof();
            return count - from;
        }
        d.MoveToPlace(to);
        return n;
    }
    // End of file counts as the place after the last: with 10 records, Skip(-1) from there goes to
    // 11 - 1 = 10.
    long from = d.eof ? count + 1 : d.CurrentPlace();
    long to = from + n;
    if (count == 0) {
        d.MoveToEof();
        d.bof = true;
        return 0;
    }
    if (to < 1) {
        d.MoveToPlace(1);
        // Must follow the move, which clears `bof`.
        d.bof = true;
        return 1 - from;
    }
    d.MoveToPlace(to);
    return n;
}

bool TDataBase::Eof() const {
    return impl_->eof;
}
bool TDataBase::Bof() const {
    return impl_->bof;
}

// At end of file this is the number MoveToEof set, one past the last record; 0 means that the
// table is closed.
long TDataBase::RecNo() const {
    return IsOpen() ? static_cast<long>(impl_->recno) : 0;
}

long TDataBase::KeyNo() const {
    if (!IsOpen())
        return 0;
    if (impl_->order.empty())
        return impl_->eof ? 0 : static_cast<long>(impl_->recno);
    // May update the cached `keypos` although this method is const, since constness does not reach
    // through `impl_`.
    return impl_->CurrentPlace();
}

long TDataBase::RecCount() const {
    return IsOpen() ? static_cast<long>(impl_->table->RecordCount()) : 0;
}

long TDataBase::KeyCount() const {
    return IsOpen() ? impl_->Count() : 0;
}

const std::vector<FieldInfo>& TDataBase::Fields() const {
    // Static, so that a reference to it can be returned while the table is closed.
    static const std::vector<FieldInfo> none;
    return IsOpen() ? impl_->table->Fields() : none;
}

// Positions count from 1; FieldPut takes 0 to mean an unknown field or a closed table.
int TDataBase::FieldPos(std::string_view name) const {
    return IsOpen() ? impl_->table->FieldIndex(name) + 1 : 0;
}

Value TDataBase::FieldGet(std::string_view name) const {
    return FieldGet(FieldPos(name));
}

// Reads `copy`, so values put but not yet saved are seen. Position 0, as for an unknown name,
// gives a default Value.
Value TDataBase::FieldGet(int pos) const {
    if (pos < 1 || static_cast<size_t>(pos) > impl_->copy.size())
        return Value();
    return impl_->copy[static_cast<size_t>(pos - 1)];
}

// Changes memory only, and a nil value is ignored without an error.
void TDataBase::FieldPut(std::string_view name, const Value& value) {
    Impl& d = *impl_;
    d.last_error.clear();
    if (value.IsNil())
        return;
    int pos = FieldPos(name);
    if (pos == 0) {
        d.last_error = IsOpen() ? "the table " + bytes::AsciiUpper(d.file) + " has no field " +
                                      bytes::AsciiUpper(name)
                                : "the table " + bytes::AsciiUpper(d.file) + " is not open";
        return;
    }
    const FieldInfo& field = d.table->Fields()[static_cast<size_t>(pos - 1)];
    // A trial encoding shows whether the field accepts the value; its bytes are thrown away and
    // Save encodes again.
    std::string scratch(static_cast<size_t>(field.length), ' ');
    if (std::string why = EncodeField(field, value, scratch.data(), d.table->Header().code_page);
        !why.empty()) {
        d.last_error = why;
        return;
    }
    d.copy[static_cast<size_t>(pos - 1)] = value;
}

bool TDataBase::Deleted() const {
    // The open test must come first, because Close empties `stored` and leaves no byte 0 to look
    // at.
    return IsOpen() && !impl_->eof && impl_->stored[0] == '*';
}

// Encodes all writable fields before choosing between append and update, so a value that cannot be
// encoded stops Save before a lock is taken or a byte written.
bool TDataBase::Save() {
    Impl& d = *impl_;
    d.last_error.clear();
    if (!IsOpen()) {
        d.last_error = "the table " + bytes::AsciiUpper(d.file) + " is not open";
        return false;
    }
    const DbfFile& table = *d.table;
    const auto& fields = table.Fields();
    // The copy as record bytes; fields of types the engine does not write keep their bytes.
    std::string bytes = d.stored;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields[i];
        if (!IsWritableType(f.type))
            continue;
        if (std::string why =
                EncodeField(f, d.copy[i], bytes.data() + f.offset, table.Header().code_page);
            !why.empty()) {
            d.last_error = why;
            return false;
        }
    }
    return d.eof ? d.Append(std::move(bytes)) : d.Update(bytes);
}

// ---- Impl: the two paths of Save ----

bool TDataBase::Impl::WriteFailed(const std::string& why) {
    // Unlike a lock or read-only refusal, a failed write also alerts the user.
    last_error = why;
    CurrentPrompter().Alert(why, "Alert");
    return false;
}

bool TDataBase::Impl::RefuseReadOnly() {
    last_error = table->Path() + ": the file is read only";
    return false;
}

bool TDataBase::Impl::Append(std::string bytes) {
    const auto& fields = table->Fields();
    // A new record with only blank values is not written. That counts as success, and the object
    // stays at end of file.
    bool any = false;
    for (size_t i = 0; i < fields.size(); ++i)
        any = any || (IsWritableType(fields[i].type) && !IsBlank(copy[i]));
    if (!any)
        return true;
    bytes[0] = ' ';
    if (table->ReadOnly())
        return RefuseReadOnly();
    // Gives up after four attempts without asking the user, unlike the record lock in Update.
    if (!FourAttempts([&] { return table->TryLockHeader(); })) {
        last_error = table->Path() + ": the table is locked for appending";
        return false;
    }
    uint32_t added = 0;
    std::string why = table->AppendRecord(bytes.data(), added);
    // Unlocked before the result is looked at, so a failed append does not keep the header locked.
    table->UnlockHeader();
    if (!why.empty())
        return WriteFailed(why);
    recno = added;
    // The order is not extended here, so under an order the new record has no place.
    keypos = order.empty() ? static_cast<long>(added) : 0;
    eof = false;
    bof = false;
    stored = std::move(bytes);
    return true;
}

bool TDataBase::Impl::Update(const std::string& bytes) {
    const auto& fields = table->Fields();
    // Fields whose value differs from the stored record; a text cut to its width that equals
    // the stored text, or a logical false over a blank, is no difference.
    std::vector<size_t> changed;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields[i];
        const uint8_t mark = table->Header().code_page;
        // Decoded values are compared, not raw bytes, so two encodings of the same value count as
        // equal.
        if (IsWritableType(f.type) && !(DecodeField(f, bytes.data() + f.offset, mark) ==
                                        DecodeField(f, stored.data() + f.offset, mark)))
            changed.push_back(i);
    }
    // Tested before the read-only check and the lock: saving an untouched record succeeds on a
    // read-only table too.
    if (changed.empty())
        return true;
    if (table->ReadOnly())
        return RefuseReadOnly();

    if (!RetryOrCancel([&] { return table->TryLockRecord(recno); }, "Record Lock failed. Retry?")) {
        last_error = "Record Lock failed";
        return false;
    }
    // Under the lock, write only what differs from the record as it is on disk now, so a
    // change another program made to other fields of the record stays.
    std::string disk(table->RecordLength(), '\0');
    // Holds the first error. Once it is set nothing more is written, but control still reaches
    // UnlockRecord.
    std::string why;
    if (!table->ReadRecord(recno, disk.data()))
        why = table->Path() + ": cannot read record " + std::to_string(recno) + ": " +
              table->ReadError();
    bool wrote = false;
    for (size_t i : changed) {
        if (!why.empty())
            break;
        const FieldInfo& f = fields[i];
        const size_t at = static_cast<size_t>(f.offset), len = static_cast<size_t>(f.length);
        // The disk may hold the new bytes already, for instance when another program stored the
        // same value; without a write there is no Sync either.
        if (std::memcmp(disk.data() + at, bytes.data() + at, len) == 0)
            continue;
        why = table->WriteInRecord(recno, at, bytes.data() + at, len);
        wrote = wrote || why.empty();
    }
    if (wrote && why.empty())
        why = table->Sync();
    // The lock is held until Sync is done and is released after errors as well.
    table->UnlockRecord(recno);
    if (!why.empty())
        return WriteFailed(why);
    // Reached only on success. After a failure `stored` keeps the old bytes, so another Save finds
    // the same fields changed and tries again.
    for (size_t i : changed) {
        const FieldInfo& f = fields[i];
        stored.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.length), bytes,
                       static_cast<size_t>(f.offset), static_cast<size_t>(f.length));
    }
    return true;
}

const std::string& TDataBase::LastError() const {
    return impl_->last_error;
}

// Applies to objects made later without a driver name. The name is not checked here; Use refuses
// one other than DBFCDX.
void RddSetDefault(const std::string& driver) {
    g_default_driver = driver;
}

const std::string& RddDefault() {
    return g_default_driver;
}

void DbCloseAll() {
    // The objects stay alive and listed, so they can be opened again. Close does not change the
    // list, which keeps this loop valid.
    for (TDataBase* o : g_objects)
        o->Close();
}

bool CreateTable(const std::string& file, const std::vector<FieldInfo>& fields,
                 std::string* error) {
    std::string path = file;
    std::string ext = Utf8FromPath(PathFromUtf8(file).extension());
    // "orders" becomes "orders.dbf", while "orders.DBF" stays as given. A different extension is
    // kept and extended: "a.txt" gives "a.txt.dbf".
    if (!bytes::AsciiEqualNoCase(ext, ".dbf"))
        path += ".dbf";
    std::string why = DbfFile::Create(path, fields);
    // `error` may be null; on success it receives an empty text.
    if (error)
        *error = why;
    return why.empty();
}

} // namespace dbf
