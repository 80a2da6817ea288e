// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProportionalDigitsFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorvane::testing {
namespace {

// Builds a small TrueType font in memory, table by table, and registers it with Qt's font
// database. One glyph list drives the outlines, advances, character map and glyph counts, so glyph
// numbers agree between tables. The finished tables go into a sorted map that is walked twice,
// first for the directory of checksums and offsets, then for the bodies. The family name is worked
// out on the first request and kept.
constexpr int unitsPerEm = 1000;
constexpr int ascender = 800;
constexpr int descender = -200;

// Big-endian writer of the font's tables.
class Bytes {
public:
    Bytes& u8(std::uint8_t value)
    {
        data.push_back(static_cast<char>(value));
        return *this;
    }
    // Keeps the low 16 bits, so a negative value comes out in two's complement: the descender -200
    // is written as FF 38.
    Bytes& u16(int value)
    {
        const auto v = static_cast<std::uint16_t>(value);
        return u8(std::uint8_t(v >> 8)).u8(std::uint8_t(v & 0xFF));
    }
    Bytes& u32(std::uint32_t value) { return u16(int(value >> 16)).u16(int(value & 0xFFFF)); }
    Bytes& zeros(int count)
    {
        data.append(count, '\0');
        return *this;
    }
    Bytes& bytes(const QByteArray& more)
    {
        data.append(more);
        return *this;
    }
    void padTo4()
    {
        while (data.size() % 4)
            data.append('\0');
    }

    QByteArray data;
};

// Adds the table up as big-endian 32-bit words, letting the unsigned sum wrap. Only a copy is
// padded, so the directory can still record the table's unpadded length.
std::uint32_t checksum(const QByteArray& table)
{
    QByteArray padded = table;
    while (padded.size() % 4)
        padded.append('\0');
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += (std::uint32_t(std::uint8_t(padded[i])) << 24) | (std::uint32_t(std::uint8_t(padded[i + 1])) << 16)
            | (std::uint32_t(std::uint8_t(padded[i + 2])) << 8) | std::uint32_t(std::uint8_t(padded[i + 3]));
    return sum;
}

// The search fields a binary search over `count` entries of `unitSize` bytes
// needs: the search range, its log2 and the range shift.
Bytes& searchFields(Bytes& bytes, int count, int unitSize)
{
    int power = 1;
    int log = 0;
    // Ends with the largest power of two not above count: ten entries of 16 bytes give power 8 and
    // log 3, so 128, 3 and 32 are written.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    return bytes.u16(unitSize * power).u16(log).u16(unitSize * (count - power));
}

struct Glyph {
    char32_t character; // 0 for the missing-glyph box
    int advance;
};

// Glyph order: the missing glyph, then the characters in ascending order, so
// that each run of consecutive characters maps with one cmap segment.
const std::vector<Glyph>& glyphs()
{
    // The index here is the glyph number. A character added beyond either end of the range also
    // changes the first and last character written to the OS/2 table.
    static const std::vector<Glyph> all{
        {0, 500},   {U' ', 300}, {U'-', 350}, {U'.', 250}, {U'0', 700}, {U'1', 350}, {U'2', 600},
        {U'3', 580}, {U'4', 640}, {U'5', 560}, {U'6', 620}, {U'7', 500}, {U'8', 700}, {U'9', 620},
        {U'e', 560},
    };
    return all;
}

QByteArray glyphBox(int advance)
{
    // One contour, a box from 10% to 90% of the advance and from the
    // baseline to the ascender; on-curve points as 16-bit deltas.
    const int left = advance / 10;
    const int right = advance - advance / 10;
    Bytes glyph;
    glyph.u16(1).u16(left).u16(0).u16(right).u16(ascender); // contours and bounds
    glyph.u16(3).u16(0);                                    // last point, no instructions
    for (int i = 0; i < 4; ++i)
        glyph.u8(0x01);
    // Each delta counts from the point before, the first from the origin. Advance 700 gives left
    // 70 and right 630, so the points are (70,0), (630,0), (630,800) and (70,800).
    for (int dx : {left, right - left, 0, left - right})
        glyph.u16(dx);
    for (int dy : {0, 0, ascender, 0})
        glyph.u16(dy);
    return glyph.data;
}

QByteArray nameTable(const QString& family)
{
    // The map keeps the records sorted by name id, as the format requires; the PostScript name, id
    // 6, may not contain spaces.
    const std::map<int, QString> names{{1, family}, {2, QStringLiteral("Regular")}, {4, family},
                                       {6, QString(family).remove(QLatin1Char(' '))}};
    Bytes strings;
    Bytes records;
    for (const auto& [id, text] : names) {
        const int offset = int(strings.data.size());
        for (const QChar c : text)
            strings.u16(c.unicode());
        // Length and offset are in bytes, the offset from the start of the strings: the
        // 28-character family takes 56 bytes, so "Regular" starts at 56.
        records.u16(3).u16(1).u16(0x409).u16(id).u16(int(strings.data.size()) - offset).u16(offset);
    }
    Bytes table;
    table.u16(0).u16(int(names.size())).u16(6 + 12 * int(names.size()));
    return table.bytes(records.data).bytes(strings.data).data;
}

QByteArray cmapTable()
{
    // Segments of consecutive characters with consecutive glyphs, then the
    // closing 0xFFFF segment.
    struct Segment {
        int start, end, delta;
    };
    std::vector<Segment> segments;
    const auto& all = glyphs();
    for (std::size_t g = 1; g < all.size(); ++g) {
        const int c = int(all[g].character);
        // A segment grows only while character and glyph number rise together. "-" and "." are
        // glyphs 2 and 3, both with delta -43, and share one; "0" is glyph 4 with delta -44 and
        // starts another.
        if (!segments.empty() && segments.back().end + 1 == c && segments.back().delta == int(g) - c)
            segments.back().end = c;
        else
            segments.push_back({c, c, int(g) - c});
    }
    // Glyph numbers are taken modulo 65536, so delta 1 sends 0xFFFF to glyph 0, the missing glyph.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const int count = int(segments.size());
    Bytes sub;
    sub.u16(4).u16(16 + 8 * count).u16(0).u16(2 * count);
    searchFields(sub, count, 2);
    for (const Segment& s : segments)
        sub.u16(s.end);
    sub.u16(0);
    for (const Segment& s : segments)
        sub.u16(s.start);
    for (const Segment& s : segments)
        sub.u16(s.delta & 0xFFFF);
    for (int i = 0; i < count; ++i)
        sub.u16(0);
    Bytes table;
    table.u16(0).u16(1).u16(3).u16(1).u32(12);
    return table.bytes(sub.data).data;
}

} // namespace

