#pragma once
#include <string_view>

namespace rt {

// Assets that are not in the asset root at first and that a platform brings
// in while the game runs: a browser's page fetches the level pictures as they
// are opened. Asking never blocks; a file that arrived is in the asset root
// from then on.
class AssetFetch {
  public:
    virtual ~AssetFetch() = default;
    // Whether the build left `path` out of the package to be fetched.
    virtual bool fetchable(std::string_view path) const = 0;
    // Starts bringing it in, unless it is on its way already. A fetch that
    // failed is tried again on the next call.
    virtual void fetch(std::string_view path) = 0;
    // Whether it is on its way now (a failed fetch is not).
    virtual bool coming(std::string_view path) const = 0;
    // Grows by one with every file that arrived.
    virtual long arrivals() const = 0;
    // Nothing loaded from `path`, which arrived, is held any more: the file
    // may leave the asset root, to be fetched again when it is next wanted.
    virtual void let_go(std::string_view path) = 0;
};

}  // namespace rt
