#pragma once
// Libraries opened at run time instead of linked: only a run that calls one maps it and the libraries it
// brings. Each is described by a table of the functions called, bound by name. A table is loaded once per
// library file name and kept until the process ends (what such a library brings, codecs and image formats,
// is not made to be unloaded).
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace kept_library_detail {
// The library's handle; null with the loader's reason in `why`.
void* open(const std::string& soname, std::string* why);
void* function(void* library, const char* name);
void close(void* library);
}  // namespace kept_library_detail

// `Table::bind(library, missing)` fills the table from the library and, when a function is not there,
// returns false with its name in `missing`. Null, with the reason in `why`, when the library cannot be opened
// or lacks one; nothing of it is kept then, so a later call tries again.
template <class Table>
const Table* keptTable(const std::string& soname, std::string* why) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Table>, std::less<>> loaded;
    const std::lock_guard lock(mutex);
    if (auto it = loaded.find(soname); it != loaded.end()) return it->second.get();
    void* library = kept_library_detail::open(soname, why);
    if (!library) return nullptr;
    auto table = std::make_unique<Table>();
    std::string missing;
    if (!table->bind(library, missing)) {
        if (why) *why = soname + " has no " + missing;
        kept_library_detail::close(library);
        return nullptr;
    }
    return loaded.emplace(soname, std::move(table)).first->second.get();
}

// Binds `function` to `name` in `library`; false when the library has no such function.
template <typename Function>
bool bindFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(kept_library_detail::function(library, name));
    return function != nullptr;
}

}  // namespace engine
