/*
 * Converts Tiled's XML maps, tilesets and templates into the shape of Tiled's JSON files, so that
 * the code behind it reads one form only. ReadTiledXml limits the raw text, parses it with
 * pugixml, has CheckTree apply the caps to the tree, and then lets Converter::Document choose the
 * conversion by the root element. That order matters, because the conversion recurses into nested
 * groups and class properties and relies on CheckTree for a bound on depth. The attribute tables
 * decide which attributes are carried over and as what type, and Element notes source lines for
 * later error messages.
 */
#include "engine/tiled/TiledXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "engine/tiled/TiledLimits.h"

namespace engine {

using nlohmann::json;

namespace {

// The JSON type an attribute's text is turned into; Converter::Value does the turning.
enum class Kind { String, Int, Float, Bool };

// Pairs an XML attribute with its JSON key, since the two differ for images. An attribute that is
// in no table is dropped.
struct Attr {
    const char* xml;
    const char* key;
    Kind kind;
};

constexpr Attr kMapAttrs[] = {{"version", "version", Kind::String},
                              {"tiledversion", "tiledversion", Kind::String},
                              {"class", "class", Kind::String},
                              {"orientation", "orientation", Kind::String},
                              {"renderorder", "renderorder", Kind::String},
                              {"infinite", "infinite", Kind::Bool},
                              {"width", "width", Kind::Int},
                              {"height", "height", Kind::Int},
                              {"tilewidth", "tilewidth", Kind::Int},
                              {"tileheight", "tileheight", Kind::Int}};
// Serves embedded tilesets, tileset files and the tileset references of maps and templates alike;
// each element simply has fewer or more of these.
constexpr Attr kTilesetAttrs[] = {
    {"firstgid", "firstgid", Kind::Int},   {"source", "source", Kind::String},
    {"name", "name", Kind::String},        {"class", "class", Kind::String},
    {"tilewidth", "tilewidth", Kind::Int}, {"tileheight", "tileheight", Kind::Int},
    {"tilecount", "tilecount", Kind::Int}, {"columns", "columns", Kind::Int},
    {"spacing", "spacing", Kind::Int},     {"margin", "margin", Kind::Int}};
// An image's attributes are put straight into the object of its tileset or tile, so the size gets
// keys of its own: a plain "width" would not say whose it is.
constexpr Attr kImageAttrs[] = {{"source", "image", Kind::String},
                                {"width", "imagewidth", Kind::Int},
                                {"height", "imageheight", Kind::Int}};
constexpr Attr kTileAttrs[] = {
    {"id", "id", Kind::Int}, {"type", "type", Kind::String}, {"class", "class", Kind::String}};
// One table for the four kinds of layer; what a kind does not have is skipped.
constexpr Attr kLayerAttrs[] = {{"id", "id", Kind::Int},
                                {"name", "name", Kind::String},
                                {"class", "class", Kind::String},
                                {"visible", "visible", Kind::Bool},
                                {"opacity", "opacity", Kind::Float},
                                {"offsetx", "offsetx", Kind::Float},
                                {"offsety", "offsety", Kind::Float},
                                {"width", "width", Kind::Int},
                                {"height", "height", Kind::Int}};
// The gid goes through a 64-bit parse, so the flip flags in its high bits survive. Positions and
// sizes are floats because objects need not sit on the grid.
constexpr Attr kObjectAttrs[] = {{"id", "id", Kind::Int},
                                 {"name", "name", Kind::String},
                                 {"type", "type", Kind::String},
                                 {"class", "class", Kind::String},
                                 {"x", "x", Kind::Float},
                                 {"y", "y", Kind::Float},
                                 {"width", "width", Kind::Float},
                                 {"height", "height", Kind::Float},
                                 {"rotation", "rotation", Kind::Float},
                                 {"gid", "gid", Kind::Int},
                                 {"visible", "visible", Kind::Bool},
                                 {"template", "template", Kind::String}};
// Chunk positions are in tiles and may be negative, as an infinite map grows in all directions.
constexpr Attr kChunkAttrs[] = {{"x", "x", Kind::Int},
                                {"y", "y", Kind::Int},
                                {"width", "width", Kind::Int},
                                {"height", "height", Kind::Int}};

bool Named(const pugi::xml_node& n, const char* name) {
    return std::strcmp(n.name(), name) == 0;
}

// The whole text must be the number: "", "12px", " 5" and "+5" are refused, and so is a value too
// large for 64 bits.
bool ParseInt(const char* s, int64_t& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end && p != s;
}

// from_chars also accepts "inf" and "nan", which JSON cannot hold, hence the test for a finite
// value. It ignores the locale, so the decimal sign is always a point.
bool ParseFloat(const char* s, double& out) {
    const char* end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end && p != s && std::isfinite(out);
}

// Holds what the conversion shares: the reader that takes the errors, and the line table that
// turns pugixml's byte offsets into line numbers.
class Converter {
public:
    // Stores the offset of the first byte of each line, in ascending order as the search in Line
    // needs. The text is only read here, but `r` is kept by reference and must outlive the
    // converter.
    Converter(TiledJsonReader& r, const std::string& text) : r(r) {
        lineStarts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts.push_back(i + 1);
    }

