// libFuzzer target for compound index files: the reader (directory, tag headers, every node of
// every tag) and the in-place rebuild of one tag. The input is the index file. Property: when
// the rebuild keeps the file (it could be read as a compound index), the file opens afterwards
// with every tag of the input still there with the same keys, the rebuilt tag holds its new
// keys, and the integrity checker passes for the rebuilt tag and for every tag that passed it
// before; when the rebuild keeps the input aside as damaged, the kept bytes are the input's.
// Files live in memory, so runs are fast and leave nothing behind.
#include "dbf/cdx_check.h"
#include "dbf/cdx_file.h"
#include "dbf/file_io.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Files as strings; every lock is granted (one process, one writer).
class MemoryFileSystem : public dbf::FileSystem {
public:
    std::map<std::string, std::shared_ptr<std::string>> files;

    dbf::OpenResult Open(const std::string& path, dbf::Access, dbf::Share,
                         dbf::Creation creation) override {
        dbf::OpenResult r;
        auto it = files.find(path);
        if (it == files.end() && creation == dbf::Creation::kOpenExisting) {
            r.failure = dbf::FileFailure::kMissing;
            r.error = "No such file or directory";
            return r;
        }
        if (it != files.end() && creation == dbf::Creation::kCreateNew) {
            r.failure = dbf::FileFailure::kExists;
            r.error = "File exists";
            return r;
        }
        auto& bytes = files[path];
        if (!bytes || creation == dbf::Creation::kCreateOrTruncate)
            bytes = std::make_shared<std::string>();
        r.file = std::make_unique<MemoryFile>(bytes, files);
        return r;
    }
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    std::string Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end())
            return "No such file or directory";
        files[to] = it->second;
        files.erase(from);
        return "";
    }
    std::string Remove(const std::string& path) override {
        return files.erase(path) ? "" : "No such file or directory";
    }

private:
    class MemoryFile : public dbf::File {
    public:
        MemoryFile(std::shared_ptr<std::string> bytes,
                   const std::map<std::string, std::shared_ptr<std::string>>& names)
            : bytes_(std::move(bytes)), names_(names) {}
        std::string ReadAt(uint64_t offset, void* buf, size_t n) override {
            if (offset > bytes_->size() || n > bytes_->size() - offset)
                return "end of file";
            std::memcpy(buf, bytes_->data() + offset, n);
            return "";
        }
        std::string WriteAt(uint64_t offset, const void* buf, size_t n) override {
            if (offset + n > (64u << 20))
                return "No space left on device";
            if (bytes_->size() < offset + n)
                bytes_->resize(offset + n, '\0');
            std::memcpy(bytes_->data() + offset, buf, n);
            return "";
        }
        std::string Sync() override { return ""; }
        std::string Size(uint64_t& size) override {
            size = bytes_->size();
            return "";
        }
        std::string Truncate(uint64_t size) override {
            bytes_->resize(size);
            return "";
        }
        bool TryLock(uint64_t, uint64_t, dbf::LockKind, std::string* why) override {
            if (why)
                why->clear();
            return true;
        }
        void Unlock(uint64_t, uint64_t) override {}
        bool SameFileAs(const std::string& path) override {
            auto it = names_.find(path);
            return it != names_.end() && it->second == bytes_;
        }

    private:
        std::shared_ptr<std::string> bytes_;
        const std::map<std::string, std::shared_ptr<std::string>>& names_;
    };
};

struct TagState {
    bool readable = false;
    bool sound = false;
    std::vector<dbf::CdxEntry> entries;
};

