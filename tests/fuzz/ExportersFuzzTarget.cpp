// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the exporters the trees of a decoded workspace, as the export menu
// does with a loaded document: every node through LaTeX, MathML and plain
// text with the workspace's node table as resolver (whose entries may name
// each other), and the whole workspace through the JSON serializer, whose
// text must read back to the same document; the undo history's direct copy
// of it must be the document a JSON round trip gives.

#include "FuzzSupport.h"

#include "core/DecodingError.h"
#include "core/JsonReader.h"
#include "core/workspace/WorkspaceModel.h"
#include "export/JSONSerializer.h"
#include "export/LaTeXExporter.h"
#include "export/MathMLExporter.h"
#include "export/PlainTextExporter.h"
#include "export/XmlWellFormedness.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<WorkspaceModel> workspace;
    try {
        workspace = decodeJsonText<WorkspaceModel>(fuzz::asText(data, size));
    } catch (const DecodingError&) {
        return 0;
    }

    const NodeResolver resolver = [&](const Uuid& id) -> const AnyASTNode* {
        const auto found = workspace->astNodes.find(id);
        return found == workspace->astNodes.end() ? nullptr : &found->second;
    };
    for (const auto& [key, node] : workspace->astNodes) {
        LaTeXExporter::latex(node, resolver);
        PlainTextExporter::text(node, resolver);
        const std::string mathML = MathMLExporter::document(node, resolver);
        if (const auto error = testing::XmlWellFormedness::firstError(mathML))
            fuzz::fail("MathML is well-formed XML", *error + "\n" + mathML);
    }
    PlainTextExporter::lines(*workspace);
    fuzz::requireDirectCopyIsRoundTrip(*workspace);

    const WorkspaceModel reread = JSONSerializer::deserialize(JSONSerializer::serialize(*workspace));
    fuzz::requireEqual(fuzz::orderFreeJson(*workspace), fuzz::orderFreeJson(reread),
                       "serialize -> deserialize gives the same workspace");
    return 0;
}
