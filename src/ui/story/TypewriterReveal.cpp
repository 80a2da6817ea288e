// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypewriterReveal.h"

#include "StoryText.h"

#include <algorithm>

namespace quorvane {

namespace {

// Shows a growing prefix of a text, driven by three timers. start clears the progress, the
// one-shot delay timer then starts the repeating typing timer, and each tick adds a character
// until the count is reached, while the blink timer runs independently. Times are given in seconds
// and rounded to whole milliseconds: 0.025 becomes 25.5 and is cut to 25, and a negative time
// becomes 0.
int milliseconds(double seconds)
{
    return std::max(0, int(seconds * 1000.0 + 0.5));
}

} // namespace

TypewriterReveal::TypewriterReveal(QObject* parent)
    : QObject(parent)
{
    delayTimer_.setSingleShot(true);
    // The interval is read when the delay ends, so a change made during the delay still counts,
    // but one made during typing waits for the next start.
    connect(&delayTimer_, &QTimer::timeout, this, [this] { typingTimer_.start(milliseconds(characterInterval_)); });
    connect(&typingTimer_, &QTimer::timeout, this, &TypewriterReveal::tick);
    connect(&blinkTimer_, &QTimer::timeout, this, &TypewriterReveal::toggleCursor);
}

void TypewriterReveal::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // Updated before textChanged, which also announces characterCount.
    characterCount_ = quorvane::characterCount(text_);
    emit textChanged();
    // A language switch mid-reveal keeps the count; what is shown follows the new text.
    emit progressChanged();
}

void TypewriterReveal::setCharacterInterval(double seconds)
{
    if (seconds == characterInterval_)
        return;
    characterInterval_ = seconds;
    emit timingChanged();
}

void TypewriterReveal::setStartDelay(double seconds)
{
    if (seconds == startDelay_)
        return;
    startDelay_ = seconds;
    emit timingChanged();
}

void TypewriterReveal::setBlinksCursor(bool blinks)
{
    if (blinks == blinksCursor_)
        return;
    blinksCursor_ = blinks;
    emit timingChanged();
}

QString TypewriterReveal::displayedText() const
{
    if (fullyRevealed_)
        return text_;
    return textPrefix(text_, revealed_);
}

void TypewriterReveal::start(bool reduceMotion)
{
    reset();
    if (reduceMotion) {
        setProgress(characterCount(), true);
        return;
    }
    if (blinksCursor_)
        blinkTimer_.start(milliseconds(cursorBlinkInterval));
    delayTimer_.start(milliseconds(startDelay_));
}

void TypewriterReveal::revealAll()
{
    stop();
    setProgress(characterCount(), true);
}

void TypewriterReveal::stop()
{
    // Must stop too, or a pending delay would start typing after a stop or reset.
    delayTimer_.stop();
    typingTimer_.stop();
    blinkTimer_.stop();
}

void TypewriterReveal::reset()
{
    stop();
    setProgress(0, false);
}

void TypewriterReveal::tick()
{
    if (fullyRevealed_)
        return;
    if (revealed_ >= characterCount()) {
        typingTimer_.stop();
        // Set before completed is emitted, so its listeners already see the text as fully
        // revealed.
        setProgress(revealed_, true);
        emit completed();
        return;
    }
    setProgress(revealed_ + 1, false);
}

void TypewriterReveal::toggleCursor()
{
    cursorVisible_ = !cursorVisible_;
    emit cursorVisibleChanged();
}

void TypewriterReveal::setProgress(int revealed, bool fullyRevealed)
{
    // The flag is compared as well, because the final tick changes only the flag and must still be
    // announced.
    if (revealed == revealed_ && fullyRevealed == fullyRevealed_)
        return;
    revealed_ = revealed;
    fullyRevealed_ = fullyRevealed;
    emit progressChanged();
}

} // namespace quorvane
