// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DecodingTestSupport.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// Readable fixed identities and node envelopes for the expression tests.
namespace quorvane::testing {

// "00000000-0000-0000-0000-0000000000NN" with NN the two hex digits of n.
inline Uuid nodeId(std::uint8_t n)
{
    Uuid::Bytes bytes{};
    bytes[15] = n;
    return Uuid(bytes);
}

inline std::string nodeIdText(std::uint8_t n)
{
    return nodeId(n).toString();
}

inline AnyASTNode numberNode(std::uint8_t id, double value)
{
    return AnyASTNode(NumberNode{.id = nodeId(id), .value = value});
}

inline AnyASTNode variableNode(std::uint8_t id, std::string name)
{
    return AnyASTNode(VariableNode{.id = nodeId(id), .name = std::move(name)});
}

// {"id":…,"nodeType":{"<kind>":<payload>},"nodeData":{"id":…<fields>}}, compact,
// as the writer emits it. fields starts with a comma when not empty.
inline std::string envelopeText(std::uint8_t id, std::string_view kind, std::string_view payload,
                                std::string_view fields)
{
    const std::string quotedId = '"' + nodeIdText(id) + '"';
    return "{\"id\":" + quotedId + ",\"nodeType\":{\"" + std::string(kind) + "\":" + std::string(payload)
        + "},\"nodeData\":{\"id\":" + quotedId + std::string(fields) + "}}";
}

// One text that must fail to read, and how.
struct DecodingFailure {
    std::string json;
    DecodingError::Kind kind;
    std::string path;
    const char* description = nullptr; // checked when given
};

template<class T>
void expectDecodingFailures(std::span<const DecodingFailure> cases)
{
    for (const DecodingFailure& c : cases) {
        SCOPED_TRACE(c.json);
        if (auto error = decodingErrorOf<T>(c.json)) {
            EXPECT_EQ(error->kind(), c.kind) << error->what();
            EXPECT_EQ(error->codingPath().toString(), c.path);
            if (c.description) {
                EXPECT_EQ(error->description(), c.description);
            }
        }
    }
}

} // namespace quorvane::testing
