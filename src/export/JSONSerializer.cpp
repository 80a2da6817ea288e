// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JSONSerializer.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quorvane::JSONSerializer {
namespace {

// Turns a workspace into indented JSON text and reads such text back. Writing first encodes the
// whole workspace as one Json value, then walks it: writePretty picks the form, and writeObject
// and writeArray call it again for each child, all appending to the same string. The depth passed
// along is the level of the line a value starts on. Reading shares none of this and goes straight
// to the JSON decoder.
constexpr std::size_t kIndentWidth = 2;

void newLine(std::string& out, std::size_t depth)
{
    out += '\n';
    out.append(depth * kIndentWidth, ' ');
}

void writePretty(const Json& value, std::size_t depth, std::string& out);

void writeObject(const Json& object, std::size_t depth, std::string& out)
{
    if (object.empty()) {
        out += "{}";
        return;
    }
    std::vector<Json::const_iterator> members;
    for (auto member = object.cbegin(); member != object.cend(); ++member)
        members.push_back(member);
    // Sorts iterators, so no member is copied, and the text does not depend on the order in which
    // the object stores its keys.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key() < b.key(); });

    out += '{';
    for (std::size_t index = 0; index < members.size(); ++index) {
        if (index > 0)
            out += ',';
        newLine(out, depth + 1);
        // Wrapped as a Json string so that the key gets its quotes and escapes like any string
        // value.
        out += dumpJson(Json(members[index].key()));
        out += " : ";
        writePretty(members[index].value(), depth + 1, out);
    }
    newLine(out, depth);
    out += '}';
}

void writeArray(const Json& array, std::size_t depth, std::string& out)
{
    if (array.empty()) {
        out += "[]";
        return;
    }
    out += '[';
    for (std::size_t index = 0; index < array.size(); ++index) {
        if (index > 0)
            out += ',';
        newLine(out, depth + 1);
        writePretty(array[index], depth + 1, out);
    }
    // Back at the array's own depth: [1] at depth 1 puts 1 after four spaces and the closing
    // bracket after two.
    newLine(out, depth);
    out += ']';
}

void writePretty(const Json& value, std::size_t depth, std::string& out)
{
    if (value.is_object())
        writeObject(value, depth, out);
    else if (value.is_array())
        writeArray(value, depth, out);
    else
        out += dumpJson(value);
}

} // namespace

std::string serialize(const WorkspaceModel& workspace)
{
    std::string text;
    writePretty(encodeJson(workspace), 0, text);
    return text;
}

WorkspaceModel deserialize(std::string_view json)
{
    return decodeJsonText<WorkspaceModel>(json);
}

} // namespace quorvane::JSONSerializer
