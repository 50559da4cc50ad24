#pragma once
#include <memory>
#include <string_view>

namespace rt {

// One open INI file. Every access of the game opens, reads or writes, and
// closes within one handler; what was written is on disk once close() returns.
class IniFile {
  public:
    virtual ~IniFile() = default;
    virtual double read(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void write(std::string_view section, std::string_view key, double value) = 0;
    virtual void close() = 0;
};

class Storage {
  public:
    virtual ~Storage() = default;
    virtual std::unique_ptr<IniFile> open(std::string_view file_name) = 0;
};

}  // namespace rt
