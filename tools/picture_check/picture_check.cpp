/*
 * Reads an SVG level picture with libxml2 and judges by geometry alone whether its people and
 * things are put together plausibly. Each <svg> directly under the root is one frame: a walk over
 * it multiplies up the transforms, resolves every <use> to a part described by data-* attributes,
 * and collects the placed parts and the surfaces in frame units. Judging starts only when that
 * walk is over, because a floor or a hand may be drawn after the thing that needs it. Parsed files
 * and parts are kept for the whole level, while placements and surfaces start afresh with each
 * frame. Problems pile up as findings, which an allow list can then filter by file name and rule.
 */
#include "picture_check.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>

namespace picture_check {
namespace {

// How far apart two joints may be, in frame units, and still count as one.
constexpr double kJointTolerance = 4.0;
// A grip anywhere on the palm counts as held: hands are about 10 units across.
constexpr double kHeldTolerance = 8.0;
// How far a person's box may poke past the frame's edge: boxes include the outline.
constexpr double kEdgeTolerance = 4.0;
// A prop on a table or seat may stand a little behind its front edge (the top has
// depth) and its outline may overlap the edge a little.
constexpr double kTopBehind = 16.0, kTopInFront = 8.0;
// How far above the floor line a prop's bottom may be and still stand on it.
constexpr double kFloorTolerance = 8.0;

struct Point {
    double x = 0, y = 0;
};

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Rounds to whole units for messages only, so (12.6, 40.2) shows as "13,40"; the tests compare the
// unrounded values. A distance worked out from a printed message can therefore differ slightly
// from the one that was judged.
std::string show(Point p) {
    std::ostringstream out;
    out << std::lround(p.x) << "," << std::lround(p.y);
    return out.str();
}

// A default Box is the single point 0,0. Growing one with add() would drag the origin in, so a
// union has to start from a real box. A box of zero width doubles as "no box" in inside() and
// check_edge().
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(const Box& other) {
        x0 = std::min(x0, other.x0);
        y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1);
        y1 = std::max(y1, other.y1);
    }
};

// An affine map x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point operator()(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The right-hand map is applied first: (m * n)(p) equals m(n(p)). With m = translate(10, 0)
    // and n a scale by 2, x = 3 goes to 16; the other way round it would go to 26.
    Affine operator*(const Affine& n) const {
        return {a * n.a + c * n.b, b * n.a + d * n.b,     a * n.c + c * n.d,
                b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
    }
    // All four corners are mapped because a turn or a mirroring changes which of them is leftmost
    // or topmost. A box 10 wide and 20 high turned by 90 degrees comes out 20 wide and 10 high. At
    // slanted angles the result is the upright box around the turned one, so it is larger than the
    // shape itself.
    Box bounds(const Box& box) const {
        Point corners[] = {(*this)({box.x0, box.y0}), (*this)({box.x1, box.y0}),
                           (*this)({box.x0, box.y1}), (*this)({box.x1, box.y1})};
        Box out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const Point& p : corners) out.add({p.x, p.y, p.x, p.y});
        return out;
    }
};

Affine translate(double x, double y) {
    return {1, 0, 0, 1, x, y};
}

// Numbers separated by spaces and/or commas; nullopt on anything else.
std::optional<std::vector<double>> numbers(const std::string& text) {
    // Empty or blank text gives an empty list, not nullopt, so callers that need values must check
    // the size themselves.
    std::vector<double> out;
    const char* p = text.c_str();
    while (true) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        if (!*p) return out;
        char* end = nullptr;
        // strtod stops at the first character that cannot continue a number, so "10-5" reads as 10
        // and -5 with no separator between them.
        double v = std::strtod(p, &end);
        // An unmoved end pointer means there was no number here, and going on would loop forever.
        // strtod also accepts "inf" and "nan", and overflows to infinity; none of these may reach
        // the geometry, where comparisons with them would give meaningless answers.
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        p = end;
    }
}

