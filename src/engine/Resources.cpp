/*
 * Finds resource files under an ordered list of root folders and reads them whole into memory.
 * LoadBytes() goes through LoadText(), which passes the path from Locate() to ReadFile(). Failure
 * comes back as an empty optional, whereas an empty file gives an empty string. The root list
 * starts empty, so it has to be filled before anything can be located.
 */
#include "engine/Resources.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <system_error>

#include "engine/FileUtil.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}

// Tried in this order, with the path as given first.
constexpr const char* kExtensions[] = {"", ".csv", ".txt", ".json", ".bytes", ".wav", ".ogg"};

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}
void Resources::AddRoot(std::filesystem::path root) {
    RootList().push_back(std::move(root));
}
const std::vector<std::filesystem::path>& Resources::Roots() {
    return RootList();
}

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& programPath) {
    std::error_code ec;
    // Resolves symbolic links, so that a linked program finds the folder beside its real file.
    std::filesystem::path exe = std::filesystem::weakly_canonical(programPath, ec);
    if (ec) exe = programPath;
    std::filesystem::path dir = exe.parent_path();
    // Looks in the program's folder and two above it: for /opt/game/bin/run these are
    // /opt/game/bin, /opt/game and /opt.
    for (int up = 0; up < 3 && !dir.empty(); ++up) {
        std::filesystem::path candidate = dir / "assets";
        // An "assets" folder counts only if it has a "Data" folder inside.
        if (std::filesystem::is_directory(candidate / "Data", ec)) return candidate;
        dir = dir.parent_path();
    }
#ifdef KR_SOURCE_ASSETS
    return std::filesystem::path(KR_SOURCE_ASSETS);
#else
    return "assets";
#endif
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
    // Two dots in a row are refused anywhere in the path, even within a file name such as "a..b".
    if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
    std::error_code ec;
    for (const auto& root : RootList()) {
        // All extensions are tried in one root before the next root: a .json in the first root
        // beats a .csv in the second.
        for (const char* ext : kExtensions) {
            std::filesystem::path p = root / (std::string(path) + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file, size_t maxBytes) {
    // A file on the file system is checked before it is read: a directory, a device or a huge
    // file of a resource's name is refused with a line in the log, never read.
    switch (StatFile(file)) {
        case FileStatus::Ok: {
            FileRead read = ReadFileChecked(file, maxBytes);
            if (read.ok()) return std::move(read.text);
            Log::Errorf("the resource {} cannot be read: {}", file.string(), read.error);
            return std::nullopt;
        }
        case FileStatus::Missing:
            break;  // on a phone shipped files live inside the package, where only RWops finds them
        default:
            Log::Errorf("the resource {} is not a readable file", file.string());
            return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out;
    Sint64 size = SDL_RWsize(rw);
    // The size is only a hint for the reservation: it may be negative when unknown, and it is
    // capped so that a wrong one cannot reserve more than the limit.
    if (size > 0) out.reserve(static_cast<size_t>(std::min<Sint64>(size, static_cast<Sint64>(maxBytes))));
    char buf[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
        out.append(buf, n);
        // The limit is enforced on the bytes actually read, so the text overshoots it by one
        // buffer at most before the read is given up.
        if (out.size() > maxBytes) {
            SDL_RWclose(rw);
            Log::Errorf("the resource {} is larger than {} bytes", file.string(), maxBytes);
            return std::nullopt;
        }
    }
    SDL_RWclose(rw);
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace engine
