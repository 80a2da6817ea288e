// SPDX-License-Identifier: GPL-3.0-or-later
#include "TutorialPageReveal.h"

#include "StoryText.h"
#include "game/story/LevelTutorial.h"

namespace quorvane {

namespace {

// Steps through the pages of a tutorial and uncovers each page block by block. Opening the
// overlay, turning a page or finishing a block leads to revealCurrentBlock, which starts typing, a
// picture wipe or both; their completions lead through advanceToNextBlock back to it until the
// blocks run out. A tap cuts the current block short or, on a complete page, moves on. Delayed
// steps remember the generation they were scheduled under and are dropped once it has advanced.
// Text lengths come from texts_, so the texts must be set before typing starts.
template <class Case>
const Case* as(const TutorialContentBlock& block)
{
    return std::get_if<Case>(&block.content());
}

// Calls itself for both sides of a row, so left and right are maps of the same shape as a single
// block.
QVariantMap blockData(const TutorialContentBlock& block)
{
    QVariantMap data;
    if (const auto* text = as<TutorialContentBlock::Text>(block)) {
        data.insert(QStringLiteral("kind"), QStringLiteral("text"));
        data.insert(QStringLiteral("key"), keyText(text->key));
    } else if (const auto* image = as<TutorialContentBlock::Image>(block)) {
        data.insert(QStringLiteral("kind"), QStringLiteral("image"));
        data.insert(QStringLiteral("name"), QString::fromStdString(image->name));
        data.insert(QStringLiteral("source"), pictureSource(QString::fromStdString(image->name)));
        data.insert(QStringLiteral("small"), image->size == TutorialImageSize::small);
    } else if (const auto* row = as<TutorialContentBlock::Horizontal>(block)) {
        data.insert(QStringLiteral("kind"), QStringLiteral("horizontal"));
        data.insert(QStringLiteral("left"), blockData(*row->left));
        data.insert(QStringLiteral("right"), blockData(*row->right));
    }
    return data;
}

} // namespace

TutorialPageReveal::TutorialPageReveal(QObject* parent)
    : QObject(parent)
{
    connect(&typingTimer_, &QTimer::timeout, this, &TutorialPageReveal::typewriterTick);
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        cursorVisible_ = !cursorVisible_;
        emit cursorVisibleChanged();
    });
}

void TutorialPageReveal::setLevelID(const QString& levelID)
{
    if (levelID == levelID_)
        return;
    // Stored before setPages, because levelID is announced through the pagesChanged emitted there.
    levelID_ = levelID;
    const auto& table = LevelTutorial::byLevelID();
    const auto found = table.find(levelID.toStdString());
    setPages(found == table.end() ? std::vector<TutorialPage>{} : found->second.pages);
}

void TutorialPageReveal::setPages(std::vector<TutorialPage> pages)
{
    // Comes before the swap: it stops the typing and advances the generation, so nothing scheduled
    // for the old pages can act on the new ones. The new page stays unrevealed until begin is
    // called.
    resetPageReveal();
    pages_ = std::move(pages);
    pageIndex_ = 0;
    emit pagesChanged();
    emit pageChanged();
}

void TutorialPageReveal::setTexts(const QVariantMap& texts)
{
    if (texts == texts_)
        return;
    texts_ = texts;
    emit textsChanged();
}

void TutorialPageReveal::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == reduceMotion_)
        return;
    // Read when a block starts, so a change leaves the block now being revealed as it is and
    // applies from the next one.
    reduceMotion_ = reduceMotion;
    emit reduceMotionChanged();
}

QVariantList TutorialPageReveal::blocks() const
{
    QVariantList list;
    if (pageIndex_ < pageCount()) {
        for (const TutorialContentBlock& block : pages_[size_t(pageIndex_)].blocks)
            list.append(blockData(block));
    }
    return list;
}

// The count of revealed blocks is also the index of the block in progress: with 2 of 3 done, index
// 2 is the third. Null means no pages or nothing left to reveal. The pointer leads into pages_, so
// it must not be kept across setPages.
const TutorialContentBlock* TutorialPageReveal::currentBlock() const
{
    if (pageIndex_ >= pageCount())
        return nullptr;
    const auto& blocks = pages_[size_t(pageIndex_)].blocks;
    return revealedBlocks_ < int(blocks.size()) ? &blocks[size_t(revealedBlocks_)] : nullptr;
}

