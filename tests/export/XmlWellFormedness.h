// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A strict check of XML well-formedness for the documents the exporters
// write: one root element, properly nested and closed tags, quoted and unique
// attributes, character data without a bare '<' or '&', only the predefined
// and numeric entities, and no control characters XML forbids. Comments,
// processing instructions, CDATA and doctype declarations are rejected as
// unsupported, since the exporters never write them.
namespace quorvane::testing {

// A recursive descent parser that moves one cursor, position_, forward through the text. The root
// goes to element(), which reads the start tag and hands the body to content(), which calls
// element() again for a child. Nothing is built or returned on the way: a rule that is broken
// throws a Fault, which unwinds the whole recursion to firstError(), so reading stops at the first
// one.
class XmlWellFormedness {
public:
    // The first fault found, with its byte offset, or nothing for a well-formed document.
    static std::optional<std::string> firstError(std::string_view xml)
    {
        XmlWellFormedness checker(xml);
        try {
            checker.document();
        } catch (const Fault& fault) {
            return fault.message + " at offset " + std::to_string(fault.offset);
        }
        return std::nullopt;
    }

private:
    struct Fault {
        std::string message;
        std::size_t offset;
    };

    explicit XmlWellFormedness(std::string_view xml)
        : xml_(xml)
    {
    }

    // The offset is where the cursor stands, which can be just past the culprit: "<a></b>" is
    // reported at offset 6, after the name b has been read.
    [[noreturn]] void fail(std::string message) const { throw Fault{std::move(message), position_}; }

    bool atEnd() const { return position_ >= xml_.size(); }
    // The '\0' at the end lets callers compare without a range check. A NUL byte in the text looks
    // the same, so loops that must stop at the end also ask atEnd().
    char peek() const { return atEnd() ? '\0' : xml_[position_]; }
    // substr throws when the cursor is beyond the end, so each step forward must first have seen
    // the characters it skips. Exactly at the end it gives an empty view.
    bool startsWith(std::string_view text) const { return xml_.substr(position_).starts_with(text); }

    void expect(char character)
    {
        if (peek() != character || atEnd())
            fail(std::string("expected '") + character + "'");
        ++position_;
    }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++position_;
    }

    static bool isNameStart(char c)
    {
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters and are accepted without
        // decoding. The cast is needed because a signed char would be negative there.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
            || static_cast<unsigned char>(c) >= 0x80;
    }

    static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    std::string name()
    {
        if (atEnd() || !isNameStart(peek()))
            fail("expected a name");
        const std::size_t start = position_;
        while (!atEnd() && isNameChar(peek()))
            ++position_;
        return std::string(xml_.substr(start, position_ - start));
    }

    // One character of text or attribute value that is not markup.
    void character()
    {
        // Without the cast, UTF-8 bytes would be negative where char is signed and be taken for
        // control characters. One call moves one byte, so "π" takes two.
        const auto c = static_cast<unsigned char>(peek());
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            fail("control character");
        ++position_;
    }

    void reference()
    {
        expect('&');
        if (peek() == '#') {
            ++position_;
            const bool hex = peek() == 'x';
            if (hex)
                ++position_;
            const std::size_t start = position_;
            // For "&#xD7;" the x allows hex digits and the loop reads D7. In "&#D7;" it stops at
            // once on the D, and the reference counts as empty.
            while (!atEnd() && (std::isdigit(static_cast<unsigned char>(peek()))
                                || (hex && std::isxdigit(static_cast<unsigned char>(peek())))))
                ++position_;
            if (position_ == start)
                fail("empty character reference");
        } else {
            static const std::set<std::string> predefined{"amp", "lt", "gt", "quot", "apos"};
            if (!predefined.contains(name()))
                fail("undefined entity");
        }
        expect(';');
    }

    void document()
    {
        skipSpace();
        if (!startsWith("<"))
            fail("expected the root element");
        element();
        skipSpace();
        if (!atEnd())
            fail("content after the root element");
    }

    void element()
    {
        expect('<');
        const std::string tag = name();
        std::set<std::string> attributes;
        for (;;) {
            // Noted before skipSpace() consumes the evidence. "<a b='1'c='2'/>" fails on it at c,
            // while "<a>" and "<a/>" leave the loop before the test and need no space.
            const bool spaced = peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r';
            skipSpace();
            if (startsWith("/>")) {
                // An empty-element tag is complete here, so content() is not called and no end tag
                // is looked for.
                position_ += 2;
                return;
            }
            if (peek() == '>') {
                ++position_;
                break;
            }
            if (!spaced)
                fail("expected space before an attribute");
            if (!attributes.insert(name()).second)
                fail("repeated attribute");
            skipSpace();
            expect('=');
            skipSpace();
            const char quote = peek();
            if (quote != '"' && quote != '\'')
                fail("unquoted attribute value");
            ++position_;
            // Only the quote that opened the value closes it; the other kind is ordinary text
            // inside. If the text ends first, expect() below reports the missing quote.
            while (!atEnd() && peek() != quote) {
                if (peek() == '<')
                    fail("'<' in an attribute value");
                peek() == '&' ? reference() : character();
            }
            expect(quote);
        }
        content(tag);
    }

    void content(const std::string& tag)
    {
        for (;;) {
            if (atEnd())
                fail("<" + tag + "> is never closed");
            // The longer openings are tested before a plain '<', since element() would take the
            // '/' of an end tag for a bad name. Likewise "]]>" must come before character(), which
            // would accept its ']' as text.
            if (startsWith("</")) {
                position_ += 2;
                if (name() != tag)
                    fail("mismatched end tag for <" + tag + ">");
                skipSpace();
                expect('>');
                return;
            }
            if (startsWith("<!") || startsWith("<?"))
                fail("unsupported markup");
            if (startsWith("]]>"))
                fail("']]>' in character data");
            if (peek() == '<')
                element();
            else if (peek() == '&')
                reference();
            else
                character();
        }
    }

    std::string_view xml_;
    std::size_t position_ = 0;
};

} // namespace quorvane::testing