// Reads an SVG transform list. Blank text is the identity; an unknown function, a wrong number of
// arguments or a missing bracket makes the whole list unreadable rather than partly applied.
std::optional<Affine> parse_transform(const std::string& text) {
    Affine m;
    size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t\r\n,", pos);
        if (pos == std::string::npos) return m;
        size_t open = text.find('(', pos);
        size_t close = text.find(')', pos);
        if (open == std::string::npos || close == std::string::npos || close < open)
            return std::nullopt;
        std::string name = text.substr(pos, open - pos);
        // Drops blanks between the name and its bracket, as in "rotate (30)". For an empty name
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase stays valid and the
        // name falls through to the nullopt below.
        name.erase(name.find_last_not_of(" \t") + 1);
        auto args = numbers(text.substr(open + 1, close - open - 1));
        if (!args) return std::nullopt;
        const std::vector<double>& v = *args;
        Affine step;
        if (name == "matrix" && v.size() == 6) {
            step = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
            step = translate(v[0], v.size() == 2 ? v[1] : 0);
        } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
            step = {v[0], 0, 0, v.size() == 2 ? v[1] : v[0], 0, 0};
        } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            double r = v[0] * std::numbers::pi / 180;
            // With y pointing down, a positive angle turns clockwise on screen: rotate(90) takes
            // (1,0) to (0,1).
            Affine turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            // A turn about a centre moves the centre to the origin, turns, and moves back. For
            // rotate(90,10,10) the point (20,10) becomes (10,0), then (0,10), then (10,20).
            step = v.size() == 3 ? translate(v[1], v[2]) * turn * translate(-v[1], -v[2]) : turn;
        } else if (name == "skewX" && v.size() == 1) {
            step = {1, 0, std::tan(v[0] * std::numbers::pi / 180), 1, 0, 0};
        } else if (name == "skewY" && v.size() == 1) {
            step = {1, std::tan(v[0] * std::numbers::pi / 180), 0, 1, 0, 0};
        } else {
            return std::nullopt;
        }
        // Multiplying on the right keeps SVG's order, in which the last function written acts on
        // the point first: "translate(10,0) scale(2)" takes x = 3 to 6 and then to 16.
        m = m * step;
        pos = close + 1;
    }
}

// Tells an absent attribute (nullopt) from an empty one (""), which matters for marks that count
// by their mere presence, such as data-flies. libxml2 hands out an allocated copy, so the text is
// copied once more and the original freed here.
std::optional<std::string> attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

std::optional<std::string> href(xmlNode* node) {
    if (auto plain = attribute(node, "href")) return plain;
    xmlChar* value = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("href"),
                                  reinterpret_cast<const xmlChar*>("http://www.w3.org/1999/xlink"));
    if (!value) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

