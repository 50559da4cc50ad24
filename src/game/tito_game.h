#pragma once
#include <memory>
#include <string>

#include "flow/game_state.h"
#include "runtime/game.h"

namespace game {

// "¿Qué haría Tito?" as the runtime sees it: its assets, kinds, data, state
// and dump lines.
class TitoGame : public rt::Game {
  public:
    TitoGame();
    ~TitoGame() override;

    // The link settings from a file outside the assets (the command line's
    // --settings) in place of the assets' settings.ini.
    void use_settings(const rt::AssetSource& files, std::string file);

    const rt::GameAssets& assets() const override { return assets_; }
    void register_kinds(rt::KindRegistry& kinds) const override;
    bool load(const rt::AssetSource& assets, std::vector<std::string>& errors,
              std::vector<std::string>& warnings) override;
    void attach(rt::World& world) override;
    void dump(const rt::World& world, std::ostream& out, std::string_view prefix) const override;

    flow::GameState& state() { return state_; }

  private:
    struct Data;
    rt::GameAssets assets_;
    std::unique_ptr<Data> data_;
    flow::GameState state_;
    const rt::AssetSource* settings_files_ = nullptr;
    std::string settings_file_ = "settings.ini";
};

}  // namespace game