    int Line(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), size_t(offset)) -
                   lineStarts.begin());
    }
    int Line(const pugi::xml_node& n) const { return Line(n.offset_debug()); }

    // The caps, over the whole tree without recursion.
    void CheckTree(const pugi::xml_document& doc) {
        // Depth is 0 at the top level, so the test below lets kMaxDepth levels pass and refuses
        // the next one.
        int depth = 0;
        size_t count = 0;
        pugi::xml_node n = doc.first_child();
        while (n) {
            // Old Tiled named its DTD (never read here); declarations of its
            // own, entities above all, are refused.
            if (n.type() == pugi::node_doctype && std::strchr(n.value(), '[')) {
                TiledJsonReader::Scope at(r, "", Line(n));
                r.Fail("a DTD (<!DOCTYPE>) is not allowed in a Tiled file");
            }
            if (n.type() == pugi::node_element) {
                // Only elements count towards this cap; text and comments do not.
                if (++count > TiledLimits::kMaxElements)
                    r.Fail("more than " + std::to_string(TiledLimits::kMaxElements) + " elements");
                if (depth >= TiledLimits::kMaxDepth) {
                    TiledJsonReader::Scope at(r, "", Line(n));
                    r.Fail("elements are nested more than " + std::to_string(TiledLimits::kMaxDepth) +
                           " deep");
                }
                for (pugi::xml_attribute a : n.attributes())
                    if (std::strlen(a.value()) > TiledLimits::kMaxAttributeBytes) {
                        TiledJsonReader::Scope at(r, "", Line(n));
                        r.Fail("<" + std::string(n.name()) + "> attribute '" + a.name() +
                               "' is longer than " + std::to_string(TiledLimits::kMaxAttributeBytes) +
                               " bytes");
                    }
            }
            // Children come before siblings, so the walk follows document order and needs no stack
            // of its own.
            if (n.first_child()) {
                n = n.first_child();
                ++depth;
                continue;
            }
            // Climbs to the nearest ancestor that has a next sibling. Past the last node it
            // reaches the document, which has neither sibling nor parent, so `n` becomes empty and
            // the outer loop ends.
            while (n && !n.next_sibling()) {
                n = n.parent();
                --depth;
            }
            if (n) n = n.next_sibling();
        }
    }

    json Document(const pugi::xml_node& root) {
        if (Named(root, "map")) return Map(root);
        if (Named(root, "tileset")) {
            json j = Tileset(root);
            // Set here and not in Tileset, because a tileset embedded in a map goes through
            // Tileset too and gets no type.
            j["type"] = "tileset";
            return j;
        }
        if (Named(root, "template")) return Template(root);
        TiledJsonReader::Scope at(r, "", Line(root));
        r.Fail(std::string("not a Tiled file: the root element is <") + root.name() + ">");
    }

