#pragma once
// World: what a handler sees of the running game.
//  - services: sound, storage, links, the platform kind, the game's state and data by type
//  - objects: create by kind name, remove, find by class, switch screens
//  - pointer: where it is this frame
//  - drawing: pictures and styled texts into the frame's draw list
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/description_list.h"
#include "runtime/draw_list.h"
#include "runtime/object.h"
#include "runtime/platform_kind.h"

namespace rt {

class Sound;
class Storage;
class Links;
class TextMetrics;
class PictureCatalog;
class KindRegistry;
class ScreenTable;
class Trace;
class Game;
class Messages;

struct Services {
    Sound* sound = nullptr;
    Storage* storage = nullptr;
    Links* links = nullptr;
    TextMetrics* metrics = nullptr;
    const PictureCatalog* pictures = nullptr;
    const KindRegistry* kinds = nullptr;
    const ScreenTable* screens = nullptr;
    Trace* trace = nullptr;
    // The game that runs: its dump lines and font names; none in a bare runtime.
    const Game* game = nullptr;
    Messages* messages = nullptr;  // none: standard error
    PlatformKind platform = PlatformKind::other;
    CanvasSize canvas;
    // The player asked the system for less motion: no flashes or zooms.
    bool reduced_motion = false;
};

struct Pointer {
    bool down = false;
    double x = 0, y = 0;
};

// The keys a game hears, pressed and released within one frame. The platform
// maps its own to these: Escape and a phone's back button are both `back`.
enum class Key { none, back, a, b, c, d, one, two, three, four, enter, space };

class World {
  public:
    explicit World(Services services);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Sound& sound() { return *services_.sound; }
    Sound* sound_if_any() const { return services_.sound; }
    Storage& storage() { return *services_.storage; }
    Links& links() { return *services_.links; }
    PlatformKind platform() const { return services_.platform; }
    bool reduced_motion() const { return services_.reduced_motion; }
    const CanvasSize& canvas() const { return services_.canvas; }
    Trace& trace() { return *services_.trace; }
    void say(std::string_view message) const;

    // The game's state, one object of a type the runtime does not know, that
    // lives for the whole run. A world that was handed none makes a fresh one.
    template <class T>
    void attach_state(T& state) {
        state_[std::type_index(typeid(T))] = {&state, nullptr};
    }
    template <class T>
    T& state() {
        auto [it, made] = state_.try_emplace(std::type_index(typeid(T)));
        if (made) {
            auto owned = std::make_shared<T>();
            it->second = {owned.get(), owned};
        }
        return *static_cast<T*>(it->second.state);
    }
    template <class T>
    const T* find_state() const {
        auto it = state_.find(std::type_index(typeid(T)));
        return it == state_.end() ? nullptr : static_cast<const T*>(it->second.state);
    }

    // Game data loaded at start (level content, settings), looked up by type.
    template <class T>
    void provide(const T& data) {
        data_[std::type_index(typeid(T))] = &data;
    }
    template <class T>
    const T* find_data() const {
        auto it = data_.find(std::type_index(typeid(T)));
        return it == data_.end() ? nullptr : static_cast<const T*>(it->second);
    }

    // Objects. create() runs the creation handler at once; the new object
    // takes part in the rest of the frame.
    Object& create(std::string_view kind, double x, double y);
    void remove(Object& object);
    void switch_to(std::string_view screen);
    // Asks the platform to leave the game after this frame (a phone goes back
    // as its system does).
    void quit();
    const std::string& current_screen() const { return screen_; }
    // The live objects of a class (or derived from it), in creation order.
    template <class T>
    std::vector<T*> each() {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (!o->removed_)
                if (T* t = dynamic_cast<T*>(o.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* first() {
        for (auto& o : objects_)
            if (!o->removed_)
                if (T* t = dynamic_cast<T*>(o.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // The pointer of this frame, in canvas units.
    const Pointer& pointer() const { return pointer_; }
    bool over(const Object& object) const;
    // The area in which the pointer is over the object; false when it has no picture.
    bool bounds(const Object& object, double& x1, double& y1, double& x2, double& y2) const;

    // Drawing.
    const Picture* picture(std::string_view name) const;
    void draw_self(const Object& object);
    void draw_picture(const Picture* picture, int frame, double x, double y, double xscale = 1,
                      double yscale = 1, double angle = 0, Color tint = colors::white,
                      double alpha = 1);
    void draw_text(double x, double y, std::string_view text, const TextStyle& style);
    double text_width(std::string_view text, Font font);
    double text_height(std::string_view text, Font font);
    // The name the game gave a font, for the dump.
    std::string font_name(Font font) const;
    // The overlay layer's coordinate space, laid over the whole canvas.
    void set_overlay_size(double width, double height) {
        overlay_width_ = width;
        overlay_height_ = height;
    }
    double overlay_width() const { return overlay_width_; }
    double overlay_height() const { return overlay_height_; }
    const DrawList& draw_list() const { return draws_; }

    // Describing, from an object's on_describe: one thing it shows, for those
    // who cannot see it; an object may describe several or none.
    void describe(Role role, std::string label, const Box& box,
                  Availability state = Availability::live, std::optional<bool> pressed = {},
                  bool takes_focus = false);
    // The object's own area (its bounds), or an empty box when it has none.
    Box box_of(const Object& object) const;
    const DescriptionList& descriptions() const { return descriptions_; }

  protected:
    struct HeldState {
        void* state = nullptr;
        std::shared_ptr<void> owned;
    };
    Services services_;
    std::map<std::type_index, HeldState> state_;
    std::map<std::type_index, const void*> data_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::string screen_;
    std::string pending_screen_;
    bool switch_pending_ = false;
    bool quit_requested_ = false;
    Pointer pointer_;
    long next_id_ = 100001;
    DrawList draws_;
    DescriptionList descriptions_;
    const Object* describing_ = nullptr;
    Layer layer_ = Layer::canvas;
    // Laid over the canvas unit for unit unless the game says otherwise.
    double overlay_width_ = services_.canvas.width;
    double overlay_height_ = services_.canvas.height;
};

}  // namespace rt
