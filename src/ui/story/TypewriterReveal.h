// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// Types a text out one user-perceived character at a time behind a blinking
// cursor. After a start delay each tick shows one more character; the tick
// after the last character marks the text fully revealed, so a text of n
// characters takes n + 1 ticks. Counts are grapheme clusters, so a Czech
// letter with a combining accent or an emoji appears whole.
class TypewriterReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(double characterInterval READ characterInterval WRITE setCharacterInterval NOTIFY timingChanged)
    Q_PROPERTY(double startDelay READ startDelay WRITE setStartDelay NOTIFY timingChanged)
    Q_PROPERTY(bool blinksCursor READ blinksCursor WRITE setBlinksCursor NOTIFY timingChanged)
    Q_PROPERTY(int characterCount READ characterCount NOTIFY textChanged)
    Q_PROPERTY(int revealedCharacterCount READ revealedCharacterCount NOTIFY progressChanged)
    Q_PROPERTY(QString displayedText READ displayedText NOTIFY progressChanged)
    Q_PROPERTY(bool isFullyRevealed READ isFullyRevealed NOTIFY progressChanged)
    Q_PROPERTY(bool cursorVisible READ cursorVisible NOTIFY cursorVisibleChanged)

public:
    static constexpr double cursorBlinkInterval = 0.5;

    explicit TypewriterReveal(QObject* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    double characterInterval() const { return characterInterval_; }
    void setCharacterInterval(double seconds);
    double startDelay() const { return startDelay_; }
    void setStartDelay(double seconds);
    bool blinksCursor() const { return blinksCursor_; }
    void setBlinksCursor(bool blinks);

    int characterCount() const { return characterCount_; }
    int revealedCharacterCount() const { return revealed_; }
    QString displayedText() const;
    bool isFullyRevealed() const { return fullyRevealed_; }
    bool cursorVisible() const { return cursorVisible_; }

    // From nothing revealed: with reduce motion the whole text at once and no
    // timer; otherwise the cursor blinks and typing begins after the delay.
    Q_INVOKABLE void start(bool reduceMotion);
    // Shows the whole text at once and stops both timers.
    Q_INVOKABLE void revealAll();
    // Stops both timers, keeping what is shown.
    Q_INVOKABLE void stop();
    // Back to nothing revealed, timers stopped; the cursor keeps its phase.
    Q_INVOKABLE void reset();

    // One firing of the typing timer.
    void tick();
    // One firing of the blink timer.
    void toggleCursor();

signals:
    void textChanged();
    void timingChanged();
    void progressChanged();
    void cursorVisibleChanged();
    // The typing reached its end by itself (not by revealAll).
    void completed();

private:
    void setProgress(int revealed, bool fullyRevealed);

    QString text_;
    int characterCount_ = 0;
    double characterInterval_ = 0.025;
    double startDelay_ = 0;
    bool blinksCursor_ = true;
    int revealed_ = 0;
    bool fullyRevealed_ = false;
    bool cursorVisible_ = true;
    QTimer delayTimer_;
    QTimer typingTimer_;
    QTimer blinkTimer_;
};

} // namespace quorvane
