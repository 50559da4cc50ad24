#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/object.h"

namespace rt {

// Object kinds by name, so that game folders create each other's objects
// without including each other.
class KindRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    template <class T>
    void add(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory) {
        factories_[std::move(name)] = std::move(factory);
    }
    bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::unique_ptr<Object> make(std::string_view name) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rt
