/*
 * Wraps the dynamic loader for keptTable, which opens a library, looks up names and closes it if
 * binding fails.
 */
#include "engine/core/kept_library.h"

#include <dlfcn.h>

namespace engine::kept_library_detail {

void* open(const std::string& soname, std::string* why) {
    // RTLD_NOW resolves undefined functions here, so an unmet one fails the open instead of a
    // later call.
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && why) {
        const char* reason = dlerror();
        *why = soname + " cannot be loaded (" + (reason ? reason : "no reason given") + ")";
    }
    return library;
}

void* function(void* library, const char* name) {
    return dlsym(library, name);
}

void close(void* library) {
    dlclose(library);
}

}  // namespace engine::kept_library_detail
