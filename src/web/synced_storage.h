#pragma once
#include <memory>

#include "runtime/storage.h"

namespace web {

// The files live in memory, as the game's own store writes them; each save's
// writes also go to the page (src/web/shell/storage.js), which stores them in
// IndexedDB in the same turn, and brings in what other tabs stored.
class SyncedStorage : public rt::Storage {
  public:
    explicit SyncedStorage(rt::Storage& inner) : inner_(inner) {}
    std::unique_ptr<rt::IniFile> open(std::string_view file_name) override;

  private:
    rt::Storage& inner_;
};

}  // namespace web
