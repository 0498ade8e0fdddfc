/*
 * Turns a catalogue feed in XML into a bounded list of entries for one category. categoryElement
 * maps the category to an element name, and readFeed walks the elements of that name under the
 * root and takes their data children. Titles that are too long are shortened, while other fields
 * over their limit become empty, and the entry itself is kept.
 */
#include "catalogue_feed.h"

#include <pugixml.hpp>

namespace extras {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// At most `characters` UTF-8 characters, and an ellipsis when there were more. A character
// takes at most four bytes, so stray continuation bytes count by the byte.
std::string cutToCharacters(std::string text, std::size_t characters) {
    std::size_t seen = 0;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        // The count is compared before it is raised, so the loop stops on the first byte of the
        // character past the limit: with a limit of 2, "abc" stops at index 2 and becomes "ab" and
        // the ellipsis.
        if ((!isContinuationByte(text[at]) && seen++ == characters) || at == 4 * characters) {
            break;
        }
    }
    if (at == text.size()) {
        return text;
    }
    // The byte limit can fall in the middle of a character; stepping back to its first byte drops
    // it whole.
    while (at > 0 && isContinuationByte(text[at])) {
        --at; // not inside a character
    }
    text.resize(at);
    return text + "\u2026";
}

std::string unlessLongerThan(const char* text, std::size_t bytes) {
    std::string s(text);
    return s.size() <= bytes ? s : std::string();
}

} // namespace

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
            // Tested before adding, and the return leaves both loops, so the limit holds across
            // all elements of the category.
            if (out.size() == FeedLimits::kEntries) {
                return out;
            }
            // child_value gives an empty text for an element that is not there, so an entry may
            // have empty fields.
            out.push_back(
                {cutToCharacters(data.child_value("game_name"), FeedLimits::kTitleCharacters),
                 unlessLongerThan(data.child_value("icon"), FeedLimits::kAddressBytes),
                 unlessLongerThan(data.child_value("goole_play_link"), FeedLimits::kAddressBytes),
                 unlessLongerThan(data.child_value("id"), FeedLimits::kIdBytes)});
        }
    }
    return out;
}

} // namespace extras
