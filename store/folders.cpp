#include "store/store.h"

#include "dbf/bytes.h"
#include "dbf/utf8_path.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace store {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (IsSeparator(c)) {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// The entry of `folder` named `name`: the exact name when it exists, else the first entry (in name
// order, so the choice is the same on every run) that differs from it only in case.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder,
                                               const std::string& name) {
    std::error_code ec;
    std::filesystem::path exact = folder / dbf::PathFromUtf8(name);
    if (name == "." || name == ".." || std::filesystem::exists(exact, ec))
        return exact;
    std::optional<std::string> best;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string entry = dbf::Utf8FromPath(it->path().filename());
        if (dbf::bytes::AsciiEqualNoCase(entry, name) && (!best || entry < *best))
            best = entry;
    }
    if (!best)
        return std::nullopt;
    return folder / dbf::PathFromUtf8(*best);
}

// `path` as it is on disk, each of its folders and its file name found without regard to case.
std::string ResolveNoCase(const std::string& path) {
    std::filesystem::path current = (!path.empty() && IsSeparator(path.front()))
                                        ? std::filesystem::path("/")
                                        : std::filesystem::path();
    std::vector<std::string> parts = SplitPath(path);
    // A drive ("C:" before the first separator) where the system has drives: the search
    // starts at that drive's root, not in its current folder.
    if (!parts.empty() && path.size() > parts.front().size() &&
        IsSeparator(path[parts.front().size()]) &&
        std::filesystem::path(parts.front()).has_root_name()) {
        current = std::filesystem::path(parts.front() + "/");
        parts.erase(parts.begin());
    }
    for (const std::string& part : parts) {
        std::optional<std::filesystem::path> next = FindEntry(current, part);
        if (!next)
            return "";
        current = *next;
    }
    std::error_code ec;
    if (current.empty() || !std::filesystem::is_regular_file(current, ec))
        return "";
    return dbf::Utf8FromPath(current);
}

} // namespace

void SetFolders(Values& v, const std::string& executablePath) {
    // The folder ends at the last separator of either kind; with none there is no folder part.
    size_t end = executablePath.find_last_of("/\\");
    std::string folder;
    char separator = '/';
    if (end != std::string::npos) {
        folder = executablePath.substr(0, end + 1);
        separator = executablePath[end];
    }
    folder = dbf::bytes::AsciiUpper(folder);
    v.c_path = folder;
    v.c_path1 = folder + "IMAGES" + separator;
}

std::string FindInImageFolder(const Values& v, const std::string& name) {
    if (name.empty())
        return "";
    bool hasFolder = name.find_first_of("/\\") != std::string::npos;
    if (hasFolder)
        return ResolveNoCase(name);
    if (!v.c_path1)
        return "";
    return ResolveNoCase(*v.c_path1 + name);
}

} // namespace store
