#include "sdl/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "runtime/picture.h"
#include "runtime/text_lines.h"
#include "sdl/font_set.h"

namespace sdl {

namespace {

int alpha_of(const rt::DrawPicture& d) {
    return int(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255));
}

void set_colour(SDL_Renderer* renderer, rt::Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 0xff);
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, const AssetFiles& files, FontSet& fonts,
               rt::CanvasSize canvas, Drawing drawing)
    : renderer_(renderer),
      canvas_(canvas),
      fonts_(fonts),
      pictures_(renderer, files),
      lines_(renderer, fonts),
      skips_same_(drawing != Drawing::whole) {
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Only the software renderer keeps its pixels from one present to the
    // next; a GPU draws a whole frame for less than it would take to keep one.
    retains_ = skips_same_ && software;
    in_texture_ = retains_ && drawing == Drawing::retained_in_texture;
}

// Each line of a text with the box it is drawn into.
template <class Each>
void Canvas::each_line(const rt::DrawText& d, double sx, double sy, Each each) {
    const std::vector<std::string_view> lines = rt::text_lines(d.text);
    const double lh = fonts_.line_height(d.style.font);
    const double block = lh * double(lines.size());
    double top = d.y;
    if (d.style.valign == rt::VAlign::middle) top = d.y - block / 2;
    if (d.style.valign == rt::VAlign::bottom) top = d.y - block;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineCache::Line& l = lines_.line(d.style.font, d.style.color, lines[i]);
        if (!l.texture) continue;
        double left = d.x;
        if (d.style.halign == rt::HAlign::center) left = d.x - l.w / 2.0;
        if (d.style.halign == rt::HAlign::right) left = d.x - l.w;
        const double y = top + lh * double(i);
        each(l, rt::Box{left * sx, y * sy, (left + l.w) * sx, (y + l.h) * sy});
    }
}

std::vector<Canvas::Item> Canvas::items_of(const rt::DrawList& list, double ox, double oy) {
    std::vector<Item> items;
    items.reserve(list.commands.size());
    for (const rt::DrawCommand& cmd : list.commands) {
        const bool overlay =
            std::visit([](const auto& c) { return c.layer; }, cmd) == rt::Layer::overlay;
        const double sx = overlay ? ox : 1, sy = overlay ? oy : 1;
        if (const auto* p = std::get_if<rt::DrawPicture>(&cmd)) {
            const PictureCache::Found found = pictures_.find(*p);
            const int alpha = alpha_of(*p);
            if (!found.texture || alpha == 0) continue;  // held, but nothing to see
            Item item{*p, sx, sy, rt::reach(*p, sx, sy), {}};
            if (p->tint == rt::colors::white && p->angle == 0 && found.opaque && alpha == 255)
                item.cover = {std::ceil(item.box.x0), std::ceil(item.box.y0),
                              std::floor(item.box.x1), std::floor(item.box.y1)};
            items.push_back(std::move(item));
        } else {
            const auto& t = std::get<rt::DrawText>(cmd);
            std::optional<rt::Box> box;
            each_line(t, sx, sy, [&](const LineCache::Line&, const rt::Box& b) {
                box = box ? rt::join(*box, b) : b;
            });
            if (box && !box->empty()) items.push_back({t, sx, sy, *box, {}});
        }
    }
    return items;
}