int TutorialPageReveal::keyLength(L10n key) const
{
    return characterCount(texts_.value(keyText(key)).toString());
}

QString TutorialPageReveal::revealedText(const QString& keyString, int count) const
{
    return textPrefix(texts_.value(keyString).toString(), count);
}

int TutorialPageReveal::textLength(const QString& keyString) const
{
    return characterCount(texts_.value(keyString).toString());
}

bool TutorialPageReveal::isSideComplete(const TutorialContentBlock& side) const
{
    if (const auto* text = as<TutorialContentBlock::Text>(side))
        return revealedCharacters_ >= keyLength(text->key);
    if (as<TutorialContentBlock::Image>(side))
        return imageFraction_ >= 1;
    // A nested row is never drawn, so it never holds its row back.
    return true;
}

void TutorialPageReveal::begin()
{
    revealCurrentBlock();
}

void TutorialPageReveal::revealCurrentBlock()
{
    const TutorialContentBlock* block = currentBlock();
    // Reached at once on a page without blocks, which thus counts as complete and lets a tap move
    // on.
    if (!block) {
        pageFullyRevealed_ = true;
        emit revealChanged();
        return;
    }
    if (reduceMotion_) {
        // Counts every block of the page as revealed in one step, with no typing, wipe or cursor
        // timer started.
        revealedBlocks_ = int(pages_[size_t(pageIndex_)].blocks.size());
        pageFullyRevealed_ = true;
        emit revealChanged();
        return;
    }
    if (const auto* text = as<TutorialContentBlock::Text>(*block)) {
        startTypewriter(text->key, [this] { advanceToNextBlock(); });
    } else if (const auto* row = as<TutorialContentBlock::Horizontal>(*block)) {
        // Both values may be left over from an earlier block, such as a fraction of 1 after a
        // picture. They are cleared before either side starts, so the view is not told of the new
        // row with old progress.
        revealedCharacters_ = 0;
        setImageFraction(0, 0);
        if (as<TutorialContentBlock::Image>(*row->left) || as<TutorialContentBlock::Image>(*row->right))
            startImageReveal();
        const auto* textSide = as<TutorialContentBlock::Text>(*row->left);
        if (!textSide)
            textSide = as<TutorialContentBlock::Text>(*row->right);
        if (textSide)
            startTypewriter(textSide->key, [this] { checkHorizontalBlockComplete(); });
    } else {
        startImageReveal();
    }
}

void TutorialPageReveal::startTypewriter(L10n key, std::function<void()> completion)
{
    stopRevealTimer();
    revealedCharacters_ = 0;
    emit revealChanged();
    // Measured once here, so a change of texts during typing does not move the end. A key without
    // a text has length 0 and completes on the first tick.
    typingLength_ = keyLength(key);
    typingCompletion_ = std::move(completion);
    // A blink already running is left alone, so the cursor keeps its rhythm from one text to the
    // next.
    if (!blinkTimer_.isActive())
        blinkTimer_.start(cursorBlinkMs);
    typingTimer_.start(typingIntervalMs);
}

void TutorialPageReveal::typewriterTick()
{
    // A firing queued before the timer was stopped changes nothing.
    if (!typingTimer_.isActive())
        return;
    // The end is noticed one tick after the last character: 40 characters finish on tick 41, about
    // 1025 ms after the start.
    if (revealedCharacters_ >= typingLength_) {
        stopRevealTimer();
        // Taken out of the member before the call, since the completion may start the next text
        // and store a new completion there, which clearing afterwards would erase.
        if (auto completion = std::exchange(typingCompletion_, {}))
            completion();
        return;
    }
    ++revealedCharacters_;
    emit revealChanged();
}

void TutorialPageReveal::startImageReveal()
{
    const TutorialContentBlock* block = currentBlock();
    const bool horizontal = block && as<TutorialContentBlock::Horizontal>(*block);
    // Two changes in a row: the first hides the picture with no drawing time, the second sets the
    // target that the view draws towards over the wipe time.
    setImageFraction(0, 0);
    setImageFraction(1, imageWipeSeconds);
    // Waits 50 ms longer than the 1.5 s wipe, so the view has drawn it to its end.
    later(imageWipeDoneMs, [this, horizontal] { finishImageReveal(horizontal); });
}

void TutorialPageReveal::finishImageReveal(bool horizontal)
{
    if (imageFraction_ < 1)
        return;
    if (horizontal && currentBlock())
        checkHorizontalBlockComplete();
    else
        advanceToNextBlock();
}

