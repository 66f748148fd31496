// pakuso-stage export S DATA MAP.tmx: a stage of a data folder (or a mod laid out as one) as a
// Tiled map: its tile map as a tile layer, its terrain segments as lines of their kind, its enemies
// and items as point objects with their fields as properties, its background as an image layer
// and the world's fixed places as locked objects. pakuso-stage import MAP.tmx DIR: the map's stage
// written back as the game's files in DIR (mapdat/, blockmat/, csv/). Lines that were not edited
// come back byte for byte; an edited one is written in the files' usual form.
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

namespace {

// The grid and the world agree: 128 columns of 160 are the width of 20480, and 36 rows of 160 are
// the 5760 of the tallest stage. A change to one needs the others changed with it.
constexpr int Columns = 128, Rows = 36, Cell = 160, WorldWidth = 20480;
constexpr int TileCount = 33; // tile numbers 0..32: the letters A to a

// The files of stage s (0 to 4; the final stage shares the fourth's terrain and tiles), relative
// to the data folder.
struct StageFiles {
    std::string terrain, tiles, enemies, items, background;
};
// Two numberings meet here: the maps and pictures count from 1, the lists from 0. Stage 0 gives
// mapdat/stage1map.txt but csv/stage0.csv; stage 4 gives mapdat/stage4map.txt, as stage 3 does,
// with its own csv/stage4.csv and csv/item4.csv.
StageFiles FilesOf(int s) {
    int n = s < 4 ? s + 1 : 4;
    return {"mapdat/stage" + std::to_string(n) + "map.txt",
            "blockmat/stage" + std::to_string(n) + ".txt", "csv/stage" + std::to_string(s) + ".csv",
            "csv/item" + std::to_string(s) + ".csv",
            "img/stage" + std::to_string(n) + "/stage" + std::to_string(n) + ".jpg"};
}
// In cells of 160, 5760 is all 36 rows of the tile map and 1440 the height of nine. Only the lines
// of the fixed places use it; the map itself has 36 rows for every stage.
int WorldHeightOf(int s) {
    return s == 0 ? 5760 : 1440;
}

// The picture of tile t in stage s as the game loads it ("" for a tile the stage draws nothing
// for; the fourth stage's are cells of one sheet, shown whole).
std::string TilePicture(int s, int t) {
    static const char* const first[] = {"block_top", "block_01", "kaidan_01", "kaidan_02",
                                        "kaidan_03"};
    if ((s == 0 || s == 4) && t <= 4)
        return std::string("img/stage1/block/") + first[t] + ".png";
    // The pictures count from 01 where the tiles count from 10: tile 10 is tera_01.png and tile 19
    // is tera_10.png.
    if (s == 1 && t >= 10 && t <= 19) {
        char name[48];
        snprintf(name, sizeof name, "img/stage2/tera/tera_%02d.png", t - 9);
        return name;
    }
    // Tiles 5 to 7 are the pictures kaidan_04 to kaidan_06, hence the one taken off.
    if (s == 2 && t >= 5 && t <= 7)
        return "img/stage1/block/kaidan_0" + std::to_string(t - 1) + ".png";
    if (s == 3 && t >= 8)
        return "img/stage4/big_sakura.png";
    return "";
}

// Binary, so that CR LF reaches SplitLines as it is in the file on every platform; text mode could
// turn it into LF and the layout would be lost.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary for the same reason as in ReadFile: the text already has the line ends it is to have. The
// folders on the way are made first, so an import can go to a new DIR.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// A text's lines, its line end (CR LF or LF, the first one's) and whether its last line has one.
struct Lines {
    std::vector<std::string> lines;
    bool crlf = false, endsWithLineEnd = false;
};
// Only the first line end decides, and the text is cut at that kind alone. A stray end of the
// other kind leaves its CR or LF inside a line, so JoinLines with the same two flags gives the
// text back exactly. "a\r\nb" becomes the lines a and b with crlf set and endsWithLineEnd not; an
// empty text has no lines.
Lines SplitLines(const std::string& text) {
    Lines l;
    size_t first = text.find('\n');
    l.crlf = first != std::string::npos && first > 0 && text[first - 1] == '\r';
    std::string end = l.crlf ? "\r\n" : "\n";
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find(end, p);
        // The rest has no line end after it: it is the last line, and endsWithLineEnd stays false.
        if (e == std::string::npos) {
            l.lines.push_back(text.substr(p));
            return l;
        }
        l.lines.push_back(text.substr(p, e - p));
        p = e + end.size();
    }
    l.endsWithLineEnd = !text.empty();
    return l;
}
// The reverse of SplitLines: an end between each two lines, and one after the last only if asked
// for. No lines give an empty text whatever the flags are.
std::string JoinLines(const std::vector<std::string>& lines, bool crlf, bool endsWithLineEnd) {
    std::string text, end = crlf ? "\r\n" : "\n";
    for (size_t i = 0; i < lines.size(); i++)
        text += lines[i] + (i + 1 < lines.size() || endsWithLineEnd ? end : "");
    return text;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');)
        fields.push_back(f);
    // getline gives nothing for an empty field after the last comma, so it is added here: "1,2,"
    // is three fields. Without it such a line would fail the count of fields. An empty line has no
    // fields.
    if (!line.empty() && line.back() == ',')
        fields.push_back("");
    return fields;
}

