#include "sdl/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "sdl/font_set.h"

namespace sdl {

namespace {

int alpha_of(const rt::DrawPicture& d) {
    return int(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255));
}

bool same_but_alpha(rt::DrawPicture a, const rt::DrawPicture& b) {
    a.alpha = b.alpha;
    return a == b;
}

SDL_FRect rect_of(const rt::Area& b) {
    return {float(b.x0), float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0)};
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

template <class Each>
void Canvas::each_line(const rt::DrawText& d, double sx, double sy, Each each) {
    const auto line_of = [&](std::string_view text) -> const LineCache::Line& {
        return lines_.line(d.style.font, d.style.color, text);
    };
    rt::each_line_box(d, fonts_.line_height(d.style.font), sx, sy, line_of,
                      [&](const LineCache::Line& l, const rt::Area& b) {
                          if (l.texture) each(l, b);
                      });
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
            auto* last =
                items.empty() ? nullptr : std::get_if<rt::DrawPicture>(&items.back().command);
            if (last && found.solid && found.solid->a == 255 && same_but_alpha(*last, *p)) {
                // Layers of one colour over one place are one layer of their
                // alphas together: filled once, not twice.
                last->alpha = 1 - (1 - last->alpha) * (1 - p->alpha);
                continue;
            }
            const rt::Area b = rt::reach(*p, sx, sy);
            rt::Area cover;
            if (p->tint == rt::colors::white && p->angle == 0 && found.opaque && alpha == 255)
                cover = {std::ceil(b.x0), std::ceil(b.y0), std::floor(b.x1), std::floor(b.y1)};
            items.push_back({*p, sx, sy, {b, cover}});
        } else {
            const auto& t = std::get<rt::DrawText>(cmd);
            std::optional<rt::Area> box;
            each_line(t, sx, sy, [&](const LineCache::Line&, const rt::Area& b) {
                box = box ? rt::join(*box, b) : b;
            });
            if (box && !box->empty()) items.push_back({t, sx, sy, {*box, {}}});
        }
    }
    return items;
}

void Canvas::draw(const Item& item) {
    if (const auto* t = std::get_if<rt::DrawText>(&item.command)) {
        each_line(*t, item.sx, item.sy, [this](const LineCache::Line& l, const rt::Area& b) {
            SDL_Rect src{0, 0, 0, 0};
            SDL_QueryTexture(l.texture.get(), nullptr, nullptr, &src.w, &src.h);
            copy(l.texture.get(), src, rect_of(b));
        });
        return;
    }
    const auto& d = std::get<rt::DrawPicture>(item.command);
    const PictureCache::Found found = pictures_.find(d);
    const int alpha = alpha_of(d);
    if (!found.texture || alpha == 0) return;
    const rt::Area at = rt::placed(d, item.sx, item.sy);
    if (found.solid && d.angle == 0) {
        // A picture of one colour (a flash, a veil) is a filled rectangle:
        // no renderer need stretch it.
        const SDL_Color c = *found.solid;
        const SDL_FRect r = rect_of(rt::meet(at, {0, 0, canvas_.width, canvas_.height}));
        SDL_SetRenderDrawBlendMode(
            renderer_, c.a * alpha == 255 * 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Uint8(c.r * d.tint.r / 255), Uint8(c.g * d.tint.g / 255),
                               Uint8(c.b * d.tint.b / 255), Uint8((c.a * alpha + 127) / 255));
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Texture* tex = found.texture;
    // An opaque picture drawn opaque is copied, not blended.
    SDL_SetTextureBlendMode(
        tex, found.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, d.tint.r, d.tint.g, d.tint.b);
    SDL_SetTextureAlphaMod(tex, Uint8(alpha));
    SDL_Rect src = found.part;
    if (d.angle == 0 && d.xscale > 0 && d.yscale > 0) {
        const auto cut = rt::cut_to(at, src.w, src.h, {0, 0, canvas_.width, canvas_.height});
        if (!cut) return;
        copy(tex, {src.x + cut->x, src.y + cut->y, cut->w, cut->h}, rect_of(cut->to));
        return;
    }
    const SDL_FRect dst = rect_of(at);
    filter(tex, false);
    // About its origin, where it is put; the game turns counter-clockwise,
    // SDL clockwise.
    const SDL_FPoint centre{float(d.x * item.sx - at.x0), float(d.y * item.sy - at.y0)};
    const int flip =
        (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -d.angle, &centre, SDL_RendererFlip(flip));
}

// Drawn pixel for pixel, a picture needs no filtering, which a renderer
// without a GPU pays for at every pixel.
void Canvas::copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
    filter(tex, std::fabs(dst.w * out_scale_ - float(src.w)) > 0.01f ||
                    std::fabs(dst.h * out_scale_ - float(src.h)) > 0.01f);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
}