// Redraws one area whole: the ground, then every item that reaches into it,
// each only where no opaque item drawn after it will hide it.
void Canvas::compose(const std::vector<Item>& items, const std::vector<rt::Box>& covers,
                     const rt::Box& area) {
    auto clip = [this](const rt::Box& b) {
        const SDL_Rect r{int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)};
        SDL_RenderSetClipRect(renderer_, &r);
    };
    set_colour(renderer_, canvas_.paper);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const rt::Box& piece : rt::visible_pieces(area, area, covers, exact_)) {
        clip(piece);
        const SDL_FRect r{float(piece.x0), float(piece.y0), float(piece.x1 - piece.x0),
                          float(piece.y1 - piece.y0)};
        SDL_RenderFillRectF(renderer_, &r);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const std::span<const rt::Box> all(covers);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!rt::overlap(rt::widened(items[i].box), area)) continue;
        for (const rt::Box& piece :
             rt::visible_pieces(items[i].box, area, all.subspan(i + 1), exact_)) {
            clip(piece);
            if (const auto* p = std::get_if<rt::DrawPicture>(&items[i].command))
                draw_picture(*p, items[i].sx, items[i].sy);
            else
                draw_text(std::get<rt::DrawText>(items[i].command), items[i].sx, items[i].sy);
        }
    }
}

// The part of a copy that falls on the canvas, in whole pixels of its source
// and one more each side for the filter's reach: SDL's software renderer
// stretches all it is given through a buffer that size, whatever shows.
bool Canvas::on_canvas(SDL_Rect& src, SDL_FRect& dst) const {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return false;
    const double fx = double(dst.w) / src.w, fy = double(dst.h) / src.h;
    const double x0 = std::max(0.0, double(dst.x)), y0 = std::max(0.0, double(dst.y));
    const double x1 = std::min(canvas_.width, double(dst.x) + dst.w);
    const double y1 = std::min(canvas_.height, double(dst.y) + dst.h);
    if (x1 <= x0 || y1 <= y0) return false;
    const int c0 = std::max(0, int(std::floor((x0 - dst.x) / fx)) - 1);
    const int c1 = std::min(src.w, int(std::ceil((x1 - dst.x) / fx)) + 1);
    const int r0 = std::max(0, int(std::floor((y0 - dst.y) / fy)) - 1);
    const int r1 = std::min(src.h, int(std::ceil((y1 - dst.y) / fy)) + 1);
    dst = {float(dst.x + c0 * fx), float(dst.y + r0 * fy), float((c1 - c0) * fx),
           float((r1 - r0) * fy)};
    src = {src.x + c0, src.y + r0, c1 - c0, r1 - r0};
    return true;
}

void Canvas::draw_picture(const rt::DrawPicture& d, double sx, double sy) {
    const PictureCache::Found found = pictures_.find(d);
    const int alpha = alpha_of(d);
    if (!found.texture || alpha == 0) return;
    SDL_Texture* tex = found.texture;
    // An opaque picture drawn opaque is copied, not blended.
    SDL_SetTextureBlendMode(
        tex, found.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, d.tint.r, d.tint.g, d.tint.b);
    SDL_SetTextureAlphaMod(tex, Uint8(alpha));
    const rt::Box at = rt::placed(d, sx, sy);
    SDL_FRect dst{float(at.x0), float(at.y0), float(at.x1 - at.x0), float(at.y1 - at.y0)};
    SDL_Rect src = found.part;
    if (d.angle == 0 && d.xscale > 0 && d.yscale > 0) {
        if (on_canvas(src, dst)) SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    // About its origin, where it is put.
    const SDL_FPoint centre{float(d.x * sx - at.x0), float(d.y * sy - at.y0)};
    const int flip =
        (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    // The game turns counter-clockwise; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -d.angle, &centre, SDL_RendererFlip(flip));
}

void Canvas::draw_text(const rt::DrawText& d, double sx, double sy) {
    each_line(d, sx, sy, [this](const LineCache::Line& l, const rt::Box& b) {
        const SDL_FRect dst{float(b.x0), float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0)};
        SDL_RenderCopyF(renderer_, l.texture.get(), nullptr, &dst);
    });
}

void Canvas::begin_target() {
    const int w = int(std::lround(canvas_.width * pixel_scale_));
    const int h = int(std::lround(canvas_.height * pixel_scale_));
    if (!target_ || w != target_w_ || h != target_h_) {
        target_.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        target_w_ = w;
        target_h_ = h;
        whole_ = true;
    }
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_.get());
        SDL_RenderSetScale(renderer_, float(pixel_scale_), float(pixel_scale_));
    }
    exact_ = pixel_scale_ == std::floor(pixel_scale_);
}

