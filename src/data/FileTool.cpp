/*
 * Reads and replaces text files that lie directly in the writable data directory. A name must pass
 * IsBareName before a file is touched, so no call reaches a parent or a subdirectory. Write and
 * Read do the work and report failure in their results; createORwriteFile and ReadFile wrap them
 * and throw instead. The directory is worked out again on each call, with the preferences as the
 * fallback.
 */
#include "data/FileTool.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

constexpr const char* kDataPathKey = "DataPath";

// A backslash counts as a separator too, and a NUL would end the name early in a C file call.
// "save.txt" passes; "", ".." and "a/b" do not.
bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path PathOf(std::string_view fileName) {
    if (!IsBareName(fileName)) {
        throw std::runtime_error("not a file name of the data directory: \"" + std::string(fileName) + "\"");
    }
    return std::filesystem::path(FileTool::RootPath() + std::string(fileName));
}

}  // namespace

std::string FileTool::RootPath() {
    std::string root = engine::Application::persistentDataPath;
    if (root.empty()) {
        engine::Log::Error("Application.persistentDataPath Is Null.");
        root = engine::PlayerPrefs::GetString(kDataPathKey);
    } else if (engine::PlayerPrefs::GetString(kDataPathKey).empty()) {
        // Only an empty entry is filled, so a directory once kept stays even if the platform later
        // reports another.
        engine::PlayerPrefs::SetString(kDataPathKey, root);
    }
    // With neither source the current directory serves; this also keeps root non-empty for back()
    // below.
    if (root.empty()) root = "./";
    if (root.back() != '/') root += '/';
    return root;
}

void FileTool::createORwriteFile(std::string_view fileName, std::string_view info) {
    std::string why;
    if (!Write(fileName, info, why))
        throw std::runtime_error("cannot write " + RootPath() + std::string(fileName) + ": " + why);
}

bool FileTool::Write(std::string_view fileName, std::string_view info, std::string& why) {
    // Tested before PathOf, which would throw for the same name, while this method reports through
    // why.
    if (!IsBareName(fileName)) {
        why = "not a file name of the data directory: \"" + std::string(fileName) + "\"";
        return false;
    }
    std::string text(info);
    text += '\n';
    return engine::WriteFileAtomically(PathOf(fileName), text, 0644, &why);
}

engine::FileRead FileTool::Read(std::string_view fileName, bool onlyreadline, size_t maxBytes) {
    if (!IsBareName(fileName)) {
        engine::FileRead refused;
        refused.status = engine::FileStatus::Failed;
        refused.error = "not a file name of the data directory: \"" + std::string(fileName) + "\"";
        return refused;
    }
    engine::FileRead read = engine::ReadFileChecked(PathOf(fileName), maxBytes);
    if (!read.ok()) return read;
    std::string& text = read.text;
    // A UTF-8 byte order mark is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (onlyreadline) {
        // Either character ends the line, so "abc\r\ndef" gives "abc". A text without a line break
        // is kept whole.
        size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos) text.resize(end);
    }
    return read;
}

std::string FileTool::ReadFile(std::string_view fileName, bool onlyreadline) {
    engine::FileRead read = Read(fileName, onlyreadline);
    if (!read.ok())
        throw std::runtime_error("cannot read " + RootPath() + std::string(fileName) + ": " + read.error);
    return std::move(read.text);
}

bool FileTool::IsFileExists(std::string_view fileName) {
    if (!IsBareName(fileName)) return false;
    std::error_code ec;
    // The error_code overload does not throw on a file system error; such a path counts as no
    // file.
    return std::filesystem::is_regular_file(RootPath() + std::string(fileName), ec);
}