std::string name_of(xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

std::set<std::string> words(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

// A horizontal surface something can stand on: a seat, a table top, a shelf.
struct Top {
    // Runs from x0 to x1 at height y. As read from a part it is in the part's own units;
    // add_surfaces turns it into frame units with x0 <= x1.
    double x0 = 0, x1 = 0, y = 0;
};

// What the parts library says about one part.
struct Part {
    // body, head, arm, prop, seat, bubble, effect, hat, glasses, place; empty: not checked
    std::string kind;
    std::string who;  // "tito" on his heads
    // Stays at 0,0 when the part has no data-neck, so such a body or head joins at its own origin.
    Point neck;
    std::optional<Point> hat, glasses;
    // A grip means different things by kind: on a prop it is a spot that must meet a hand, on an
    // arm it is the spot that counts as the hand. The hands list is for bodies that are drawn with
    // their hands already on.
    std::vector<Point> shoulders, grips, hands;
    std::optional<Box> box;
    std::set<std::string> crop;
    std::vector<Top> tops;       // data-top and data-seat
    std::vector<double> floors;  // data-floor: the floor line, or the top of the ground
    std::vector<Box> walls;      // data-wall
    bool on_wall = false;        // data-mount="wall": hangs on a wall by nature
    bool surfaces() const { return !tops.empty() || !floors.empty() || !walls.empty(); }
};

// Owns a parsed tree and frees it with xmlFreeDoc. Every xmlNode pointer taken from the tree dies
// with it.
struct XmlDoc {
    struct Free {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, Free> doc;
};

// Returns null for a missing file or broken XML. The caller owns the result and must free it. The
// flags keep libxml2 off the network and silence its own messages, since callers report failures
// as findings.
xmlDoc* read_xml(const std::filesystem::path& path) {
    return xmlReadFile(path.c_str(), nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
}

// Checks one level. Findings and shots are added to and never cleared, so run() is meant for one
// call per object; a second would report everything twice.
class Checker {
  public:
    explicit Checker(std::filesystem::path svg) : svg_(std::move(svg)) {}

    std::vector<Finding> run() {
        XmlDoc level{std::unique_ptr<xmlDoc, XmlDoc::Free>(read_xml(svg_))};
        if (!level.doc) {
            report(
                nullptr, kSource, "",
                "cannot read this SVG (missing file or broken XML): open it in an XML editor and "
                "fix it");
            return findings_;
        }
        // Frames are numbered from 0, counting only <svg> children of the root; other elements and
        // the text between them take no number.
        xmlNode* root = xmlDocGetRootElement(level.doc.get());
        int frame = 0;
        for (xmlNode* child = root ? root->children : nullptr; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE || name_of(child) != "svg") continue;
            check_frame(child, frame++);
        }
        // Has to come after the loop, which fills shots_. By then frame_ is back at -1, so this
        // finding speaks of the level as a whole.
        check_shots(root);
        return findings_;
    }

    const std::vector<std::string>& shots() const { return shots_; }

  private:
    // What an element hands down to its children. It is copied at each element, so nothing leaks
    // to siblings. On the way down crop sides add up, an inner data-rests replaces the outer one,
    // and flies, once set, stays set.
    struct Context {
        Affine m;
        std::set<std::string> crop;
        std::optional<std::string> rests;
        bool flies = false;
    };
    // One <use> of a checked part in the current frame. The map m leads from the part's own units
    // to frame units. The part is shared between uses and belongs to parts_.
    struct Placed {
        const Part* part;
        std::string id;
        int line;
        Affine m;
        std::set<std::string> crop;
        std::optional<std::string> rests;
        bool flies;
    };

    std::filesystem::path svg_;
    std::vector<Finding> findings_;
    // Parts files by path. A file that could not be read stays here with a null tree, so it is not
    // opened again for each <use>.
    std::map<std::string, XmlDoc> docs_;
    // Parts by path and id. Placed entries keep pointers to these values, which works because
    // inserting into a std::map does not move the elements already there; a vector or a flat map
    // would break them.
    std::map<std::string, Part> parts_;
    std::vector<Placed> placed_;
    // The frame's surfaces, in frame units: from the parts placed and from any
    // element of the level that says data-floor, data-top or data-wall itself.
    std::vector<double> floors_;
    std::vector<Top> tops_;
    std::vector<Box> walls_;
    // The value -1 stands for "in no frame" and makes format() leave out the frame number.
    int frame_ = -1;
    int frame_line_ = 0;
    double width_ = 600, height_ = 460;
    // One entry per frame in order, "" where the frame names no shot, so the index matches the
    // frame number.
    std::vector<std::string> shots_;

    void report(xmlNode* node, const char* rule, const std::string& part,
                const std::string& message) {
        findings_.push_back({svg_.string(), node ? static_cast<int>(xmlGetLineNo(node)) : 0, frame_,
                             part, rule, message});
    }

    void check_frame(xmlNode* frame, int index) {
        frame_ = index;
        frame_line_ = static_cast<int>(xmlGetLineNo(frame));
        // The surfaces must go along with the placed parts; otherwise a thing could stand on the
        // floor of the frame before.
        placed_.clear();
        floors_.clear();
        tops_.clear();
        walls_.clear();
        width_ = 600;
        height_ = 460;
        // atof stops at the first character that is not part of the number, so "600px" gives 600.
        // Without the attribute the default set just above holds.
        if (auto w = attribute(frame, "width")) width_ = std::atof(w->c_str());
        if (auto h = attribute(frame, "height")) height_ = std::atof(h->c_str());
        shots_.push_back(attribute(frame, "data-shot").value_or(""));
        check_shot(frame, shots_.back());
        // The walk starts from the identity. The frame's own x and y are not applied, so a frame
        // further down the level still measures from its own 0,0, which is what the edge tests
        // compare with width_ and height_.
        walk(frame->children, Context{});
        judge();
        frame_ = -1;
    }

    static bool is_shot(const std::string& kind) {
        for (const char* k : kShotKinds)
            if (kind == k) return true;
        return false;
    }

    void check_shot(xmlNode* frame, const std::string& kind) {
        if (kind.empty()) {
            report(frame, kShot, "",
                   "the frame names no kind of shot: add data-shot=\"wide|medium|close|over|high|"
                   "low\" to its <svg>");
        } else if (!is_shot(kind)) {
            report(frame, kShot, "",
                   "data-shot=\"" + kind +
                       "\" is no kind of shot: use wide, medium, close, over, high or low");
        }
    }

    // One camera for a whole level reads as a row of stills: ask for two kinds at least.
    void check_shots(xmlNode* root) {
        if (shots_.size() < 2) return;
        std::set<std::string> kinds;
        for (const std::string& k : shots_) {
            if (!is_shot(k)) return;  // already reported per frame
            kinds.insert(k);
        }
        // Every kind in the set is known at this point, and the set cannot be empty because there
        // are at least two frames. One element therefore means that all frames share a kind.
        if (kinds.size() > 1) return;
        report(root, kShot, "",
               "all " + std::to_string(shots_.size()) + " frames are '" + *kinds.begin() +
                   "' shots: frame at least one another way (wide, medium, close, over, high, "
                   "low)");
    }

    void add_surfaces(const Part& part, const Affine& m) {
        // A floor is a level line without ends, so only its y is kept, taken where the part's x is
        // 0. A floor at y = 50 in a part moved down by 350 ends up at 400.
        for (double y : part.floors) floors_.push_back(m({0, y}).y);
        for (const Top& t : part.tops) {
            Point a = m({t.x0, t.y}), b = m({t.x1, t.y});
            // Mirroring swaps the two ends, hence min and max: a top from 0 to 100 under
            // "translate(200,0) scale(-1,1)" covers 100 to 200. A slightly tilted top is taken as
            // level at the mean height of its ends.
            tops_.push_back({std::min(a.x, b.x), std::max(a.x, b.x), (a.y + b.y) / 2});
        }
        for (const Box& w : part.walls) walls_.push_back(m.bounds(w));
    }

    // Goes through a node, its following siblings and, by recursion, their children. A null node
    // ends it at once, so elements without children need no test.
    void walk(xmlNode* node, const Context& outer) {
        static const std::set<std::string> kNotDrawn = {"defs",    "symbol", "clipPath", "mask",
                                                        "pattern", "marker", "title",    "desc"};
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            const std::string name = name_of(node);
            // Skips the whole subtree: a <use> inside <defs> or <symbol> is not drawn where it is
            // written, so it must neither be judged nor lend its surfaces.
            if (kNotDrawn.count(name)) continue;
            Context ctx = outer;
            if (auto t = attribute(node, "transform")) {
                auto m = parse_transform(*t);
                if (!m) {
                    report(node, kSource, "", "cannot read transform=\"" + *t + "\"");
                    // Without the transform nothing below this element has a known position.
                    // Leaving out the subtree gives one clear finding instead of a string of
                    // misplaced parts.
                    continue;
                }
                // The outer map stays on the left, so the element's own transform acts first and
                // its parents' afterwards.
                ctx.m = ctx.m * *m;
            }
            if (auto c = attribute(node, "data-crop")) {
                for (const std::string& side : words(*c)) ctx.crop.insert(side);
            }
            if (auto r = attribute(node, "data-rests")) ctx.rests = *r;
            // Presence alone counts, whatever the value, and a child cannot take back the mark of
            // its parent.
            if (attribute(node, "data-flies")) ctx.flies = true;
            if (name == "use") {
                place(node, ctx);
            } else {
                // A scene may draw its own floor or furniture and say where its surfaces are.
                Part here = read_surfaces(node, node, "");
                if (here.surfaces()) add_surfaces(here, ctx.m);
                walk(node->children, ctx);
            }
        }
    }

    // Takes the context by value because it adds the position of the <use> to the map.
    void place(xmlNode* use, Context ctx) {
        auto ref = href(use);
        if (!ref) return;
        double x = 0, y = 0;
        if (auto v = attribute(use, "x")) x = std::atof(v->c_str());
        if (auto v = attribute(use, "y")) y = std::atof(v->c_str());
        // As in SVG, x and y count inside the element's own transform: with transform="scale(2)"
        // and x="10" the part's origin lands at 20, not at 10.
        ctx.m = ctx.m * translate(x, y);
        size_t hash = ref->find('#');
        if (hash == std::string::npos) return;
        // "parts.svg#chair" splits into a file and an id. "#chair" leaves the file empty, which
        // lookup takes to mean the level itself.
        std::string file = ref->substr(0, hash), id = ref->substr(hash + 1);
        const Part* part = lookup(use, file, id);
        if (!part) return;
        // Comes before the test on the kind, so that a backdrop with no data-kind still supplies
        // its floors and walls although it is not judged itself.
        if (part->surfaces()) add_surfaces(*part, ctx.m);
        if (part->kind.empty()) return;
        std::set<std::string> crop = ctx.crop;
        // A cut may be declared on the part for every use, or on the <use> and its parents for
        // this one; either is enough.
        crop.insert(part->crop.begin(), part->crop.end());
        placed_.push_back(
            {part, id, static_cast<int>(xmlGetLineNo(use)), ctx.m, crop, ctx.rests, ctx.flies});
    }

    // Finds a part and reads it on first use. A malformed attribute is therefore reported once, at
    // the first <use>, while a missing file or id is reported at each <use> that asks for it. File
    // names are relative to the level's folder, and normalizing the path lets "a/../parts.svg" and
    // "parts.svg" share an entry.
    const Part* lookup(xmlNode* use, const std::string& file, const std::string& id) {
        std::filesystem::path path =
            file.empty() ? svg_ : (svg_.parent_path() / file).lexically_normal();
        std::string key = path.string() + "#" + id;
        if (auto it = parts_.find(key); it != parts_.end()) return &it->second;
        // try_emplace puts in an empty entry only when the path is new, so a failed read is
        // remembered as well and not tried again.
        auto [doc_it, fresh] = docs_.try_emplace(path.string());
        if (fresh) doc_it->second.doc.reset(read_xml(path));
        if (!doc_it->second.doc) {
            report(use, kSource, id, "the parts file '" + file + "' cannot be read");
            return nullptr;
        }
        xmlNode* def = find_id(xmlDocGetRootElement(doc_it->second.doc.get()), id);
        if (!def) {
            report(use, kSource, id, "no part '" + id + "' in '" + file + "'");
            return nullptr;
        }
        return &parts_.emplace(key, read_part(use, def, id)).first->second;
    }

    // Searches depth first in document order and returns the first match. Unlike walk it does look
    // inside <defs> and <symbol>, where parts are usually defined.
    static xmlNode* find_id(xmlNode* node, const std::string& id) {
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            if (auto v = attribute(node, "id"); v && *v == id) return node;
            if (xmlNode* inner = find_id(node->children, id)) return inner;
        }
        return nullptr;
    }

    // Turns the data-* attributes of a definition into a Part. The <use> serves only to give
    // findings a line in the level rather than one in the parts file.
    Part read_part(xmlNode* use, xmlNode* def, const std::string& id) {
        Part part = read_surfaces(use, def, id);
        part.kind = attribute(def, "data-kind").value_or("");
        part.who = attribute(def, "data-who").value_or("");
        part.on_wall = attribute(def, "data-mount").value_or("") == "wall";
        // Reads x,y pairs: "10,20 30,40" gives two points. An odd count or stray text is reported
        // and then treated like an absent attribute, so the rest of the part can still be used.
        auto points = [&](const char* name) {
            std::vector<Point> out;
            auto text = attribute(def, name);
            if (!text) return out;
            auto v = numbers(*text);
            if (!v || v->size() % 2 != 0) {
                report(use, kSource, id,
                       std::string("the part's ") + name + "=\"" + *text +
                           "\" is not a list of x,y points");
                return out;
            }
            for (size_t i = 0; i < v->size(); i += 2) out.push_back({(*v)[i], (*v)[i + 1]});
            return out;
        };
        auto one = [&](const char* name) -> std::optional<Point> {
            auto p = points(name);
            if (p.empty()) return std::nullopt;
            return p.front();
        };
        part.neck = one("data-neck").value_or(Point{});
        part.hat = one("data-hat");
        part.glasses = one("data-glasses");
        part.shoulders = points("data-shoulders");
        part.grips = points("data-grip");
        part.hands = points("data-hands");
        // Any two opposite corners will do, since Affine::bounds sorts them before use. With
        // another number of points the part has no box, and the edge and contact tests pass over
        // it.
        if (auto b = points("data-box"); b.size() == 2)
            part.box = Box{b[0].x, b[0].y, b[1].x, b[1].y};
        if (auto c = attribute(def, "data-crop")) part.crop = words(*c);
        return part;
    }

    // data-floor="y ...", data-top and data-seat="x0,x1,y ...", data-wall="x0,y0,x1,y1 ...".
    Part read_surfaces(xmlNode* at, xmlNode* def, const std::string& id) {
        // Serves both library parts and elements drawn directly in a scene. Attributes come from
        // def, while findings point at the line of at; for a scene element the two are the same
        // node. Only the surface fields are filled in.
        Part part;
        auto list = [&](const char* name, size_t group) {
            std::vector<double> out;
            auto text = attribute(def, name);
            if (!text) return out;
            auto v = numbers(*text);
            // Absent is fine, but an attribute that is there must hold at least one complete
            // group, so an empty data-top="" is reported.
            if (!v || v->empty() || v->size() % group != 0) {
                report(at, kSource, id,
                       std::string("data-") + (name + 5) + "=\"" + *text + "\" is not a list of " +
                           (group == 1   ? "y values"
                            : group == 3 ? "x0,x1,y"
                                         : "x0,y0,x1,y1") +
                           " numbers");
                return out;
            }
            return *v;
        };
        part.floors = list("data-floor", 1);
        for (const char* name : {"data-top", "data-seat"}) {
            auto v = list(name, 3);
            for (size_t i = 0; i < v.size(); i += 3)
                part.tops.push_back({v[i], v[i + 1], v[i + 2]});
        }
        auto w = list("data-wall", 4);
        for (size_t i = 0; i < w.size(); i += 4)
            part.walls.push_back({w[i], w[i + 1], w[i + 2], w[i + 3]});
        return part;
    }

    // Returns pointers into placed_, in drawing order. They last only while placed_ does not grow,
    // which holds during judge() because the walk is over.
    std::vector<const Placed*> of_kind(const char* kind) const {
        std::vector<const Placed*> out;
        for (const Placed& p : placed_)
            if (p.part->kind == kind) out.push_back(&p);
        return out;
    }

    void report_at(const Placed& p, const char* rule, const std::string& message) {
        findings_.push_back({svg_.string(), p.line, frame_, p.id, rule, message});
    }

    void judge() {
        // All hands of the frame go into one list, with no note of whose they are: a prop may be
        // held by any person in the picture.
        auto bodies = of_kind("body"), heads = of_kind("head"), arms = of_kind("arm");
        std::vector<Point> hands;
        for (const Placed* a : arms)
            for (Point g : a->part->grips) hands.push_back(a->m(g));
        for (const Placed* b : bodies)
            for (Point h : b->part->hands) hands.push_back(b->m(h));

        for (const Placed* prop : of_kind("prop")) {
            // data-rests, with any value, says the prop lies somewhere instead of being held;
            // check_contact then demands a surface for it.
            if (prop->rests) continue;
            // Each grip needs a hand, so a prop with two grips takes two matches. With a grip at
            // 100,100 a hand at 105,106 is about 7.8 away and holds it; one at 106,106 is about
            // 8.5 away and does not.
            for (Point g : prop->part->grips) {
                Point at = prop->m(g);
                auto near = nearest(hands, at);
                if (near && distance(*near, at) <= kHeldTolerance) continue;
                std::string hint = near ? " (the nearest hand is at " + show(*near) + ")" : "";
                report_at(*prop, kHeld,
                          "its grip at " + show(at) + " is in no hand" + hint +
                              ": put it in a hand or mark where it lies with data-rests=\"...\"");
            }
        }
        for (const char* kind : {"prop", "seat"})
            for (const Placed* thing : of_kind(kind)) check_contact(*thing, hands);

        // Keyed by the placed body, not by the part, so two people drawn from the same body part
        // do not share shoulders.
        std::map<std::pair<const Placed*, size_t>, int> taken;
        for (const Placed* arm : arms) {
            // An arm's own 0,0 is its shoulder end. It goes to the closest shoulder in the frame;
            // on a tie the body drawn first keeps it, because the test below is a strict "less
            // than".
            Point at = arm->m({0, 0});
            const Placed* owner = nullptr;
            size_t which = 0;
            double best = 1e9;
            for (const Placed* b : bodies)
                for (size_t i = 0; i < b->part->shoulders.size(); ++i) {
                    double d = distance(b->m(b->part->shoulders[i]), at);
                    if (d < best) best = d, owner = b, which = i;
                }
            if (!owner || best > kJointTolerance) {
                // A hand drawn to rise from the frame's edge belongs to nobody in the picture.
                report_at(*arm, kShoulder,
                          arm->part->crop.empty()
                              ? "the arm starts at " + show(at) +
                                    ", on no body's shoulder: put its 0,0 on a shoulder point "
                                    "(data-shoulders of the body)"
                              : "a loose arm from the frame's edge, at " + show(at) +
                                    ", on no body's shoulder: frame the person's body (a *_half "
                                    "body for a close-up) and put the arm on its shoulder");
            } else if (++taken[{owner, which}] == 2) {
                report_at(
                    *arm, kShoulder,
                    "a second arm on the same shoulder of '" + owner->id + "' at " + show(at));
            }
        }

        // Filled here and read in the edge test further down, where a body and its heads are
        // measured as one person.
        std::map<const Placed*, std::vector<const Placed*>> heads_of;
        bool tito = false;
        for (const Placed* head : heads) {
            Point neck = head->m(head->part->neck);
            std::vector<const Placed*> under;
            for (const Placed* b : bodies)
                if (distance(b->m(b->part->neck), neck) <= kJointTolerance) under.push_back(b);
            if (under.size() > 1) {
                report_at(*head, kOneBody,
                          "one head on " + std::to_string(under.size()) + " bodies ('" +
                              under[0]->id + "' and '" + under[1]->id + "'): keep one body");
            }
            for (const Placed* b : under) heads_of[b].push_back(head);
            // A head without a body would escape the edge test, which goes by bodies, so it is
            // tested here on its own. It does not count as Tito's presence either: his head has to
            // sit on a torso with the middle of its box in the frame.
            if (under.empty()) {
                report_at(*head, kTorso,
                          "the head has no torso under its neck at " + show(neck) +
                              ": put a body's neck point there (a *_half body for a close-up, "
                              "data-crop=\"bottom\")");
                check_edge(*head, head_box(*head), head->crop, "person");
            } else if (head->part->who == "tito" && inside(head_box(*head))) {
                tito = true;
            }
        }
        if (!tito) {
            findings_.push_back({svg_.string(), frame_line_, frame_, "", kTito,
                                 "Tito is not in this frame: draw him, at least his head on a "
                                 "torso (a tito_* body, or a *_half body for a close-up)"});
        }
        // Body and heads are merged into one box, so a person cut at an edge gives one finding and
        // not one for each part. The crop marks are merged too: data-crop on the head also excuses
        // the body.
        for (const Placed* b : bodies) {
            if (!b->part->box) continue;
            Box box = b->m.bounds(*b->part->box);
            std::set<std::string> crop = b->crop;
            for (const Placed* h : heads_of[b]) {
                if (h->part->box) box.add(h->m.bounds(*h->part->box));
                crop.insert(h->crop.begin(), h->crop.end());
            }
            check_edge(*b, box, crop, "person");
        }
        // The first word picks the parts, the second names them in the message; things that hang
        // on a wall by nature are called signs instead.
        for (const auto& [kind, noun] : {std::pair{"prop", "prop"}, std::pair{"seat", "seat"},
                                         std::pair{"bubble", "speech bubble"}})
            for (const Placed* thing : of_kind(kind))
                if (thing->part->box)
                    check_edge(*thing, thing->m.bounds(*thing->part->box), thing->crop,
                               thing->part->on_wall ? "sign" : noun);

        for (const char* kind : {"hat", "glasses"}) {
            for (const Placed* wear : of_kind(kind)) {
                Point at = wear->m({0, 0});
                std::vector<Point> spots;
                // Only heads that declare the matching point can wear the thing, so a head without
                // data-hat neither takes a hat nor shows up in the hint.
                for (const Placed* h : heads) {
                    auto spot = std::string(kind) == "hat" ? h->part->hat : h->part->glasses;
                    if (spot) spots.push_back(h->m(*spot));
                }
                auto near = nearest(spots, at);
                if (near && distance(*near, at) <= kJointTolerance) continue;
                std::string hint = near ? " (the nearest head's point is " + show(*near) + ")" : "";
                report_at(*wear, kOnHead,
                          std::string("the ") + (std::string(kind) == "hat" ? "hat" : "glasses") +
                              " at " + show(at) + " sit on no head" + hint +
                              ": put its 0,0 on the head's data-" + kind + " point");
            }
        }
    }

    // Goes by the middle of the box, so a figure partly cut off still counts. In a frame 600 wide,
    // a box from -40 to 60 has its middle at 10 and is in; one from -70 to 50 has it at -10 and is
    // out. A missing box counts as out.
    bool inside(const Box& box) const {
        double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
        return box.x0 != box.x1 && cx >= 0 && cx <= width_ && cy >= 0 && cy <= height_;
    }

    // A thing stands on something: a hand holds it, or its box's bottom is on a
    // floor, on a seat or table top, or (for what hangs) its box is on a wall.
    void check_contact(const Placed& thing, const std::vector<Point>& hands) {
        const Part& part = *thing.part;
        if (!part.box || thing.flies) return;
        // A prop with a grip and no data-rests is the held rule's to judge.
        if (!part.grips.empty() && !thing.rests) return;
        Box box = thing.m.bounds(*part.box);
        // A hand touching the box, widened by the joint tolerance, is enough for a thing without
        // grips. Anything marked data-rests skips this and must reach a surface, even with a hand
        // right beside it.
        if (!thing.rests) {
            for (Point h : hands)
                if (h.x >= box.x0 - kJointTolerance && h.x <= box.x1 + kJointTolerance &&
                    h.y >= box.y0 - kJointTolerance && h.y <= box.y1 + kJointTolerance)
                    return;
        }
        double bottom = box.y1, cx = (box.x0 + box.x1) / 2;
        // There is no lower limit, and x does not matter. With a floor at 400 a bottom at 392 or
        // at 450 stands on it, while one at 391 hovers.
        for (double f : floors_)
            if (bottom >= f - kFloorTolerance) return;
        // Here the middle of the thing must be over the top, and its height counts both ways: for
        // a top at 300 the bottom may lie between 284 and 308.
        for (const Top& t : tops_)
            if (cx >= t.x0 && cx <= t.x1 && bottom >= t.y - kTopBehind &&
                bottom <= t.y + kTopInFront)
                return;
        if (part.on_wall || thing.rests == "wall") {
            // The wall goes on past the frame's edge: only the middle must be on it.
            double cy = (box.y0 + box.y1) / 2;
            // Downwards it is the bottom of the box that counts, not its middle: on a wall from 0
            // to 300, a box reaching 304 still hangs on it and one reaching 305 does not.
            for (const Box& w : walls_)
                if (cx >= w.x0 && cx <= w.x1 && cy >= w.y0 && box.y1 <= w.y1 + kEdgeTolerance)
                    return;
        }
        std::string where =
            "its bottom at " + show({cx, bottom}) + " is on no floor line, seat or table top" +
            (part.on_wall || thing.rests == "wall" ? " and its box on no wall" : "");
        // Tops do not silence this hint: a frame with a table but neither floor nor wall still
        // gets the advice to name its floor.
        std::string hint = floors_.empty() && walls_.empty()
                               ? " (this frame names no floor: give its place data-floor=\"y\")"
                               : "";
        report_at(thing, kContact,
                  where + hint +
                      ": stand it on a surface, put it in a hand, or mark a thrown thing with "
                      "data-flies");
    }

    static Box head_box(const Placed& head) {
        return head.part->box ? head.m.bounds(*head.part->box) : Box{};
    }

    // Tests the four sides separately, so a box over a corner can give two findings. In a frame
    // 600 wide a right edge at 604 passes and one at 610 is reported as 10 units out, unless crop
    // names "right".
    void check_edge(const Placed& who, const Box& box, const std::set<std::string>& crop,
                    const char* noun) {
        if (box.x0 == box.x1) return;
        struct Side {
            const char* name;
            double over;
        } sides[] = {{"left", -box.x0},
                     {"right", box.x1 - width_},
                     {"top", -box.y0},
                     {"bottom", box.y1 - height_}};
        for (const Side& s : sides) {
            if (s.over <= kEdgeTolerance || crop.count(s.name)) continue;
            report_at(who, kEdge,
                      std::string("the ") + noun + " is cut by the " + s.name +
                          " edge of the frame (" + std::to_string(std::lround(s.over)) +
                          " units out): move it in, or mark the cut as meant with data-crop=\"" +
                          s.name + "\"");
        }
    }

    // Gives nullopt for an empty list, so callers must test the result before measuring to it.
    // Among equally near points the first one stays.
    static std::optional<Point> nearest(const std::vector<Point>& points, Point at) {
        std::optional<Point> best;
        for (Point p : points)
            if (!best || distance(p, at) < distance(*best, at)) best = p;
        return best;
    }
};

}  // namespace

