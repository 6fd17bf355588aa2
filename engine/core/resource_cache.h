#pragma once
// ResourceCache: loads resources by path, once.
//
// Loaders are chosen by file extension (".png", ".scene", ".ogg"); each module registers the
// kinds it knows from its register_*_types(). A path is loaded on first request and the same
// shared_ptr is returned afterwards, so every sprite showing coin.png shares one texture.
// Failed loads are not remembered: a file fixed on disk loads on the next request. A path
// requested again while it is still loading (a scene that instances itself, directly or
// through others) is refused instead of recursing forever.
//
// The game uses one cache (`ResourceCache::get()`); tests may make their own. Keys are the
// paths with "." and empty components dropped, so "res://a//b.png" and "res://a/b.png" are
// one entry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/resource.h"

namespace pello {

class ResourceCache {
public:
    // Reads the file at `path` (a virtual path) and makes its resource, or returns null with
    // `error` set to a message that names the path.
    using Loader = std::function<std::shared_ptr<Resource>(const std::string& path, std::string* error)>;

    // Comes with the loaders of the core's own kinds (scenes; PNG images as textures).
    ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // The game's cache.
    static ResourceCache& get();

    // `extension` includes the dot and is matched without regard to case. A second loader for
    // the same extension replaces the first.
    void register_loader(std::string extension, Loader loader);
    bool has_loader(std::string_view extension) const;

    // The resource at `path`, from the cache or loaded now; null with `error` set (or logged
    // when `error` is null) for a missing loader, a failed load or a loading cycle.
    std::shared_ptr<Resource> load(std::string_view path, std::string* error = nullptr);
    // Same, checked to be of kind T.
    template <class T>
    std::shared_ptr<T> load_as(std::string_view path, std::string* error = nullptr);

    // Cached resource or null, without loading.
    std::shared_ptr<Resource> get_cached(std::string_view path) const;
    // Resources held by the cache.
    size_t get_cached_count() const { return cache_.size(); }
    // Puts a resource made in code under a path; later loads return it.
    void add(std::string_view path, std::shared_ptr<Resource> resource);
    // Drops one entry (e.g. a scene the designer has just rewritten); holders keep theirs.
    void forget(std::string_view path);
    // Drops every entry; loaders stay.
    void clear();

    static std::string normalize_path(std::string_view path);
    // ".png" for "res://art/coin.PNG"; empty when the last component has no dot.
    static std::string extension_of(std::string_view path);

private:
    bool report(std::string* error, const std::string& text) const;

    std::unordered_map<std::string, Loader> loaders_;
    std::unordered_map<std::string, std::shared_ptr<Resource>> cache_;
    std::unordered_set<std::string> loading_;
};

template <class T>
std::shared_ptr<T> ResourceCache::load_as(std::string_view path, std::string* error) {
    std::shared_ptr<Resource> res = load(path, error);
    if (!res) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(res);
    if (!typed) {
        report(error, std::string(path) + ": is a " + res->get_class() + ", not a " + T::get_class_static());
    }
    return typed;
}

}  // namespace pello