private:
    // The line is kept under a key of its own, so an error found later in the JSON can still point
    // into the XML.
    json Element(const pugi::xml_node& n) {
        json j = json::object();
        j[TiledJsonReader::kLineKey] = Line(n);
        return j;
    }

    // An absent attribute leaves no key, so the reader's default applies: an object without
    // "visible" is read as visible.
    template <size_t N>
    void Attributes(const pugi::xml_node& n, const Attr (&attrs)[N], json& out) {
        for (const Attr& a : attrs) {
            pugi::xml_attribute x = n.attribute(a.xml);
            if (!x) continue;
            out[a.key] = Value(n, a.xml, x.value(), a.kind);
        }
    }

    // `what` is the name shown in an error: the attribute's, or for a property the property's own.
    json Value(const pugi::xml_node& n, const std::string& what, const char* text, Kind kind) {
        int64_t i = 0;
        double d = 0;
        switch (kind) {
            case Kind::String:
                return text;
            case Kind::Int:
                if (ParseInt(text, i)) return i;
                // Bad does not return, so control never runs on into the next case; the same holds
                // for the cases below.
                Bad(n, what, text, "a whole number");
            case Kind::Float:
                if (ParseFloat(text, d)) return d;
                Bad(n, what, text, "a number");
            case Kind::Bool:
                // Attributes are written as 1 and 0, but the words are taken as well. Bool
                // properties accept the words only.
                if (!std::strcmp(text, "1") || !std::strcmp(text, "true")) return true;
                if (!std::strcmp(text, "0") || !std::strcmp(text, "false")) return false;
                Bad(n, what, text, "0 or 1");
        }
        return nullptr;
    }

    // The Scope adds the element's line to the message. The noreturn mark is what lets callers go
    // without a return after the call.
    [[noreturn]] void Bad(const pugi::xml_node& n, const std::string& what, const char* text,
                          const char* kind) {
        TiledJsonReader::Scope at(r, "", Line(n));
        r.Fail("<" + std::string(n.name()) + "> '" + what + "' must be " + kind + ", got '" + text + "'");
    }

    void PutProperties(const pugi::xml_node& n, json& out) {
        if (pugi::xml_node props = n.child("properties")) out["properties"] = Properties(props);
    }

    json Properties(const pugi::xml_node& props) {
        json list = json::array();
        for (pugi::xml_node p : props.children("property")) {
            json j = Element(p);
            if (pugi::xml_attribute name = p.attribute("name")) j["name"] = name.value();
            // Tiled leaves the type out for strings.
            std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
            j["type"] = type;
            if (pugi::xml_attribute pt = p.attribute("propertytype")) j["propertytype"] = pt.value();
            j["value"] = PropertyValue(p, type);
            list.push_back(std::move(j));
        }
        return list;
    }

    // A class becomes an object keyed by member name, such as {"hp": 3}, and calls itself for
    // classes inside it. The members keep their values but not their declared types.
    json PropertyValue(const pugi::xml_node& p, const std::string& type) {
        if (type == "class") {
            json members = json::object();
            if (pugi::xml_node inner = p.child("properties"))
                for (pugi::xml_node m : inner.children("property")) {
                    std::string t = m.attribute("type") ? m.attribute("type").value() : "string";
                    members[m.attribute("name").value()] = PropertyValue(m, t);
                }
            return members;
        }
        // Multi-line strings are written as the element's text.
        const char* text = p.attribute("value") ? p.attribute("value").value() : p.text().get();
        std::string what = p.attribute("name").value();
        // A reference to an object is the number of that object. Types not named here, such as
        // color and file, stay text.
        if (type == "int" || type == "object") return Value(p, what, text, Kind::Int);
        if (type == "float") return Value(p, what, text, Kind::Float);
        if (type == "bool") {
            if (!std::strcmp(text, "true")) return true;
            if (!std::strcmp(text, "false")) return false;
            Bad(p, what, text, "true or false");
        }
        return text;
    }

    // The "tilesets" and "layers" arrays are set even when empty, so a reader finds both keys in
    // every map.
    json Map(const pugi::xml_node& n) {
        json j = Element(n);
        j["type"] = "map";
        Attributes(n, kMapAttrs, j);
        PutProperties(n, j);
        json tilesets = json::array();
        for (pugi::xml_node ts : n.children("tileset")) tilesets.push_back(Tileset(ts));
        j["tilesets"] = std::move(tilesets);
        j["layers"] = Layers(n);
        return j;
    }

    json Tileset(const pugi::xml_node& n) {
        json j = Element(n);
        Attributes(n, kTilesetAttrs, j);
        if (pugi::xml_node image = n.child("image")) Attributes(image, kImageAttrs, j);
        PutProperties(n, j);
        json tiles = json::array();
        // Only a tile's attributes, image and properties are carried over; an animation or a
        // collision shape inside it is not.
        for (pugi::xml_node t : n.children("tile")) {
            json tile = Element(t);
            Attributes(t, kTileAttrs, tile);
            if (pugi::xml_node image = t.child("image")) Attributes(image, kImageAttrs, tile);
            PutProperties(t, tile);
            tiles.push_back(std::move(tile));
        }
        if (!tiles.empty()) j["tiles"] = std::move(tiles);
        return j;
    }

    // The object's gid stays in the template's own numbering, so the tileset's firstgid and source
    // have to come along for it to be translated to a map's.
    json Template(const pugi::xml_node& n) {
        json j = Element(n);
        j["type"] = "template";
        if (pugi::xml_node ts = n.child("tileset")) {
            json t = Element(ts);
            Attributes(ts, kTilesetAttrs, t);
            j["tileset"] = std::move(t);
        }
        if (pugi::xml_node o = n.child("object")) j["object"] = Object(o);
        return j;
    }

    // Goes through all children in one pass and not kind by kind, because their order in the file
    // is the order in which the layers are drawn. Elements that are no layers, such as tilesets
    // and properties, are skipped.
    json Layers(const pugi::xml_node& parent) {
        json list = json::array();
        for (pugi::xml_node n : parent.children()) {
            const char* kind = Named(n, "layer")         ? "tilelayer"
                               : Named(n, "objectgroup") ? "objectgroup"
                               : Named(n, "imagelayer")  ? "imagelayer"
                               : Named(n, "group")       ? "group"
                                                         : nullptr;
            if (!kind) continue;
            json j = Element(n);
            j["type"] = kind;
            Attributes(n, kLayerAttrs, j);
            PutProperties(n, j);
            if (Named(n, "layer")) {
                if (pugi::xml_node data = n.child("data")) TileData(data, j);
            } else if (Named(n, "objectgroup")) {
                json objects = json::array();
                for (pugi::xml_node o : n.children("object")) objects.push_back(Object(o));
                j["objects"] = std::move(objects);
            } else if (Named(n, "imagelayer")) {
                if (pugi::xml_node image = n.child("image")) j["image"] = image.attribute("source").value();
            } else {
                // Groups nest, so their content is read by the same method, as deep as CheckTree
                // allowed.
                j["layers"] = Layers(n);
            }
            list.push_back(std::move(j));
        }
        return list;
    }

    // Infinite maps split the cells into chunks, others hold them in one run; the layer gets
    // either "chunks" or "data". Encoding and compression stand on the data element and hold for
    // all of its chunks.
    void TileData(const pugi::xml_node& data, json& layer) {
        std::string encoding = data.attribute("encoding").value();
        if (!encoding.empty()) layer["encoding"] = encoding;
        if (pugi::xml_attribute c = data.attribute("compression")) layer["compression"] = c.value();
        if (data.child("chunk")) {
            json chunks = json::array();
            for (pugi::xml_node c : data.children("chunk")) {
                json chunk = Element(c);
                Attributes(c, kChunkAttrs, chunk);
                // The chunk element names no encoding, so that of its parent is passed on.
                chunk["data"] = Cells(c, encoding);
                chunks.push_back(std::move(chunk));
            }
            layer["chunks"] = std::move(chunks);
        } else {
            layer["data"] = Cells(data, encoding);
        }
    }

    // CSV and base64 stay text for the tile data reader; the oldest form,
    // one <tile gid> per cell, becomes the array the JSON form holds.
    json Cells(const pugi::xml_node& n, const std::string& encoding) {
        if (!encoding.empty()) return n.text().get();
        json gids = json::array();
        for (pugi::xml_node t : n.children("tile")) {
            // A missing gid reads as an empty text, which stands for an empty cell and becomes 0.
            const char* gid = t.attribute("gid").value();
            gids.push_back(*gid ? Value(t, "gid", gid, Kind::Int) : json(0));
        }
        return gids;
    }

    json Object(const pugi::xml_node& n) {
        json j = Element(n);
        Attributes(n, kObjectAttrs, j);
        PutProperties(n, j);
        // These shapes are marked by an empty child element; the JSON form has a boolean in its
        // place and leaves it out when false.
        if (n.child("ellipse")) j["ellipse"] = true;
        if (n.child("point")) j["point"] = true;
        if (pugi::xml_node p = n.child("polygon")) j["polygon"] = Points(p);
        if (pugi::xml_node p = n.child("polyline")) j["polyline"] = Points(p);
        return j;
    }

    // "x,y x,y ..."
    json Points(const pugi::xml_node& n) {
        // "0,0 16,-8" gives two points with x and y, the form that ReadPoints takes apart again.
        json list = json::array();
        std::string text = n.attribute("points").value();
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find(' ', at);
            if (end == std::string::npos) end = text.size();
            std::string pair = text.substr(at, end - at);
            // Steps over the space. After the last pair this lies past the end of the text, which
            // stops the loop.
            at = end + 1;
            // Two spaces in a row, or one at the start, give an empty piece.
            if (pair.empty()) continue;
            size_t comma = pair.find(',');
            double x = 0, y = 0;
            // Only the first comma splits the pair, so "1,2,3" leaves "2,3" for y and is refused
            // by ParseFloat.
            if (comma == std::string::npos || !ParseFloat(pair.substr(0, comma).c_str(), x) ||
                !ParseFloat(pair.substr(comma + 1).c_str(), y))
                Bad(n, "points", pair.c_str(), "a list of x,y pairs");
            list.push_back({{"x", x}, {"y", y}});
        }
        return list;
    }

    TiledJsonReader& r;
    std::vector<size_t> lineStarts;
};

}  // namespace

