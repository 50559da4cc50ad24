// juego.ini as any text: every key the game reads reads as a finite number, a write reads
// back at once, and the file saved after it reads back the write and all it held before,
// and settles within three saves.
// The same text goes through the store's real files in a temporary folder.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/progress_store.h"
#include "runtime/ini_storage.h"

namespace fs = std::filesystem;

namespace {

struct Key {
    std::string section, key;
    double fallback;
};

const std::vector<Key>& game_keys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> k{{"what", "level", 1}};
        for (int i = 1; i <= 100; ++i)
            k.push_back({std::to_string(i), "cleared", i == 1 ? 1.0 : 0});
        return k;
    }();
    return keys;
}

[[noreturn]] void fail(const char* what, const Key& k, double got, double want) {
    std::fprintf(stderr, "%s: [%s] %s read %.17g, expected %.17g\n", what, k.section.c_str(),
                 k.key.c_str(), got, want);
    std::abort();
}

std::vector<double> read_all(rt::IniFile& file) {
    std::vector<double> values;
    for (const Key& k : game_keys()) {
        const double v = file.read(k.section, k.key, k.fallback);
        if (!std::isfinite(v)) fail("not a finite number", k, v, k.fallback);
        values.push_back(v);
    }
    return values;
}

void expect_same(const char* what, const std::vector<double>& got,
                 const std::vector<double>& want) {
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i]) fail(what, game_keys()[i], got[i], want[i]);
}

const fs::path& folder() {
    static const fs::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-ini-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(folder()); });
        return fs::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Whole and fractional levels, as a file kept from an older version may hold.
    const double level = double(1 + size % 100) + (size % 3 == 0 ? 0.25 : 0);

    const std::string unsaved = "\x01unsaved";
    std::string saved = unsaved;
    auto file = rt::open_ini_text(text, &saved);
    const std::vector<double> before = read_all(*file);
    const Key& level_key = game_keys()[0];
    file->write(level_key.section, level_key.key, level);
    const double now = file->read(level_key.section, level_key.key, level_key.fallback);
    if (now != level) fail("a write did not read back", level_key, now, level);
    file->close();

    auto special = rt::open_ini_text(text, nullptr);
    const double esp = special->read("what", "esp_level", 0);
    if (!std::isfinite(esp)) fail("not a finite number", {"what", "esp_level", 0}, esp, 0);

    if (size > rt::IniStorage::max_file_size) {
        if (saved != unsaved) std::abort();  // a file too large to read was rewritten
        return 0;
    }
    std::vector<double> want = before;
    want[0] = level;
    if (saved != unsaved) {
        auto again = rt::open_ini_text(saved, nullptr);
        expect_same("the saved file lost a value", read_all(*again), want);
        // Saved again and again with the same write, the file settles within three
        // saves (SimpleIni moves a comment or drops an empty section at first): no
        // line multiplies from save to save.
        std::vector<std::string> saves{saved};
        for (int n = 0; n < 3; ++n) {
            std::string next;
            auto resave = rt::open_ini_text(saves.back(), &next);
            resave->write(level_key.section, level_key.key, level);
            resave->close();
            saves.push_back(next);
        }
        if (saves[3] != saves[2]) {
            std::fprintf(stderr,
                         "the file keeps changing from save to save:\n%s\n--- into ---\n%s\n",
                         saves[2].c_str(), saves[3].c_str());
            std::abort();
        }
    }

    // The real files: read, write one value, read again.
    const fs::path path = folder() / flow::progress_file;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    rt::IniStorage storage(folder().string(), nullptr);
    auto on_disk = storage.open(flow::progress_file);
    expect_same("the file read otherwise than the text", read_all(*on_disk), before);
    on_disk->write(level_key.section, level_key.key, level);
    on_disk->close();
    if (saved != unsaved)
        expect_same("the saved file lost a value", read_all(*storage.open(flow::progress_file)),
                    want);
    return 0;
}