// Takes off blanks and tabs only; line breaks stay. A text of nothing else becomes empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A number as the files write one: whole where it is whole.
std::string NumberText(double v) {
    // Coordinates come back from the XML as doubles, so one within 1e-9 of a whole number is
    // written without a point: 300.0 gives 300. Others get the six significant digits of %g, as
    // 12.5 does.
    char text[64];
    if (std::fabs(v - std::round(v)) < 1e-9)
        snprintf(text, sizeof text, "%.0f", v);
    else
        snprintf(text, sizeof text, "%g", v);
    return text;
}

// Compares by value, so a field written " 100" or "100.0" still equals 100 and its line can be
// kept. The whole field must be a number: an empty one, or one with other text after the digits,
// is never the same.
bool SameNumber(const std::string& a, double b) {
    char* end = nullptr;
    std::string t = Trim(a);
    double v = strtod(t.c_str(), &end);
    return end && *end == 0 && !t.empty() && std::fabs(v - b) < 1e-9;
}

// The kind follows from the direction in which the segment is drawn, with a margin of 20 degrees.
// Angles between 70 and 110 degrees either way are a wall, those under 45 a floor, those over 160
// a ceiling, and the rest nothing. So (0,0) to (100,0) is a floor, the same line from right to
// left a ceiling, and (0,0) to (100,200), at about 63 degrees, nothing. The import does not read
// the kind back; it works from the points.
const char* KindName(int x1, int y1, int x2, int y2) {
    double a = std::fabs(std::atan2((double)(y2 - y1), (double)(x2 - x1)));
    const double pi = 3.14159263, margin = pi / 9;
    if (std::fabs(pi / 2 - a) < margin)
        return "wall";
    if (a < pi / 4)
        return "floor";
    return pi - a < margin ? "ceiling" : "nothing";
}

// A property; one of several lines as the element's text, as Tiled writes it (an attribute's line
// ends would be read as blanks).
void Property(XMLPrinter& p, const char* name, const std::string& value) {
    p.OpenElement("property");
    p.PushAttribute("name", name);
    if (value.find('\n') == std::string::npos)
        p.PushAttribute("value", value.c_str());
    else
        p.PushText(value.c_str());
    p.CloseElement(true);
}

// One file's line layout as map properties: its line end and its last line's.
void LayoutProperties(XMLPrinter& p, const std::string& prefix, const Lines& l) {
    // The prefix tells which file is meant. Crlf and LastLineEnd read these names and values back,
    // so both sides must change together.
    Property(p, (prefix + "-line-end").c_str(), l.crlf ? "crlf" : "lf");
    Property(p, (prefix + "-last-line-end").c_str(), l.endsWithLineEnd ? "yes" : "no");
}

// The entries of a list: two header lines, then an entry a line (a line of "//" a comment on the
// entry after it). Each object: a point at its place, its other fields as properties, its line as
// it was.
struct ListShape {
    const char* name;
    // The number of comma-separated fields in an entry, and the positions of x and y among them,
    // counted from 0.
    int fields, xField, yField;
    // In the order of the file's columns. Export and import both step through them with a counter
    // that skips x and y, so there must be exactly two fewer than fields: 7 for the enemies' 9, 3
    // for the items' 5.
    std::vector<const char*> fieldNames; // the properties of the fields but x and y
};
const ListShape EnemyShape = {
    "enemies",
    9,
    4,
    5,
    {"slot", "behaviour", "picture", "reach", "life", "box height", "box width"}};