void TutorialPageReveal::checkHorizontalBlockComplete()
{
    const TutorialContentBlock* block = currentBlock();
    const auto* row = block ? as<TutorialContentBlock::Horizontal>(*block) : nullptr;
    if (!row || (isSideComplete(*row->left) && isSideComplete(*row->right)))
        advanceToNextBlock();
}

void TutorialPageReveal::advanceToNextBlock()
{
    // Cancels whatever is still scheduled for the block being left. If a picture is tapped 1300 ms
    // into its wipe, the wipe's step at 1550 ms advances, and the skip's step due at 1650 ms is
    // dropped instead of passing a second block.
    ++revealGeneration_;
    ++revealedBlocks_;
    if (revealedBlocks_ >= int(pages_[size_t(pageIndex_)].blocks.size())) {
        pageFullyRevealed_ = true;
        emit revealChanged();
        return;
    }
    emit revealChanged();
    revealCurrentBlock();
}

void TutorialPageReveal::handleTap()
{
    if (!pageFullyRevealed_) {
        skipCurrentBlock();
    } else if (isLastPage()) {
        dismiss();
    } else {
        goToNextPage();
    }
}

// A text gives way to the next block at once. A picture or a row stays for skipAdvanceMs first,
// with the row's text shown in full.
void TutorialPageReveal::skipCurrentBlock()
{
    stopRevealTimer();
    const TutorialContentBlock* block = currentBlock();
    if (!block) {
        pageFullyRevealed_ = true;
        emit revealChanged();
        return;
    }
    if (const auto* text = as<TutorialContentBlock::Text>(*block)) {
        revealedCharacters_ = keyLength(text->key);
        advanceToNextBlock();
        return;
    }
    if (const auto* row = as<TutorialContentBlock::Horizontal>(*block)) {
        for (const auto& side : {row->left, row->right}) {
            if (const auto* text = as<TutorialContentBlock::Text>(*side))
                revealedCharacters_ = keyLength(text->key);
        }
    }
    if (imageFraction_ < 1)
        setImageFraction(1, skipWipeSeconds);
    emit revealChanged();
    // Scheduled under the current block, so a second tap within the delay
    // finds the skip already on its way and does not pass a further block.
    later(skipAdvanceMs, [this] { advanceToNextBlock(); });
}

void TutorialPageReveal::goToNextPage()
{
    // Also covers a tutorial without pages, where 0 >= -1 holds.
    if (pageIndex_ >= pageCount() - 1)
        return;
    // Progress is cleared before the index moves, so views reacting to pageChanged find the new
    // page with nothing revealed.
    resetPageReveal();
    ++pageIndex_;
    emit pageChanged();
    revealCurrentBlock();
}

void TutorialPageReveal::goToPreviousPage()
{
    if (pageIndex_ < 1)
        return;
    // The earlier page is revealed anew from its first block, even if it was complete before.
    resetPageReveal();
    --pageIndex_;
    emit pageChanged();
    revealCurrentBlock();
}

void TutorialPageReveal::dismiss()
{
    stopRevealTimer();
    blinkTimer_.stop();
    emit dismissed();
}

// Stops typing only. Delayed picture steps run on their own timers and are cancelled by advancing
// the generation.
void TutorialPageReveal::stopRevealTimer()
{
    typingTimer_.stop();
}

void TutorialPageReveal::resetPageReveal()
{
    stopRevealTimer();
    typingCompletion_ = {};
    ++revealGeneration_;
    revealedBlocks_ = 0;
    revealedCharacters_ = 0;
    // Set directly rather than through setImageFraction, so the whole reset is announced by one
    // signal, after all fields agree.
    imageFraction_ = 0;
    imageDuration_ = 0;
    pageFullyRevealed_ = false;
    emit revealChanged();
}

void TutorialPageReveal::setImageFraction(double fraction, double drawSeconds)
{
    // Both fields are set before the signal, so the view reads a fraction together with its own
    // drawing time.
    imageDuration_ = drawSeconds;
    imageFraction_ = fraction;
    emit revealChanged();
}

void TutorialPageReveal::later(int ms, std::function<void()> step)
{
    // The generation is copied when the step is scheduled and compared when it fires. Passing this
    // as the context drops the call if the object is destroyed first.
    QTimer::singleShot(ms, this, [this, generation = revealGeneration_, step = std::move(step)] {
        if (generation == revealGeneration_)
            step();
    });
}

} // namespace quorvane