constexpr std::uint32_t kRecords = 1000;
const char* const kPath = "/mem/CUSTOMER.cdx";

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "cdx_fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFileSystem files;
    dbf::FileSystem* previous = dbf::SetFileSystem(&files);
    const std::string input(reinterpret_cast<const char*>(data), size);
    files.files[kPath] = std::make_shared<std::string>(input);

    // What the input holds, read before the rebuild.
    std::multimap<std::string, TagState> before;
    std::string target = "CUST1";
    {
        dbf::CdxReader reader;
        if (reader.Open(kPath)) {
            for (const dbf::CdxTagInfo& tag : reader.Tags()) {
                TagState state;
                state.readable = reader.ReadEntries(tag, &state.entries);
                state.sound = state.readable && dbf::CheckTag(reader, tag, kRecords).empty();
                before.emplace(tag.name, std::move(state));
            }
            // Rebuild a tag of the input now and then, so both switches (tag header and
            // directory) are taken.
            if (!reader.Tags().empty() && size % 3 != 0)
                target = reader.Tags()[size % reader.Tags().size()].name;
        }
    }

    // The new tag: keys drawn from the input's last bytes, sorted.
    std::vector<dbf::CdxEntry> keys;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 300); ++i) {
        std::string key(10, ' ');
        key[0] = char('A' + data[size - 1 - i] % 26);
        key[1] = char('A' + (data[i] >> 4));
        keys.push_back({key, std::uint32_t(1 + (i * 7) % kRecords)});
    }
    std::sort(keys.begin(), keys.end(), [](const dbf::CdxEntry& a, const dbf::CdxEntry& b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const dbf::CdxEntry& a, const dbf::CdxEntry& b) {
                               return a.key == b.key && a.recno == b.recno;
                           }),
               keys.end());
    dbf::CdxTagSource source;
    source.name = target;
    source.keyExpr = "UPPER(LAST)";
    source.keyLength = 10;
    source.count = keys.size();
    source.maxRecno = kRecords;
    source.fetch = [&](std::size_t first, std::size_t n, char* out, std::uint32_t* recnos) {
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(out + 10 * i, keys[first + i].key.data(), 10);
            recnos[i] = keys[first + i].recno;
        }
    };
    const dbf::CdxWriteResult result = dbf::WriteCdxTag(kPath, source, true);
    if (!result.ok)
        Broken("the rebuild failed in memory");

    if (!result.keptAs.empty()) {
        if (!files.Exists(result.keptAs) || *files.files[result.keptAs] != input)
            Broken("the damaged file was not kept as it was");
        before.clear(); // the new file holds the rebuilt tag alone
    }

    dbf::CdxReader after;
    if (!after.Open(kPath))
        Broken("the rebuilt file does not open");
    std::multimap<std::string, const dbf::CdxTagInfo*> now;
    for (const dbf::CdxTagInfo& tag : after.Tags())
        now.emplace(tag.name, &tag);
    const dbf::CdxTagInfo* rebuilt = after.FindTag(target);
    if (!rebuilt || now.count(rebuilt->name) != 1)
        Broken("the rebuilt tag is missing or named twice");
    std::vector<dbf::CdxEntry> entries;
    if (!after.ReadEntries(*rebuilt, &entries) || entries.size() != keys.size())
        Broken("the rebuilt tag does not read back");
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (entries[i].key != keys[i].key || entries[i].recno != keys[i].recno)
            Broken("the rebuilt tag holds other keys");
    if (!dbf::CheckTag(after, *rebuilt, kRecords).empty())
        Broken("the rebuilt tag fails the integrity check");

    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it->first == rebuilt->name)
            continue;
        if (now.count(it->first) != before.count(it->first))
            Broken("a tag of the input was lost");
        // Tags of one name are compared in directory order.
        auto range = now.equal_range(it->first);
        auto match = range.first;
        for (auto b = before.lower_bound(it->first); b != it; ++b)
            ++match;
        std::vector<dbf::CdxEntry> again;
        const bool readable = after.ReadEntries(*match->second, &again);
        if (it->second.readable != readable)
            Broken("a tag of the input reads differently");
        if (readable && (again.size() != it->second.entries.size() ||
                         !std::equal(again.begin(), again.end(), it->second.entries.begin(),
                                     [](const dbf::CdxEntry& a, const dbf::CdxEntry& b) {
                                         return a.key == b.key && a.recno == b.recno;
                                     })))
            Broken("a tag of the input holds other keys");
        if (it->second.sound && !dbf::CheckTag(after, *match->second, kRecords).empty())
            Broken("a sound tag of the input no longer passes the check");
    }
    dbf::SetFileSystem(previous);
    return 0;
}
