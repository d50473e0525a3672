// A plain implementation of the engine's storage interfaces for these tests: the user-defaults store is
// a file of length-prefixed entries, replaced durably by flush(), and files are written through a
// temporary file and a rename.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefaults.h"

namespace engine {

namespace {

// Values live in memory until flush() writes them. Texts and integers are separate maps, so one
// key can hold a value in both.
struct Store {
    std::string path;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::int64_t> integers;
};

// Built on first use, so it is ready even for code that runs during static initialization.
Store& store() {
    static Store instance;
    return instance;
}

// The slash is kept so that "/a" gives "/" and not an empty path; a bare name gives ".".
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The temporary file lies beside the target, because rename replaces a file in one step just
// within a file system. Syncing before the rename keeps the name from pointing at incomplete data
// after a crash. On failure the old file stays and the temporary one is removed.
bool writeDurably(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    bool ok = done == bytes.size() && ::fsync(file) == 0;
    // close comes first in the condition so that the descriptor is released even when `ok` is
    // already false.
    ok = ::close(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable. Its result does not count, as the new
    // file is already in place.
    int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Key "ab" with text "xyz" becomes "s2 ab3 xyz". The lengths let keys and values hold spaces, line
// breaks or zero bytes.
void writeEntry(std::ostringstream& out, char kind, const std::string& key, const std::string& value) {
    out << kind << key.size() << ' ' << key << value.size() << ' ' << value;
}

bool readEntry(std::istringstream& in, char& kind, std::string& key, std::string& value) {
    std::size_t size = 0;
    // get() takes exactly one space after the length, so a key or value that begins with a space
    // stays whole.
    if (!(in >> kind >> size) || in.get() != ' ') return false;
    key.resize(size);
    if (!in.read(key.data(), static_cast<std::streamsize>(size))) return false;
    if (!(in >> size) || in.get() != ' ') return false;
    value.resize(size);
    return static_cast<bool>(in.read(value.data(), static_cast<std::streamsize>(size)));
}

void reload() {
    Store& s = store();
    // Clearing comes before reading, so a missing file gives an empty store.
    s.texts.clear();
    s.integers.clear();
    auto content = FileUtils::readFile(s.path);
    if (!content) return;
    std::istringstream in(*content);
    char kind = 0;
    std::string key, value;
    // Stops at the first incomplete entry and keeps those read before it.
    while (in.peek() != EOF && readEntry(in, kind, key, value)) {
        if (kind == 's') s.texts[key] = value;
        if (kind == 'i') s.integers[key] = std::stoll(value);
    }
}

std::string& writable() {
    static std::string folder = "./";
    return folder;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

const std::string& FileUtils::writablePath() const { return writable(); }

void FileUtils::setWritablePath(const std::string& folder) {
    // Adds the slash that callers need to append a file name: "/tmp/a" becomes "/tmp/a/". The test
    // for empty comes first because back() needs a character.
    writable() = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

bool FileUtils::fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::optional<std::string> FileUtils::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // Checks the input and not `content`, since copying an empty file sets the fail bit there. An
    // empty file gives an empty string, an unreadable one nullopt.
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) {
    return writeDurably(path, bytes);
}

UserDefaults& UserDefaults::instance() {
    static UserDefaults defaults;
    return defaults;
}

// Rereads even when the path is unchanged, which drops values that were not flushed.
void UserDefaults::setFilePath(const std::string& path) {
    store().path = path;
    reload();
}

const std::string& UserDefaults::filePath() const { return store().path; }

std::string UserDefaults::getString(const std::string& key) const {
    auto found = store().texts.find(key);
    // A missing key and a stored empty text look the same here; hasKey tells them apart.
    return found == store().texts.end() ? std::string() : found->second;
}

void UserDefaults::setString(const std::string& key, const std::string& value) { store().texts[key] = value; }

std::int64_t UserDefaults::getInteger(const std::string& key, std::int64_t fallback) const {
    auto found = store().integers.find(key);
    return found == store().integers.end() ? fallback : found->second;
}

void UserDefaults::setInteger(const std::string& key, std::int64_t value) { store().integers[key] = value; }

bool UserDefaults::hasKey(const std::string& key) const {
    return store().texts.count(key) > 0 || store().integers.count(key) > 0;
}

// Rewrites the whole store. The maps are sorted, so equal contents give equal bytes.
bool UserDefaults::flush() {
    std::ostringstream out;
    for (const auto& [key, value] : store().texts) writeEntry(out, 's', key, value);
    for (const auto& [key, value] : store().integers) writeEntry(out, 'i', key, std::to_string(value));
    return writeDurably(store().path, out.str());
}

}  // namespace engine
