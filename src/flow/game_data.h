#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rt {
class World;
}

namespace flow {

// The game's own data, loaded once at start and handed to the world:
// the level content and the link settings.
class GameData {
  public:
    GameData();
    ~GameData();
    // Fills errors with "file:line: message" for every problem found.
    bool load(const std::string& assets_dir, const std::string& settings_file,
              std::vector<std::string>& errors);
    void provide_to(rt::World& world) const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace flow
