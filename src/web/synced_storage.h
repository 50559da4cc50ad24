#pragma once
#include <memory>

#include "runtime/storage.h"

namespace web {

// The files live in memory over IndexedDB: once a file that was written is
// closed (whole, as on the desktop), the page copies the folder to IndexedDB.
class SyncedStorage : public rt::Storage {
  public:
    explicit SyncedStorage(rt::Storage& inner) : inner_(inner) {}
    std::unique_ptr<rt::IniFile> open(std::string_view file_name) override;

  private:
    rt::Storage& inner_;
};

}  // namespace web
