/*
 * Maps a path to one shared resource with three tables: loaders by lower-case extension, finished
 * resources by normalized path, and the paths being loaded right now. load() ties them together:
 * it looks for a finished entry, picks a loader, runs it and stores the result only on success.
 * The scene loader is given this cache, so load() can be entered again before an outer call has
 * finished.
 */
#include "engine/core/resource_cache.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/packed_scene.h"
#include "engine/core/texture.h"
#include "engine/io/image.h"

namespace pello {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7F.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ResourceCache::ResourceCache() {
    // The lambda keeps `this`, which stays valid because the cache can be neither copied nor
    // moved.
    register_loader(".scene", [this](const std::string& path, std::string* error) -> std::shared_ptr<Resource> {
        return PackedScene::load_file(path, *this, error);
    });
    register_loader(".png", [](const std::string& path, std::string* error) -> std::shared_ptr<Resource> {
        auto image = std::make_shared<Image>();
        std::string why;
        if (!image->load_png(path, &why)) {
            // A missing or broken picture must not take its scene down with it: it shows as a
            // magenta square, and the one error names the file.
            log_error(why);
            // For load() the placeholder is a success and gets cached under the path, so the file
            // is read again only after forget() or clear().
            return Texture::make_placeholder();
        }
        (void)error;
        return Texture::from_image(std::move(image));
    });
}

ResourceCache& ResourceCache::get() {
    // The object table must outlive the cache, whose resources leave it when the cache is
    // destroyed at exit: touching it first makes it be destroyed after the cache.
    ObjectDB::get_object_count();
    static ResourceCache cache;
    return cache;
}

void ResourceCache::register_loader(std::string extension, Loader loader) {
    loaders_[lower(extension)] = std::move(loader);
}

bool ResourceCache::has_loader(std::string_view extension) const { return loaders_.contains(lower(extension)); }

bool ResourceCache::report(std::string* error, const std::string& text) const {
    if (error) {
        *error = text;
    } else {
        log_error("ResourceCache::load: " + text);
    }
    return false;
}

std::string ResourceCache::normalize_path(std::string_view path) {
    std::string_view prefix;
    for (std::string_view p : {std::string_view("res://"), std::string_view("user://")}) {
        if (path.starts_with(p)) prefix = p;
    }
    if (prefix.empty()) return std::string(path);
    std::string out(prefix);
    std::string_view rest = path.substr(prefix.size());
    bool first = true;
    size_t start = 0;
    // When the rest is empty or ends in a slash, the last turn starts exactly at its size and sees
    // an empty part; `end + 1` then ends the loop.
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!first) out += '/';
            out += part;
            first = false;
        }
        start = end + 1;
    }
    return out;
}

std::string ResourceCache::extension_of(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return lower(name.substr(dot));
}

std::shared_ptr<Resource> ResourceCache::load(std::string_view path, std::string* error) {
    std::string key = normalize_path(path);
    // Looked up before the loader, so a resource put in with add() is found even when its
    // extension has no loader.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    std::string ext = extension_of(key);
    auto loader = loaders_.find(ext);
    if (loader == loaders_.end()) {
        report(error, key + ": no loader for " + (ext.empty() ? std::string("files without an extension")
                                                              : "'" + ext + "' files"));
        return nullptr;
    }
    if (loading_.contains(key)) {
        report(error, key + ": loads itself (through its own contents)");
        return nullptr;
    }

    loading_.insert(key);
    // Loaders write to a local string whether or not the caller gave one; report() then decides
    // between handing it over and logging it.
    std::string why;
    // Copy: a loader may register loaders, which could move the map's storage.
    Loader load_fn = loader->second;
    std::shared_ptr<Resource> res = load_fn(key, &why);
    // Erased before the result is checked: a path left in the set after a failure would be refused
    // as a cycle on the next request.
    loading_.erase(key);
    if (!res) {
        report(error, why.empty() ? key + ": cannot be loaded" : why);
        return nullptr;
    }
    // The resource gets the normalized key, not the spelling of the request, so its path always
    // matches its entry.
    res->set_path(key);
    cache_[key] = res;
    return res;
}

std::shared_ptr<Resource> ResourceCache::get_cached(std::string_view path) const {
    auto it = cache_.find(normalize_path(path));
    return it == cache_.end() ? nullptr : it->second;
}

// A null resource removes the entry. An existing entry is replaced, and holders of the old
// resource keep it.
void ResourceCache::add(std::string_view path, std::shared_ptr<Resource> resource) {
    std::string key = normalize_path(path);
    if (!resource) {
        cache_.erase(key);
        return;
    }
    resource->set_path(key);
    cache_[key] = std::move(resource);
}

void ResourceCache::forget(std::string_view path) { cache_.erase(normalize_path(path)); }

void ResourceCache::clear() { cache_.clear(); }

}  // namespace pello
