// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/solutions/ColorRule.h"
#include "game/solutions/WorkspaceBlueprint.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The reference solution of every level, written once as colour rules and
// kept as the blueprint a hint compares the player's workspace with. The
// tables are built on the first hint request, once per process, and never
// change. A repeated level id is a broken table and stops the program.
class LevelSolutionCatalog {
public:
    using BlueprintTable = std::map<std::string, WorkspaceBlueprint, std::less<>>;

    // The blueprint of a level, or nothing for an id without a solution.
    static std::optional<WorkspaceBlueprint> solutionBlueprint(std::string_view levelID);

    // Folds a non-empty list to the left: [a, b, c] gives and(and(a, b), c);
    // one condition comes back unchanged. An empty list stops the program.
    static BooleanExpr allOf(std::vector<BooleanExpr> conditions);
    static BooleanExpr anyOf(std::vector<BooleanExpr> conditions);
    // and(term >= low, term <= high).
    static BooleanExpr inRange(NumericExpr term, double low, double high);
    // (x - cx)^2 + ((y - cy)^2 + (z - cz)^2): nested to the right, no grouping.
    static NumericExpr squaredDistance(double cx, double cy, double cz);

    static const BlueprintTable& chapterOneSolutions();
    static const BlueprintTable& chapterTwoSolutions();
    static const BlueprintTable& allSolutions();
};

} // namespace quorvane