// Lists the rules that an allow list may name. kSource is left out on purpose of the check: a file
// that cannot be read or understood cannot be waived. A new rule has to be added here, and to the
// message in read_allow_list, before a list can use it.
bool is_rule(const std::string& name) {
    for (const char* rule :
         {kHeld, kOneBody, kShoulder, kEdge, kOnHead, kTorso, kTito, kContact, kShot})
        if (name == rule) return true;
    return false;
}

std::string format(const Finding& f) {
    std::ostringstream out;
    out << f.file << ":" << f.line << ": ";
    if (f.frame >= 0) out << "frame " << f.frame << ": ";
    if (!f.part.empty()) out << "part '" << f.part << "': ";
    out << f.message << " [" << f.rule << "]";
    return out.str();
}

std::vector<Finding> check_picture(const std::filesystem::path& svg) {
    return Checker(svg).run();
}

// Runs the whole check for the sake of the shots and drops the findings. A frame without data-shot
// gives "", and a level that cannot be read gives an empty list.
std::vector<std::string> shots_of(const std::filesystem::path& svg) {
    Checker checker(svg);
    checker.run();
    return checker.shots();
}

// The first entry for a name wins, so all the rules for one picture belong on one line of the
// list. The pointer is good only as long as entries is not changed.
const AllowList::Entry* AllowList::find(const std::string& name) const {
    for (const auto& [file, entry] : entries)
        if (file == name) return &entry;
    return nullptr;
}

