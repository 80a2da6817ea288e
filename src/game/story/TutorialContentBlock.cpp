// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/TutorialContentBlock.h"

namespace quorvane {

// Builds the three kinds of tutorial block and compares side-by-side rows by value. A row holds
// two further blocks, so rows can nest, and comparing them descends through both sides. Both
// pointers must be set before a comparison; horizontal() fills them.
bool TutorialContentBlock::Horizontal::operator==(const Horizontal& other) const
{
    return *left == *other.left && *right == *other.right;
}

TutorialContentBlock TutorialContentBlock::text(L10n key)
{
    return TutorialContentBlock(Text{key});
}

TutorialContentBlock TutorialContentBlock::image(std::string name, TutorialImageSize size)
{
    return TutorialContentBlock(Image{std::move(name), size});
}

TutorialContentBlock TutorialContentBlock::horizontal(TutorialContentBlock left, TutorialContentBlock right)
{
    // The sides live behind pointers because a block cannot contain another block of its own type
    // by value. Each side is moved into its own shared object, and copying the row later copies
    // only the pointers.
    return TutorialContentBlock(Horizontal{std::make_shared<const TutorialContentBlock>(std::move(left)),
                                           std::make_shared<const TutorialContentBlock>(std::move(right))});
}

} // namespace quorvane
