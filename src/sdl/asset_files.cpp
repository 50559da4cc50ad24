/*
 * Turns an asset path into a full one under the root, opens it through SDL, and from there tests
 * it, reads it whole or lists a folder. A file must pass one readability check before it counts as
 * here or is read. Handles opened for a test or a read are closed again on each way out, while one
 * from open is the caller's to close.
 */
#include "sdl/asset_files.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <filesystem>

#include "runtime/asset_fetch.h"

namespace sdl {

// With root "data", "a/b.png" gives "data/a/b.png", and an empty path gives "data" with no slash
// after it.
std::string AssetFiles::where(std::string_view path) const {
    if (root_.empty()) return std::string(path);
    if (path.empty()) return root_;
    return root_ + "/" + std::string(path);
}

SDL_RWops* AssetFiles::open(std::string_view path) const {
    return SDL_RWFromFile(where(path).c_str(), "rb");
}

namespace {

// A folder opens as a file on some systems, with a size of its own, but
// nothing can be read from it.
bool readable(SDL_RWops* file) {
    const Sint64 size = SDL_RWsize(file);
    if (size < 0) return false;
    // An empty file has no byte to try, so it passes untested.
    if (size == 0) return true;
    char byte = 0;
    const bool ok = SDL_RWread(file, &byte, 1, 1) == 1;
    // Back to the start, or read would miss the first byte.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return ok;
}

}  // namespace

bool AssetFiles::exists(std::string_view path) const {
    // True also for a file still to be fetched, so open may yet give nullptr after it.
    return here(path) || (fetch_ && fetch_->fetchable(path));
}

bool AssetFiles::here(std::string_view path) const {
    SDL_RWops* file = open(path);
    if (!file) return false;
    const bool ok = readable(file);
    SDL_RWclose(file);
    return ok;
}

std::optional<std::string> AssetFiles::read(std::string_view path, std::size_t max_bytes,
                                            std::string& error) const {
    SDL_RWops* file = open(path);
    if (!file) {
        error = "missing asset";
        return std::nullopt;
    }
    if (!readable(file)) {
        SDL_RWclose(file);
        error = "not a file";
        return std::nullopt;
    }
    const Sint64 size = SDL_RWsize(file);
    // The readability check has ruled out a negative size, which would turn huge in this cast.
    if (std::uint64_t(size) > max_bytes) {
        SDL_RWclose(file);
        error = "is " + std::to_string(size) +
                " bytes, far too large for a data file of the game: is it the right file?";
        return std::nullopt;
    }
    std::string text(std::size_t(size), '\0');
    const std::size_t got = size > 0 ? SDL_RWread(file, text.data(), 1, text.size()) : 0;
    SDL_RWclose(file);
    if (got != text.size()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

std::vector<std::string> AssetFiles::list(std::string_view folder) const {
    // SDL cannot list a folder; a package holds only what its build put there.
    std::vector<std::string> names;
    if (root_.empty()) return names;
    std::error_code ec;
    // An error ends the loop without throwing, keeping the names found so far.
    for (std::filesystem::directory_iterator it(where(folder), ec), end; !ec && it != end;
         it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory iteration promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sdl
