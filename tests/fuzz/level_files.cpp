// The levels folder from any text: the input is a block file, then after a line "@@@" the
// answer key and after another the epilogue (each missing part is a missing file), beside
// the game's own levels.toml. The block is named after the first level number in it. Loading either succeeds or every
// error starts "file:LINE: " with a line the file has.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "content/level_set.h"
#include "runtime/asset_source.h"

namespace fs = std::filesystem;

namespace {

// The folder as the game's asset files read it, without SDL.
struct FolderFiles : rt::AssetSource {
    explicit FolderFiles(fs::path root) : root(std::move(root)) {}
    fs::path root;

    // The size is checked before anything is read, so a file over the limit is never loaded. A
    // missing file and one that is too large both give nullopt, with `error` telling them apart.
    std::optional<std::string> read(std::string_view path, std::size_t max_bytes,
                                    std::string& error) const override {
        std::error_code ec;
        const auto size = fs::file_size(root / path, ec);
        if (ec || size > max_bytes) {
            error = ec ? "missing asset" : "far too large";
            return std::nullopt;
        }
        std::ifstream in(root / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(std::string_view path) const override { return fs::is_regular_file(root / path); }
    // The full path, which is also the form in which the entry point keeps its file names for
    // comparing errors and records.
    std::string where(std::string_view path) const override { return (root / path).string(); }
    std::vector<std::string> list(std::string_view folder) const override {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

const fs::path& folder() {
    static const fs::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-levels-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        // The game's own shape of the set: 20 blocks of 5, its iOS variants.
        std::ofstream(fs::path(pattern) / content::LevelSet::layout_file)
            << "[blocks]\ncount = 20\nlevels = 5\n[ios_variants]\n1 = [\"text\", \"o3\"]\n"
               "5 = [\"a3\"]\n6 = [\"o4\", \"a4\"]\n";
        std::atexit([] { fs::remove_all(folder()); });
        return fs::path(pattern);
    }();
    return dir;
}

int block_for(std::string_view block) {
    const size_t key = block.find("number");
    if (key == std::string_view::npos) return 1;
    const size_t digit = block.find_first_of("0123456789", key);
    int n = 0;
    for (size_t i = digit; i < block.size() && i < digit + 3 && block[i] >= '0' && block[i] <= '9';
         ++i)
        n = n * 10 + (block[i] - '0');
    return n >= 1 && n <= content::LevelSet::level_count ? (n + 4) / 5 : 1;
}

// The abort is what makes the fuzzer report the input and save it.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// How deep tables and arrays nest, and whether any value is written with a dot.
void measure(const toml::node& node, int depth, int& deepest, bool& dotted_value) {
    deepest = std::max(deepest, depth);
    // Judged by type, since the parsed value no longer shows how it was spelled.
    if (node.is_floating_point() || node.is_date_time() || node.is_time()) dotted_value = true;
    if (const auto* t = node.as_table())
        for (auto&& [key, child] : *t) measure(child, depth + 1, deepest, dotted_value);
    if (const auto* a = node.as_array())
        for (const toml::node& child : *a) measure(child, depth + 1, deepest, dotted_value);
}

// The guard against deep keys may only reject a file that has a key of more parts than
// it allows: one that nests tables that deep.
void check_key_guard(std::string_view text, const std::string& path,
                     const std::vector<std::string>& errors) {
    const bool rejected = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.rfind(path + ":", 0) == 0 && e.find("too many dotted parts") != std::string::npos;
    });
    // toml++ itself takes keys of a few hundred parts.
    if (!rejected || std::count(text.begin(), text.end(), '.') > 300) return;
    toml::table doc;
    try {
        doc = toml::parse(text);
    } catch (const toml::parse_error&) {
        // A file that does not parse was rightly rejected, whatever the message said.
        return;
    }
    int deepest = 0;
    bool dotted_value = false;
    measure(doc, 0, deepest, dotted_value);
    // A value with a dot, such as 1.5, may have been counted as key parts, so files that contain
    // one are given the benefit of the doubt.
    if (deepest <= 65 && !dotted_value)
        fail("a good file rejected for too many dotted parts: " + path);
}

struct File {
    std::string path;
    long lines;
};

// Accepts an error only if it starts with one of the three paths, a line number from 1 to that
// file's count, and a message that is not empty.
void check_error(const std::string& error, const std::vector<File>& files) {
    for (const File& f : files) {
        const std::string prefix = f.path + ":";
        if (error.rfind(prefix, 0) != 0) continue;
        size_t end = prefix.size();
        while (end < error.size() && error[end] >= '0' && error[end] <= '9') ++end;
        // More than nine digits are refused here, which keeps the stol() below within the range of
        // a long.
        if (end == prefix.size() || end - prefix.size() > 9 || error.compare(end, 2, ": ") != 0 ||
            error.size() == end + 2)
            fail("error not in the form file:LINE: MESSAGE: " + error);
        const long line = std::stol(error.substr(prefix.size(), end - prefix.size()));
        if (line < 1 || line > f.lines) fail("error on a line the file does not have: " + error);
        return;
    }
    fail("error that names no file of the folder: " + error);
}

}  // namespace

// One round: split the input, write the files, load them, check the outcome and clear the folder
// again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    const std::string_view marker = "\n@@@\n";
    for (size_t start = 0;;) {
        const size_t end = input.find(marker, start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        // Even an empty input yields one part, so parts[0] exists. After the third part the
        // splitting stops, and text behind a further marker is dropped.
        if (end == std::string_view::npos || parts.size() == 3) break;
        start = end + marker.size();
    }
    const fs::path& dir = folder();
    const std::string names[] = {content::LevelSet::block_file_name(block_for(parts[0])),
                                 "answers.toml", "epilogue.toml"};
    std::vector<File> files;
    for (size_t i = 0; i < 3; ++i) {
        const fs::path path = dir / names[i];
        long lines = 1;
        if (i < parts.size()) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before load() reads it.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << parts[i];
            for (char c : parts[i]) lines += c == '\n';
        }
        files.push_back({path.string(), lines});
    }

    content::LevelSet set;
    std::vector<std::string> errors;
    const FolderFiles source(dir);
    const bool ok = set.load(source, "", errors);
    // Success with errors is as wrong as failure without one.
    if (ok != errors.empty()) fail("load() and its errors disagree");
    for (const std::string& e : errors) check_error(e, files);
    for (size_t i = 0; i < parts.size(); ++i) check_key_guard(parts[i], files[i].path, errors);
    // Each listed record must be found again by its number and must name the block file as its
    // source.
    for (const content::LevelRecord* r : set.records())
        if (!set.record(r->number) || r->file != files[0].path) fail("a record out of place");

    // Without this, an input with fewer parts would find the answers or epilogue of an earlier
    // one. Removing a file that was never written is not an error.
    for (const fs::path& entry : {dir / names[0], dir / names[1], dir / names[2]})
        fs::remove(entry);
    return 0;
}