void Canvas::filter(SDL_Texture* tex, bool linear) {
    const SDL_ScaleMode mode = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now = mode;
    SDL_GetTextureScaleMode(tex, &now);
    if (now == mode) return;
    SDL_RenderFlush(renderer_);  // what is queued keeps the filter it was given
    SDL_SetTextureScaleMode(tex, mode);
}

void Canvas::set_target() {
    const int w = int(std::lround(canvas_.width * resolution_.text_scale));
    const int h = int(std::lround(canvas_.height * resolution_.text_scale));
    int tw = 0, th = 0;
    if (target_) SDL_QueryTexture(target_.get(), nullptr, nullptr, &tw, &th);
    if (!target_ || tw != w || th != h) {
        target_.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        whole_ = true;
    }
    if (target_) {
        SDL_SetRenderTarget(renderer_, target_.get());
        SDL_RenderSetScale(renderer_, float(resolution_.text_scale), float(resolution_.text_scale));
    }
}

bool Canvas::render(const rt::DrawList& list, double overlay_width, double overlay_height) {
    // Pictures that arrived are drawn from this frame on, wherever they are.
    if (pictures_.take_arrivals()) whole_ = true;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const double ox = canvas_.width / overlay_width, oy = canvas_.height / overlay_height;
    if (out_w != last_out_w_ || out_h != last_out_h_) whole_ = true;
    if (skips_same_ && !whole_ && ox == last_ox_ && oy == last_oy_ && list.commands == last_list_) {
        at_rest();
        return false;
    }
    last_list_ = list.commands;
    last_ox_ = ox, last_oy_ = oy;
    last_out_w_ = out_w, last_out_h_ = out_h;
    aging_ = true;
    pictures_.next_frame(false);
    lines_.next_frame(false);
    const rt::Resolution r = rt::resolution_for(out_w, out_h, canvas_);
    if (r != resolution_) whole_ = true;
    resolution_ = r;
    lines_.set_scale(r.text_scale);
    pictures_.set_density(r.density);
    pictures_.mark_used(list);
    std::vector<Item> items = items_of(list, ox, oy);
    if (skips_same_ && !whole_ && items == shown_) {
        pictures_.release_unused();
        lines_.sweep();
        return false;
    }
    float lx = float(resolution_.text_scale), ly = lx;
    if (in_texture_)
        set_target();
    else
        SDL_RenderGetScale(renderer_, &lx, &ly);
    exact_ = lx == std::floor(lx) && ly == std::floor(ly);
    out_scale_ = lx == ly ? lx : 0;
    const rt::Area canvas{0, 0, canvas_.width, canvas_.height};
    std::vector<rt::Area> areas{canvas};
    auto paper = [this] {
        SDL_SetRenderDrawColor(renderer_, canvas_.paper.r, canvas_.paper.g, canvas_.paper.b, 0xff);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    };
    paper();
    if (!whole_ && retains_)
        areas = rt::damage_between(shown_, items, canvas);
    else if (!in_texture_)
        SDL_RenderClear(renderer_);  // the bars beside the canvas too
    std::vector<rt::Placed> placed;
    placed.reserve(items.size());
    for (const Item& item : items) placed.push_back(item.at);
    for (const rt::Stroke& s : rt::strokes(placed, areas, exact_)) {
        SDL_Rect clip{int(s.piece.x0), int(s.piece.y0), int(s.piece.x1 - s.piece.x0),
                      int(s.piece.y1 - s.piece.y0)};
        // SDL scales a clip rectangle in floats and rounds its size down: one
        // that ends on the canvas's edge at a scale such as 1.8 leaves the last
        // column of pixels out, never drawn (dark once shown). The canvas's own
        // texture ends there anyway, so into it the rectangle may reach a unit past.
        if (in_texture_) {
            if (s.piece.x1 >= canvas.x1) ++clip.w;
            if (s.piece.y1 >= canvas.y1) ++clip.h;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        const SDL_FRect r = rect_of(s.piece);
        if (s.item == rt::Stroke::ground) {
            paper();
            SDL_RenderFillRectF(renderer_, &r);
        } else {
            draw(items[s.item]);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    paper();
    if (in_texture_ && target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, int(canvas_.width), int(canvas_.height)};
        SDL_RenderCopy(renderer_, target_.get(), nullptr, &all);
    }
    shown_ = std::move(items);
    whole_ = false;
    pictures_.release_unused();
    lines_.sweep();
    return true;
}

// The frame last drawn, again: nothing to draw, and what it holds does not
// age while it is on show. Once all that is held is on show, nothing can age
// out, and a screen at rest costs a comparison of two draw lists.
void Canvas::at_rest() {
    if (!aging_) return;
    pictures_.next_frame(true);
    lines_.next_frame(true);
    pictures_.release_unused();
    lines_.sweep();
    aging_ = pictures_.anything_aging() || lines_.anything_aging();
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