QByteArray proportionalDigitsFontData()
{
    const QString family = QStringLiteral("Quorvane Proportional Digits");
    const auto& all = glyphs();
    const int count = int(all.size());
    int widest = 0;
    for (const Glyph& g : all)
        widest = std::max(widest, g.advance);

    Bytes glyf;
    Bytes loca;
    for (const Glyph& g : all) {
        // Short offsets count in units of two bytes, which works because each box takes 34 bytes:
        // glyphs start at 0, 17, 34 and so on.
        loca.u16(int(glyf.data.size() / 2));
        glyf.bytes(glyphBox(g.advance));
    }
    // A glyph's length is the difference to the next entry, so the last glyph needs this closing
    // one.
    loca.u16(int(glyf.data.size() / 2));

    Bytes hmtx;
    // The second value, the left side bearing, has to match the left edge glyphBox gives the
    // outline.
    for (const Glyph& g : all)
        hmtx.u16(g.advance).u16(g.advance / 10);

    Bytes head;
    head.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(unitsPerEm);
    head.zeros(16); // created, modified
    head.u16(0).u16(descender).u16(widest).u16(ascender);
    head.u16(0).u16(8).u16(2).u16(0).u16(0); // style, smallest size, direction, short offsets, glyph format

    Bytes hhea;
    hhea.u32(0x00010000).u16(ascender).u16(descender).u16(0).u16(widest).u16(0).u16(0).u16(widest);
    hhea.u16(1).u16(0).u16(0).zeros(8).u16(0).u16(count);

    Bytes maxp;
    // Four points and one contour describe glyphBox's outline and must change with it.
    maxp.u32(0x00010000).u16(count).u16(4).u16(1).u16(0).u16(0).u16(2); // points, contours, zones
    maxp.zeros(2 * 8);

    Bytes post;
    post.u32(0x00030000).u32(0).u16(-100).u16(50).u32(0).zeros(16);

    Bytes os2;
    os2.u16(1).u16(widest / 2).u16(400).u16(5).u16(0);        // version, avg width, weight, width, type
    os2.u16(650).u16(700).u16(0).u16(140);                   // subscript
    os2.u16(650).u16(700).u16(0).u16(480);                   // superscript
    os2.u16(50).u16(250).u16(0);                             // strikeout, family class
    os2.zeros(10);                                           // panose
    os2.u32(1).u32(0).u32(0).u32(0);                         // unicode ranges: Basic Latin
    os2.u8('Q').u8('V').u8('R').u8('N');                     // vendor
    os2.u16(0x40).u16(0x20).u16(0x65);                       // selection, first and last character
    os2.u16(ascender).u16(descender).u16(0).u16(ascender).u16(-descender);
    os2.u32(1).u32(0);                                       // code pages: Latin 1

    const std::map<std::string, QByteArray> tables{
        {"OS/2", os2.data}, {"cmap", cmapTable()}, {"glyf", glyf.data}, {"head", head.data},
        {"hhea", hhea.data}, {"hmtx", hmtx.data}, {"loca", loca.data}, {"maxp", maxp.data},
        {"name", nameTable(family)}, {"post", post.data},
    };
    const int tableCount = int(tables.size());
    Bytes font;
    font.u32(0x00010000).u16(tableCount);
    searchFields(font, tableCount, 16);
    // The bodies start after the 12-byte header and 16 bytes per directory entry: at 172 for ten
    // tables.
    std::uint32_t offset = 12 + 16 * std::uint32_t(tableCount);
    for (const auto& [tag, table] : tables) {
        font.bytes(QByteArray::fromStdString(tag)).u32(checksum(table)).u32(offset).u32(std::uint32_t(table.size()));
        // Rounds up just as padTo4 does below, so the offsets meet the bodies: glyf's 510 bytes
        // move it on by 512.
        offset += std::uint32_t((table.size() + 3) / 4 * 4);
    }
    for (const auto& entry : tables) {
        font.bytes(entry.second);
        font.padTo4();
    }
    return font.data;
}

QString proportionalDigitsFontFamily()
{
    // A refusal is kept as well: later calls return the empty name without trying again.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(proportionalDigitsFontData());
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

} // namespace quorvane::testing
