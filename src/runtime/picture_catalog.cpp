/*
 * Fills a map of pictures by name, first from the TOML catalogue and then from the optional list,
 * and answers lookups from it. A bad entry adds its error and loading goes on, so one run reports
 * several; the good entries stay in the map even when load() returns false.
 */
#include "runtime/picture_catalog.h"

#include "runtime/asset_source.h"
#include "runtime/toml_file.h"

namespace rt {

void PictureCatalog::add(Picture picture) {
    // The key is a copy of its own, because the picture holding the name is moved in the same
    // call.
    std::string name = picture.name;
    pictures_.insert_or_assign(std::move(name), std::move(picture));
}

const Picture* PictureCatalog::find(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

bool PictureCatalog::load(const AssetSource& assets, const std::vector<Picture>& optional,
                          std::vector<std::string>& errors) {
    // The caller's list may already hold errors; only new ones make the load fail.
    const size_t errors_before = errors.size();
    const std::string catalogue = assets.where("pictures/pictures.toml");
    std::optional<toml::table> file = read_toml_file(assets, "pictures/pictures.toml", errors);
    if (!file) return false;
    const toml::table& table = *file;
    for (auto&& [key, node] : table) {
        const std::string name(key.str());
        const toml::table* entry = node.as_table();
        if (!entry) {
            errors.push_back(toml_where(catalogue, node) + name + " must be a table");
            continue;
        }
        Picture p;
        p.name = name;
        p.file = "pictures/" + name + ".png";
        // A missing frame count means one frame, while a missing width or height becomes 0 and is
        // refused below.
        p.frames = (*entry)["frames"].value_or(1);
        p.width = (*entry)["width"].value_or(0);
        p.height = (*entry)["height"].value_or(0);
        if (const toml::array* origin = (*entry)["origin"].as_array();
            origin && origin->size() == 2) {
            p.origin_x = origin->get(0)->value_or(0.0);
            p.origin_y = origin->get(1)->value_or(0.0);
        }
        if (p.frames < 1 || p.width <= 0 || p.height <= 0) {
            errors.push_back(toml_where(catalogue, *entry) + name +
                             ": frames, width and height must be positive numbers");
            continue;
        }
        if (!assets.exists(p.file)) {
            errors.push_back(assets.where(p.file) + ": missing asset (rebuild the pictures)");
            continue;
        }
        add(std::move(p));
    }
    // Added last, so an optional picture replaces a catalogue one of the same name. A missing file
    // is no error here, and a missing thumbnail costs only the thumbnail.
    for (Picture p : optional) {
        if (!assets.exists(p.file)) continue;
        if (!p.thumb_file.empty() && !assets.exists(p.thumb_file)) p.thumb_file.clear();
        add(std::move(p));
    }
    return errors.size() == errors_before;
}

}  // namespace rt
