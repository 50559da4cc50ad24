#pragma once
// World: what a handler sees of the running game.
//  - services: sound, storage, links, the platform kind, game data by type
//  - objects: create by kind name, remove, find by kind, switch screens
//  - pointer: where it is this frame
//  - drawing: current font, colour and alignment; pictures and texts into the frame's draw list
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/game_state.h"
#include "runtime/object.h"

namespace rt {

class Sound;
class Storage;
class Links;
class TextMetrics;
class PictureCatalog;
class KindRegistry;
class ScreenTable;
class Trace;

struct Services {
    Sound* sound = nullptr;
    Storage* storage = nullptr;
    Links* links = nullptr;
    TextMetrics* metrics = nullptr;
    const PictureCatalog* pictures = nullptr;
    const KindRegistry* kinds = nullptr;
    const ScreenTable* screens = nullptr;
    Trace* trace = nullptr;
};

struct Pointer {
    bool down = false;
    double x = 0, y = 0;
};

class World {
  public:
    static constexpr double canvas_width = 600;
    static constexpr double canvas_height = 1024;

    World(GameState& game, Services services);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameState& game;
    Sound& sound() { return *services_.sound; }
    Storage& storage() { return *services_.storage; }
    Links& links() { return *services_.links; }
    PlatformKind platform() const { return game.platform; }
    Trace& trace() { return *services_.trace; }
    const Services& services() const { return services_; }

    // Game data that main hands in (level content, settings), looked up by type.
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
    const std::string& current_screen() const { return screen_; }
    std::vector<Object*> objects_of(std::string_view kind);
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // The pointer of this frame, in canvas units.
    const Pointer& pointer() const { return pointer_; }
    bool over(const Object& object) const;
    // The area in which the pointer is over the object; false when it has no picture.
    bool bounds(const Object& object, double& x1, double& y1, double& x2, double& y2) const;

    // Drawing.
    const Picture* picture(std::string_view name) const;
    void set_font(Font font) { font_ = font; }
    void set_color(Color color) { color_ = color; }
    void set_halign(HAlign h) { halign_ = h; }
    void set_valign(VAlign v) { valign_ = v; }
    Font font() const { return font_; }
    void draw_self(const Object& object);
    void draw_picture(const Picture* picture, int frame, double x, double y, double xscale = 1,
                      double yscale = 1, double angle = 0, Color tint = colors::white,
                      double alpha = 1);
    void draw_text(double x, double y, std::string_view text);
    double text_width(std::string_view text);
    double text_height(std::string_view text);
    // The overlay layer's coordinate space, laid over the whole canvas.
    void set_overlay_size(double width, double height) {
        overlay_width_ = width;
        overlay_height_ = height;
    }
    double overlay_width() const { return overlay_width_; }
    double overlay_height() const { return overlay_height_; }
    const DrawList& draw_list() const { return draws_; }

  protected:
    Services services_;
    std::map<std::type_index, const void*> data_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::string screen_;
    std::string pending_screen_;
    bool switch_pending_ = false;
    Pointer pointer_;
    long next_id_ = 100001;
    DrawList draws_;
    Layer layer_ = Layer::canvas;
    Font font_ = Font::a;
    Color color_ = colors::black;
    HAlign halign_ = HAlign::left;
    VAlign valign_ = VAlign::top;
    double overlay_width_ = 300;
    double overlay_height_ = 512;
};

}  // namespace rt