// Looks past a UTF-8 byte order mark and white space at the first real character. JSON cannot
// begin with '<', so that one character tells the two forms apart; an empty text is not XML.
bool LooksLikeXml(const std::string& text) {
    size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return i < text.size() && text[i] == '<';
}

// The cheap checks on size and '<' come before the parse, as the tree takes far more memory than
// the text.
json ReadTiledXml(TiledJsonReader& r, const std::string& text) {
    if (text.size() > TiledLimits::kMaxFileBytes)
        r.Fail("larger than " + std::to_string(TiledLimits::kMaxFileBytes >> 20) + " MiB");
    // Every element opens with '<': counting them first keeps a flood of
    // tiny elements from being parsed at all.
    if (size_t(std::count(text.begin(), text.end(), '<')) > 2 * TiledLimits::kMaxElements)
        r.Fail("more than " + std::to_string(TiledLimits::kMaxElements) + " elements");
    Converter converter(r, text);
    pugi::xml_document doc;
    // parse_default drops the DOCTYPE, so parse_doctype is needed for CheckTree to see it. Fixing
    // the encoding to UTF-8 keeps pugixml from guessing another and converting the text, which
    // would put its offsets out of step with the line table.
    pugi::xml_parse_result result = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result) {
        TiledJsonReader::Scope at(r, "", converter.Line(result.offset));
        r.Fail(std::string("not valid XML: ") + result.description());
    }
    converter.CheckTree(doc);
    // This passes over the XML declaration, comments and the DOCTYPE to the first element.
    pugi::xml_node root = doc.document_element();
    if (!root) r.Fail("not a Tiled file: no root element");
    return converter.Document(root);
}

}  // namespace engine