const ListShape ItemShape = {"items", 5, 1, 2, {"slot", "radius", "kind"}};

// Entries take their ids from nextId in file order, which is the order the import sorts them back
// into. Comment lines are gathered until an entry comes and go with it, so they move along when it
// is deleted or reordered.
void ExportList(XMLPrinter& p, const ListShape& shape, const Lines& l, int* nextId,
                const std::string& file) {
    if (l.lines.size() < 2)
        throw std::runtime_error(file + ": it has not its two header lines");
    p.OpenElement("objectgroup");
    p.PushAttribute("id", *nextId + 100);
    p.PushAttribute("name", shape.name);
    p.OpenElement("properties");
    // The two header lines are kept whole in one property; ImportList cuts them apart at the line
    // break.
    Property(p, "header", l.lines[0] + "\n" + l.lines[1]);
    LayoutProperties(p, "file", l);
    std::string comment;
    p.CloseElement();
    for (size_t i = 2; i < l.lines.size(); i++) {
        const std::string& line = l.lines[i];
        // Blank lines are gathered like comments, so the spacing between entries has a place in
        // the map too.
        if (Trim(line).rfind("/", 0) == 0 || Trim(line).empty()) {
            comment += (comment.empty() ? "" : "\n") + line;
            continue;
        }
        std::vector<std::string> f = SplitFields(line);
        // A slash anywhere stops the export, so an entry with a comment behind it is refused
        // instead of having the comment taken for part of a field.
        if ((int)f.size() != shape.fields || line.find('/') != std::string::npos)
            throw std::runtime_error(file + ":" + std::to_string(i + 1) + ": not one entry of " +
                                     std::to_string(shape.fields) +
                                     " fields (pakuso-stage keeps lists of an entry a line)");
        p.OpenElement("object");
        p.PushAttribute("id", (*nextId)++);
        p.PushAttribute("type", shape.name == std::string("enemies") ? "enemy" : "item");
        // The file's own text goes in, not a number read from it, so nothing is rounded on the way
        // out.
        p.PushAttribute("x", Trim(f[shape.xField]).c_str());
        p.PushAttribute("y", Trim(f[shape.yField]).c_str());
        p.OpenElement("properties");
        int k = 0;
        for (int field = 0; field < shape.fields; field++)
            if (field != shape.xField && field != shape.yField)
                Property(p, shape.fieldNames[k++], Trim(f[field]));
        // Untrimmed, since ImportList writes this text back when no field has changed.
        Property(p, "line", line);
        if (!comment.empty())
            Property(p, "comment", comment);
        // Each comment belongs to one entry; left uncleared it would be repeated before all the
        // later ones.
        comment.clear();
        p.CloseElement();
        // An empty point element is how Tiled tells a point from a rectangle of no size.
        p.OpenElement("point");
        p.CloseElement();
        p.CloseElement();
    }
    if (!comment.empty()) {
        p.OpenElement("properties");
        Property(p, "end", comment);
        p.CloseElement();
    }
    p.CloseElement();
}

void ExportTerrain(XMLPrinter& p, const Lines& l, int* nextId, const std::string& file) {
    p.OpenElement("objectgroup");
    p.PushAttribute("id", 2);
    p.PushAttribute("name", "terrain");
    p.OpenElement("properties");
    LayoutProperties(p, "file", l);
    p.CloseElement();
    for (size_t i = 0; i < l.lines.size(); i++) {
        int x1, y1, x2, y2;
        // The blanks in the format match any amount of white space, none included. Text after the
        // fourth number is not looked at, but it stays in the "line" property.
        if (sscanf(l.lines[i].c_str(), "%d , %d , %d , %d", &x1, &y1, &x2, &y2) != 4)
            throw std::runtime_error(file + ":" + std::to_string(i + 1) + ": not four numbers");
        p.OpenElement("object");
        p.PushAttribute("id", (*nextId)++);
        p.PushAttribute("type", KindName(x1, y1, x2, y2));
        p.PushAttribute("x", x1);
        p.PushAttribute("y", y1);
        p.OpenElement("properties");
        Property(p, "line", l.lines[i]);
        p.CloseElement();
        p.OpenElement("polyline");
        p.PushAttribute("points",
                        ("0,0 " + std::to_string(x2 - x1) + "," + std::to_string(y2 - y1)).c_str());
        p.CloseElement();
        p.CloseElement();
    }
    p.CloseElement();
}

