#pragma once
#include <string_view>

#include "extras/link_settings.h"
#include "runtime/object.h"

namespace extras {

// What makes one link button: o_facebook, o_twitter, o_rate and o_share are
// this one kind, configured four times.
struct LinkButtonConfig {
    std::string_view picture = {};
    std::string_view caption = {};  // drawn under it; empty for none
    std::string_view label = {};    // what it is called when read out
    Link target = Link::google_play;
    Link ios_target = Link::google_play;  // on iOS
    bool shares = false;  // hands the address to the share sheet instead of opening it
    bool on_ios = true;   // false: removed as it is made on iOS
};

// The pressed alpha, the click and the action on a release on it.
class LinkButton : public rt::Object {
  public:
    explicit LinkButton(const LinkButtonConfig& config) : config_(config) {}

    void on_create(rt::World& world) override;
    void on_draw(rt::World& world) override;
    void on_pressed(rt::World& world) override;
    void on_released(rt::World& world) override;
    void on_released_anywhere(rt::World& world) override;
    void on_describe(rt::World& world) override;

  private:
    void act(rt::World& world);

    const LinkButtonConfig& config_;
};

}  // namespace extras