void Canvas::end_target() {
    if (!target_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    set_colour(renderer_, canvas_.paper);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect all{0, 0, int(canvas_.width), int(canvas_.height)};
    SDL_RenderCopy(renderer_, target_.get(), nullptr, &all);
}

bool Canvas::render(const rt::DrawList& list, double overlay_width, double overlay_height) {
    // Pictures that arrived are drawn from this frame on, wherever they are.
    if (pictures_.take_arrivals()) whole_ = true;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const double ox = canvas_.width / overlay_width;
    const double oy = canvas_.height / overlay_height;
    if (out_w != last_out_w_ || out_h != last_out_h_) whole_ = true;
    if (skips_same_ && !whole_ && ox == last_ox_ && oy == last_oy_ && list.commands == last_list_) {
        at_rest();
        return false;
    }
    last_list_ = list.commands;
    last_ox_ = ox;
    last_oy_ = oy;
    last_out_w_ = out_w;
    last_out_h_ = out_h;
    aging_ = true;
    pictures_.next_frame(false);
    lines_.next_frame(false);
    // Text is rendered for the pixels the display has, in steps, so a window
    // being resized does not render every line anew each frame.
    const double scale = std::min(out_w / canvas_.width, out_h / canvas_.height);
    const double stepped = scale > 1 ? std::round(scale * 10) / 10 : 1.0;
    if (stepped != pixel_scale_) {
        pixel_scale_ = stepped;
        lines_.set_scale(stepped);
        whole_ = true;
    }
    if (const int density = scale >= dense_from ? 2 : 1; density != pictures_.density()) {
        pictures_.set_density(density);
        whole_ = true;
    }
    pictures_.mark_used(list);
    std::vector<Item> items = items_of(list, ox, oy);
    if (skips_same_ && !whole_ && items == shown_) {
        release();
        return false;
    }
    if (in_texture_) {
        begin_target();
    } else {
        float lx = 1, ly = 1;
        SDL_RenderGetScale(renderer_, &lx, &ly);
        exact_ = lx == std::floor(lx) && ly == std::floor(ly);
    }
    const rt::Box canvas{0, 0, canvas_.width, canvas_.height};
    std::vector<rt::Box> areas{canvas};
    if (!whole_ && retains_) {
        const auto [head, tail] = rt::common_ends(shown_, items);
        std::vector<rt::Box> changed;
        for (size_t i = head; i + tail < shown_.size(); ++i) changed.push_back(shown_[i].box);
        for (size_t i = head; i + tail < items.size(); ++i) changed.push_back(items[i].box);
        areas = rt::damage(std::move(changed), canvas);
    } else if (!in_texture_) {
        // The bars beside the canvas, when the window's shape is not its own.
        set_colour(renderer_, canvas_.paper);
        SDL_RenderClear(renderer_);
    }
    std::vector<rt::Box> covers;
    covers.reserve(items.size());
    for (const Item& item : items) covers.push_back(item.cover);
    for (const rt::Box& area : areas) compose(items, covers, area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (in_texture_) end_target();
    shown_ = std::move(items);
    whole_ = false;
    release();
    return true;
}

// The frame last drawn, again: nothing to draw, and what it holds does not
// age while it is on show. Once all that is held is on show, nothing can age
// out, and a screen at rest costs a comparison of two draw lists.
void Canvas::at_rest() {
    if (!aging_) return;
    pictures_.next_frame(true);
    lines_.next_frame(true);
    release();
    aging_ = pictures_.anything_aging() || lines_.anything_aging();
}

void Canvas::release() {
    pictures_.release_unused();
    lines_.sweep();
}

bool Canvas::save_png(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    const bool ok = s &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                         s->pitch) == 0 &&
                    IMG_SavePNG(s.get(), path.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    return ok;
}

}  // namespace sdl