// The tiles: the tile numbers 0..32 as gid 1..33, each its picture where the stage loads one.
void WriteTileset(XMLPrinter& p, int stage, const fs::path& data) {
    p.OpenElement("tileset");
    // Tile numbers move up by one because gid 0 is an empty cell in Tiled. WriteTileLayer and
    // ImportTiles count on this 1.
    p.PushAttribute("firstgid", 1);
    p.PushAttribute("name", "tiles");
    p.PushAttribute("tilewidth", Cell);
    p.PushAttribute("tileheight", Cell);
    p.PushAttribute("tilecount", TileCount);
    // No columns: the tileset is a collection of single pictures, not one sheet cut into cells.
    p.PushAttribute("columns", 0);
    for (int t = 0; t < TileCount; t++) {
        p.OpenElement("tile");
        p.PushAttribute("id", t);
        p.OpenElement("image");
        p.PushAttribute("width", Cell);
        p.PushAttribute("height", Cell);
        std::string picture = TilePicture(stage, t);
        // Absolute, because Tiled takes a relative path from the map's folder, and the map may be
        // written anywhere.
        p.PushAttribute("source",
                        (fs::absolute(data) / (picture.empty() ? "img/no-tile.png" : picture))
                            .string()
                            .c_str());
        p.CloseElement();
        p.CloseElement();
    }
    p.CloseElement();
}

// Only something to draw over: it is locked, and the import never looks at it.
void WriteBackground(XMLPrinter& p, const fs::path& picture) {
    p.OpenElement("imagelayer");
    p.PushAttribute("id", 1);
    p.PushAttribute("name", "background");
    p.PushAttribute("locked", 1);
    p.OpenElement("image");
    p.PushAttribute("source", fs::absolute(picture).string().c_str());
    p.CloseElement();
    p.CloseElement();
}

// Rows and columns are indexed directly, so the tiles must already be 36 lines of 128 letters. 'A'
// is written as 1 and 'a', 32 places after it in ASCII, as 33.
void WriteTileLayer(XMLPrinter& p, const Lines& tiles) {
    p.OpenElement("layer");
    p.PushAttribute("id", 105);
    p.PushAttribute("name", "tiles");
    p.PushAttribute("width", Columns);
    p.PushAttribute("height", Rows);
    p.OpenElement("data");
    p.PushAttribute("encoding", "csv");
    std::string csv = "\n";
    for (int r = 0; r < Rows; r++) {
        for (int c = 0; c < Columns; c++)
            csv += std::to_string(tiles.lines[r][c] - 'A' + 1) +
                   (r == Rows - 1 && c == Columns - 1 ? "" : ",");
        csv += "\n";
    }
    p.PushText(csv.c_str());
    p.CloseElement();
    p.CloseElement();
}

