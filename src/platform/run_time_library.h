#pragma once

// Libraries loaded while the program runs (dlopen), so that its start does not wait for them.
// They stay loaded for the rest of the process, as libraries linked against would.

#include <dlfcn.h>

#include <string>

namespace engine {

// The library of this runtime name (its soname), or null with the reason in `error`.
inline void* openRunTimeLibrary(const char* soname, std::string& error) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : std::string(soname) + " cannot be loaded";
    }
    return library;
}

// Sets `function` to the library's function of that name; false when the library lacks it.
template <class Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace engine
