#pragma once

#include "library_loader.h"
#include "platform/library.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// The library in a form read without parsing or checking: every class's data as the loader
// made it, in a compact binary, behind the key of the XML files it was made from. The XML
// stays the source of truth: the compiled form is made from a library that passed every
// check, and is used only while its key is that of the XML beside it.

// A hash of the library's files (their names and texts, in the loader's order).
std::string libraryKey(const std::vector<XmlSource>& sources);

// The classes' data (their behaviours are code, registered by the program).
std::string compileLibrary(const engine::ClipLibrary& library, std::string_view key);

// The library, or nothing when the bytes are not a compiled library made under `key` (another
// key, another format, cut short or damaged).
std::optional<engine::ClipLibrary> readCompiledLibrary(std::string_view bytes,
                                                       std::string_view key);

} // namespace assets