// Everything is read and built in memory first and the map is written last, so input that is
// refused leaves an older map as it was. One id counter runs through terrain, enemies, items and
// fixed places, which keeps object ids unique over the whole map.
void Export(int stage, const fs::path& data, const fs::path& out) {
    StageFiles f = FilesOf(stage);
    Lines terrain = SplitLines(ReadFile(data / f.terrain));
    Lines tiles = SplitLines(ReadFile(data / f.tiles));
    Lines enemies = SplitLines(ReadFile(data / f.enemies));
    Lines items = SplitLines(ReadFile(data / f.items));
    if ((int)tiles.lines.size() != Rows)
        throw std::runtime_error(f.tiles + ": not 36 lines of 128 letters");
    for (const std::string& row : tiles.lines)
        for (char c : row)
            if ((int)row.size() != Columns || c < 'A' || c - 'A' >= TileCount)
                throw std::runtime_error(f.tiles + ": not 36 lines of 128 letters A to a");
    XMLPrinter p;
    p.PushHeader(false, true);
    p.OpenElement("map");
    // nextobjectid is where Tiled starts numbering new objects. Far above the ids given here, it
    // makes added objects sort after the exported ones in ObjectsOf.
    for (auto [name, value] :
         std::vector<std::pair<const char*, std::string>>{{"version", "1.8"},
                                                          {"orientation", "orthogonal"},
                                                          {"renderorder", "right-down"},
                                                          {"width", std::to_string(Columns)},
                                                          {"height", std::to_string(Rows)},
                                                          {"tilewidth", std::to_string(Cell)},
                                                          {"tileheight", std::to_string(Cell)},
                                                          {"infinite", "0"},
                                                          {"nextlayerid", "106"},
                                                          {"nextobjectid", "100000"}})
        p.PushAttribute(name, value.c_str());
    p.OpenElement("properties");
    Property(p, "stage", std::to_string(stage));
    // The tile file's layout is kept on the map itself, not on the tile layer; ImportTiles looks
    // for it there.
    LayoutProperties(p, "tiles", tiles);
    p.CloseElement();
    WriteTileset(p, stage, data);
    WriteBackground(p, data / f.background);
    WriteTileLayer(p, tiles);
    int nextId = 1;
    ExportTerrain(p, terrain, &nextId, f.terrain);
    ExportList(p, EnemyShape, enemies, &nextId, f.enemies);
    ExportList(p, ItemShape, items, &nextId, f.items);
    // The world's fixed places, for reference: locked, and not read back.
    p.OpenElement("objectgroup");
    p.PushAttribute("id", 104);
    p.PushAttribute("name", "fixed places");
    p.PushAttribute("locked", 1);
    // An upright line at x from the top of the world down to the given height. It takes its ids
    // from the same counter as the objects before it.
    auto line = [&](const char* name, int x, int height) {
        p.OpenElement("object");
        p.PushAttribute("id", nextId++);
        p.PushAttribute("name", name);
        p.PushAttribute("x", x);
        p.PushAttribute("y", 0);
        p.OpenElement("polyline");
        p.PushAttribute("points", ("0,0 0," + std::to_string(height)).c_str());
        p.CloseElement();
        p.CloseElement();
    };
    line("arena wall", 19520, WorldHeightOf(stage));
    line("boss trigger", 19880, WorldHeightOf(stage));
    line("world's end", WorldWidth, WorldHeightOf(stage));
    p.CloseElement();
    p.CloseElement();
    WriteFile(out, p.CStr());
}

// --- Import -------------------------------------------------------------------------------

// A property of a map, a layer or an object (null for none).
const XMLElement* FindProperty(const XMLElement* owner, const char* name) {
    const XMLElement* props = owner->FirstChildElement("properties");
    for (const XMLElement* p = props ? props->FirstChildElement("property") : nullptr; p;
         p = p->NextSiblingElement("property"))
        if (p->Attribute("name") && strcmp(p->Attribute("name"), name) == 0)
            return p;
    return nullptr;
}

bool HasProperty(const XMLElement* owner, const char* name) {
    return FindProperty(owner, name) != nullptr;
}

// A property that is missing and one that is empty both give an empty text; HasProperty tells them
// apart.
std::string PropertyOf(const XMLElement* owner, const char* name) {
    const XMLElement* p = FindProperty(owner, name);
    if (!p)
        return "";
    const char* v = p->Attribute("value");
    if (!v)
        v = p->GetText(); // Tiled writes a value of several lines as the element's text
    return v ? v : "";
}

// Layers are found by name among the map's direct children, so one renamed in Tiled, or moved into
// a group there, is not found and the import stops.
const XMLElement* Group(const XMLElement* map, const char* name) {
    for (const XMLElement* g = map->FirstChildElement("objectgroup"); g;
         g = g->NextSiblingElement("objectgroup"))
        if (g->Attribute("name") && strcmp(g->Attribute("name"), name) == 0)
            return g;
    throw std::runtime_error(std::string("the map has no object layer \"") + name + "\"");
}

// The objects of a layer in the order of their ids (those added in Tiled come last).
std::vector<const XMLElement*> ObjectsOf(const XMLElement* group) {
    std::map<int, const XMLElement*> byId;
    for (const XMLElement* o = group->FirstChildElement("object"); o;
         o = o->NextSiblingElement("object"))
        byId[o->IntAttribute("id")] = o;
    std::vector<const XMLElement*> objects;
    for (auto& [id, o] : byId)
        objects.push_back(o);
    return objects;
}

// Anything but "lf", a missing property included, means CR LF.
bool Crlf(const XMLElement* owner, const std::string& prefix) {
    return PropertyOf(owner, (prefix + "-line-end").c_str()) != "lf";
}
// Likewise a missing property means that the last line has its end.
bool LastLineEnd(const XMLElement* owner, const std::string& prefix) {
    return PropertyOf(owner, (prefix + "-last-line-end").c_str()) != "no";
}

