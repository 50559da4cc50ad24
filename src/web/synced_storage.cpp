#include "web/synced_storage.h"

#include <emscripten.h>

#include <string>

#include "runtime/ini_storage.h"

namespace {

// The page stores each save's writes as they are, one IndexedDB record a
// save, and applies them to the stored text (web_apply_writes) when it reads.
EM_JS(void, js_saved, (const char* file, const char* writes),
      { tito.saved(UTF8ToString(file), UTF8ToString(writes)); });

class SyncedFile : public rt::IniFile {
  public:
    SyncedFile(std::unique_ptr<rt::IniFile> inner, std::string_view name)
        : inner_(std::move(inner)), name_(name) {}
    ~SyncedFile() override { close(); }
    double read(std::string_view section, std::string_view key, double fallback) override {
        return inner_->read(section, key, fallback);
    }
    void write(std::string_view section, std::string_view key, double value) override {
        writes_ += section;
        writes_ += '\t';
        writes_ += key;
        writes_ += '\t';
        writes_ += rt::format_ini_number(value);
        writes_ += '\n';
        inner_->write(section, key, value);
    }
    void close() override {
        if (closed_) return;
        closed_ = true;
        // Stored before the trace says the game wrote.
        if (!writes_.empty()) js_saved(name_.c_str(), writes_.c_str());
        inner_->close();
    }

  private:
    std::unique_ptr<rt::IniFile> inner_;
    std::string name_;
    std::string writes_;  // "section\tkey\tvalue\n" each
    bool closed_ = false;
};

}  // namespace

// The stored text with the writes of one or more saves applied in order, as
// the game's own store would save them; empty when the text cannot be read
// (larger than the store reads), which the page then leaves as it is.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_apply_writes(const char* text, const char* writes) {
    static std::string saved;
    saved.clear();
    auto file = rt::open_ini_text(text, &saved);
    bool wrote = false;
    std::string_view rest = writes;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t a = line.find('\t');
        const size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        if (b == std::string_view::npos) continue;
        if (const auto value = rt::parse_ini_number(line.substr(b + 1))) {
            file->write(line.substr(0, a), line.substr(a + 1, b - a - 1), *value);
            wrote = true;
        }
    }
    file->close();
    if (!wrote) saved = text;
    return saved.c_str();
}

namespace web {

std::unique_ptr<rt::IniFile> SyncedStorage::open(std::string_view file_name) {
    return std::make_unique<SyncedFile>(inner_.open(file_name), file_name);
}

}  // namespace web
