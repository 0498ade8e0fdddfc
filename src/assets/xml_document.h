#pragma once

#include <pugixml.hpp>

namespace assets {

// pugixml reads a document of several top-level elements without a word, and the asset
// readers look only at the first: an element after the root is a fault of the file.
inline pugi::xml_node elementAfterRoot(pugi::xml_node root) {
    for (pugi::xml_node after = root.next_sibling(); after; after = after.next_sibling()) {
        if (after.type() == pugi::node_element) {
            return after;
        }
    }
    return {};
}

} // namespace assets
