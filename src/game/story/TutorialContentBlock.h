// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/TutorialImageSize.h"
#include "localization/L10n.h"

#include <memory>
#include <string>
#include <variant>

namespace quorvane {

// One piece of a tutorial page: a paragraph, an illustration, or two blocks
// side by side in one row.
class TutorialContentBlock {
public:
    struct Text {
        L10n key; // resolved in the current language when drawn
        bool operator==(const Text&) const = default;
    };

    struct Image {
        std::string name; // e.g. "tutorial/ch2_lvl1"
        TutorialImageSize size = TutorialImageSize::large;
        bool operator==(const Image&) const = default;
    };

    // The sides are immutable, so copies may share them; equality compares
    // the blocks, not their addresses.
    struct Horizontal {
        std::shared_ptr<const TutorialContentBlock> left;
        std::shared_ptr<const TutorialContentBlock> right;
        bool operator==(const Horizontal& other) const;
    };

    using Content = std::variant<Text, Image, Horizontal>;

    static TutorialContentBlock text(L10n key);
    static TutorialContentBlock image(std::string name, TutorialImageSize size);
    static TutorialContentBlock horizontal(TutorialContentBlock left, TutorialContentBlock right);

    const Content& content() const { return content_; }

    bool operator==(const TutorialContentBlock&) const = default;

private:
    explicit TutorialContentBlock(Content content) : content_(std::move(content)) {}
    Content content_;
};

} // namespace quorvane
