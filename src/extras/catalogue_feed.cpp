#include "catalogue_feed.h"

#include <pugixml.hpp>

namespace extras {

std::string categoryElement(const std::string& category) {
    if (category == "1")
        return "Escape_Game";
    if (category == "2")
        return "Dress_up_Game";
    if (category == "3")
        return "Kissing_Game";
    if (category == "4")
        return "Hidden_Objects";
    return "";
}

std::vector<CatalogueEntry> readFeed(const std::string& xml, const std::string& element) {
    std::vector<CatalogueEntry> out;
    pugi::xml_document doc;
    if (element.empty() || !doc.load_buffer(xml.data(), xml.size())) {
        return out;
    }
    for (pugi::xml_node category : doc.document_element().children(element.c_str())) {
        for (pugi::xml_node data : category.children("data")) {
            out.push_back({data.child_value("game_name"), data.child_value("icon"),
                           data.child_value("goole_play_link"), data.child_value("id")});
        }
    }
    return out;
}

} // namespace extras