// Each line holds a picture's file name followed by the rules it may break; "#" starts a comment.
// Faults in the list are added to problems, and the entries that could be read are still returned.
AllowList read_allow_list(const std::filesystem::path& path, std::vector<Finding>& problems) {
    AllowList allow;
    allow.file = path.string();
    std::ifstream in(path);
    if (!in) {
        problems.push_back({path.string(), 0, -1, "", kSource, "cannot read the allow list"});
        return allow;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so that findings carry the real line
        // of the list.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string file;
        if (!(words >> file)) continue;
        AllowList::Entry entry;
        entry.line = number;
        for (std::string rule; words >> rule;) {
            if (!is_rule(rule)) {
                problems.push_back(
                    {path.string(), number, -1, "", kSource,
                     "unknown rule '" + rule +
                         "': use held, one-body, shoulder, edge, on-head, torso, tito, "
                         "contact or shot"});
                // Drops only the unknown word. If no known rule remains on the line, the test
                // after the loop reports that as well and leaves out the entry.
                continue;
            }
            entry.rules.insert(rule);
        }
        if (entry.rules.empty()) {
            problems.push_back({path.string(), number, -1, "", kSource,
                                "'" + file + "' names no rule: write the rules it may break"});
            continue;
        }
        allow.entries.emplace_back(file, entry);
    }
    return allow;
}

std::vector<Finding> apply_allow_list(const AllowList& allow, const std::filesystem::path& svg,
                                      std::vector<Finding> findings) {
    // Only the file name is compared, without its folder, so an entry applies to that name
    // wherever the picture lies.
    const AllowList::Entry* entry = allow.find(svg.filename().string());
    if (!entry) return findings;
    std::set<std::string> broken;
    std::vector<Finding> kept;
    for (Finding& f : findings) {
        if (entry->rules.count(f.rule)) {
            broken.insert(f.rule);
        } else {
            kept.push_back(std::move(f));
        }
    }
    // Each allowed rule that removed nothing becomes a finding against the list itself. This keeps
    // exceptions from outliving their cause and later hiding a new fault of the same kind.
    for (const std::string& rule : entry->rules) {
        if (broken.count(rule)) continue;
        kept.push_back(
            {allow.file, entry->line, -1, "", kSource,
             svg.filename().string() + " no longer breaks '" + rule + "': take it off this list"});
    }
    return kept;
}

}  // namespace picture_check