// Turns each polyline back into a line of four whole numbers, keeping the old text where the
// numbers are still the same.
std::string ImportTerrain(const XMLElement* map) {
    const XMLElement* g = Group(map, "terrain");
    std::vector<std::string> lines;
    for (const XMLElement* o : ObjectsOf(g)) {
        const XMLElement* poly = o->FirstChildElement("polyline");
        // Other shapes on the layer, such as a rectangle or a point, are passed over without an
        // error.
        if (!poly)
            continue;
        double x = o->DoubleAttribute("x"), y = o->DoubleAttribute("y"), dx = 0, dy = 0;
        // The first point is read but not stored, so a full match counts 2, not 4. The second is
        // an offset from the object's x and y.
        if (sscanf(poly->Attribute("points") ? poly->Attribute("points") : "", "%*f,%*f %lf,%lf",
                   &dx, &dy) != 2)
            throw std::runtime_error("a terrain line of other than two points");
        // The sum is rounded, not its parts, so that ends which met in Tiled still meet. With x
        // 10.4 and dx 5.4 the end is 15.8 and becomes 16, as does another line that starts at
        // 15.8; rounded apart they would give 10 + 5 = 15.
        long x1 = std::lround(x), y1 = std::lround(y), x2 = std::lround(x + dx),
             y2 = std::lround(y + dy);
        // An object added in Tiled has no such property and fails the match. A copy brings the old
        // line along, but once moved its numbers differ, so it is written anew.
        std::string was = PropertyOf(o, "line");
        int a, b, c, d;
        if (sscanf(was.c_str(), "%d , %d , %d , %d", &a, &b, &c, &d) == 4 && a == x1 && b == y1 &&
            c == x2 && d == y2)
            lines.push_back(was); // as it was written
        else
            lines.push_back(std::to_string(x1) + ", " + std::to_string(y1) + ", " +
                            std::to_string(x2) + ", " + std::to_string(y2));
    }
    return JoinLines(lines, Crlf(g, "file"), LastLineEnd(g, "file"));
}

// Puts a list together again: the two header lines, then each object's comment lines followed by
// its entry.
std::string ImportList(const XMLElement* map, const ListShape& shape) {
    const XMLElement* g = Group(map, shape.name);
    std::vector<std::string> lines;
    std::string header = PropertyOf(g, "header");
    size_t cut = header.find('\n');
    lines.push_back(header.substr(0, cut));
    lines.push_back(cut == std::string::npos ? "" : header.substr(cut + 1));
    for (const XMLElement* o : ObjectsOf(g)) {
        std::string comment = PropertyOf(o, "comment");
        if (HasProperty(o, "comment")) {
            std::stringstream s(comment);
            for (std::string c; std::getline(s, c);)
                lines.push_back(c);
        }
        double x = o->DoubleAttribute("x"), y = o->DoubleAttribute("y");
        std::vector<std::string> fields(shape.fields);
        int k = 0;
        // Every field is built from the map first: x and y from where the object stands, the
        // others from their properties. A property the object does not have gives an empty field.
        for (int field = 0; field < shape.fields; field++)
            if (field == shape.xField)
                fields[field] = NumberText(x);
            else if (field == shape.yField)
                fields[field] = NumberText(y);
            else
                fields[field] = PropertyOf(o, shape.fieldNames[k++]);
        // The line as it was written, where nothing of it changed.
        std::string was = PropertyOf(o, "line");
        std::vector<std::string> old = SplitFields(was);
        // The count is checked first, as the loop indexes old by field. An added object has no old
        // line, so it has no fields and is never the same.
        bool same = (int)old.size() == shape.fields;
        // x and y are compared as numbers and the rest as trimmed text, the way ExportList wrote
        // them. A single difference gives up the old line, its blanks with it.
        for (int field = 0; same && field < shape.fields; field++)
            same = field == shape.xField   ? SameNumber(old[field], x)
                   : field == shape.yField ? SameNumber(old[field], y)
                                           : Trim(old[field]) == fields[field];
        std::string line;
        for (int field = 0; field < shape.fields; field++)
            line += (field ? "," : "") + fields[field];
        lines.push_back(same ? was : line);
    }
    std::string end = PropertyOf(g, "end");
    if (HasProperty(g, "end")) {
        std::stringstream s(end);
        for (std::string c; std::getline(s, c);)
            lines.push_back(c);
    }
    return JoinLines(lines, Crlf(g, "file"), LastLineEnd(g, "file"));
}

