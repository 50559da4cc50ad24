/*
 * Wraps each file that another storage opens, so that the page is told through tito.saved once a
 * written file is closed. Reads pass straight through.
 */
#include "web/synced_storage.h"

#include <emscripten.h>

namespace {

EM_JS(void, js_saved, (), { tito.saved(); });

class SyncedFile : public rt::IniFile {
  public:
    explicit SyncedFile(std::unique_ptr<rt::IniFile> inner) : inner_(std::move(inner)) {}
    // A file dropped without close is closed here; closed_ makes a second close do nothing.
    ~SyncedFile() override { close(); }
    double read(std::string_view section, std::string_view key, double fallback) override {
        return inner_->read(section, key, fallback);
    }
    void write(std::string_view section, std::string_view key, double value) override {
        wrote_ = true;
        inner_->write(section, key, value);
    }
    void close() override {
        if (closed_) return;
        closed_ = true;
        // Closed before js_saved, so the page is told only after the inner file is done.
        inner_->close();
        if (wrote_) js_saved();
    }

  private:
    std::unique_ptr<rt::IniFile> inner_;
    bool wrote_ = false;
    bool closed_ = false;
};

}  // namespace

namespace web {

std::unique_ptr<rt::IniFile> SyncedStorage::open(std::string_view file_name) {
    return std::make_unique<SyncedFile>(inner_.open(file_name));
}

}  // namespace web