std::string ImportTiles(const XMLElement* map) {
    const XMLElement* layer = nullptr;
    for (const XMLElement* l = map->FirstChildElement("layer"); l;
         l = l->NextSiblingElement("layer"))
        if (l->Attribute("name") && strcmp(l->Attribute("name"), "tiles") == 0)
            layer = l;
    const XMLElement* data = layer ? layer->FirstChildElement("data") : nullptr;
    // Tiled can also store layers as base64 or as XML elements; only CSV is read here.
    if (!data || !data->Attribute("encoding") || strcmp(data->Attribute("encoding"), "csv") != 0)
        throw std::runtime_error("the map's tile layer \"tiles\" is not in CSV");
    // Starts as all air, so cells missing from the end of the data stay 'a'. Numbers past the last
    // cell are ignored.
    std::vector<std::string> rows(Rows, std::string(Columns, 'a'));
    std::stringstream s(data->GetText() ? data->GetText() : "");
    int cell = 0;
    for (std::string number; std::getline(s, number, ',') && cell < Rows * Columns; cell++) {
        // A row's first number has a line break in front of it, which Trim leaves and strtol
        // skips.
        long gid = strtol(Trim(number).c_str(), nullptr, 10) & 0x1FFFFFFF; // no flips
        // An empty cell in Tiled is the empty air of the demo's stages.
        char letter = gid <= 0 || gid > TileCount ? 'a' : (char)('A' + gid - 1);
        rows[cell / Columns][cell % Columns] = letter;
    }
    return JoinLines(rows, Crlf(map, "tiles"), LastLineEnd(map, "tiles"));
}

// The stage kept in the map picks the file names, so the user need not give it again. Each file is
// written as soon as its text is made; if a later layer is missing, the files before it have
// already been written.
void Import(const fs::path& tmx, const fs::path& out) {
    XMLDocument doc;
    if (doc.LoadFile(tmx.string().c_str()) != tinyxml2::XML_SUCCESS)
        throw std::runtime_error("cannot read the map " + tmx.string() + ": " + doc.ErrorStr());
    const XMLElement* map = doc.FirstChildElement("map");
    if (!map)
        throw std::runtime_error(tmx.string() + " is not a Tiled map");
    std::string stageText = PropertyOf(map, "stage");
    int stage = atoi(stageText.c_str());
    // atoi gives 0 for an empty text, so without the first test a map that has no stage property
    // would be imported as stage 0.
    if (stageText.empty() || stage < 0 || stage > 4)
        throw std::runtime_error("the map says no stage (its property \"stage\", 0 to 4)");
    StageFiles f = FilesOf(stage);
    WriteFile(out / f.terrain, ImportTerrain(map));
    WriteFile(out / f.tiles, ImportTiles(map));
    WriteFile(out / f.enemies, ImportList(map, EnemyShape));
    WriteFile(out / f.items, ImportList(map, ItemShape));
}

const char Usage[] =
    "usage: pakuso-stage export S DATA MAP.tmx  (stage S, 0 to 4, of the data folder DATA)\n"
    "       pakuso-stage import MAP.tmx DIR     (writes DIR/mapdat, DIR/blockmat, DIR/csv)\n";

} // namespace

// Returns 0 when the work is done, 1 when it failed with a message, and 2 with the usage text when
// the arguments fit neither command.
int main(int argc, char** argv) {
    try {
        if (argc == 5 && strcmp(argv[1], "export") == 0) {
            int stage = atoi(argv[2]);
            if (stage < 0 || stage > 4 || strlen(argv[2]) != 1)
                throw std::runtime_error("the stage is 0 to 4");
            Export(stage, argv[3], argv[4]);
            return 0;
        }
        if (argc == 4 && strcmp(argv[1], "import") == 0) {
            Import(argv[2], argv[3]);
            return 0;
        }
    } catch (const std::exception& e) {
        fprintf(stderr, "pakuso-stage: %s\n", e.what());
        return 1;
    }
    fprintf(stderr, "%s", Usage);
    return 2;
}
