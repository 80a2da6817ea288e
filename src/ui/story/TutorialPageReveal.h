// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/TutorialPage.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace quorvane {

// Which page of a level tutorial shows and how far it is revealed. The
// blocks of a page appear one after another: a text types out at one
// character per 25 ms, an illustration wipes in over 1.5 s, a side-by-side
// row does both and is finished by whichever side finishes last. A tap
// finishes the block being revealed, and on a complete page turns the page
// or, on the last, ends the tutorial.
//
// Changes of the image fraction take effect at once; the view draws them
// over imageRevealDuration. A delayed step acts only while the block it was
// scheduled for is still being revealed on a page not left since.
class TutorialPageReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The tutorial of this level; a level without one has no pages.
    Q_PROPERTY(QString levelID READ levelID WRITE setLevelID NOTIFY pagesChanged)
    // The localizer's texts by key string: the lengths of the typed texts.
    Q_PROPERTY(QVariantMap texts READ texts WRITE setTexts NOTIFY textsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    Q_PROPERTY(int currentPageIndex READ currentPageIndex NOTIFY pageChanged)
    Q_PROPERTY(bool isLastPage READ isLastPage NOTIFY pageChanged)
    // The current page's blocks: maps with kind ("text", "image",
    // "horizontal"), key, name, source (empty when the picture is missing),
    // small, and left and right for a row.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY pageChanged)
    Q_PROPERTY(int revealedBlockCount READ revealedBlockCount NOTIFY revealChanged)
    Q_PROPERTY(int revealedCharacterCount READ revealedCharacterCount NOTIFY revealChanged)
    Q_PROPERTY(double imageRevealFraction READ imageRevealFraction NOTIFY revealChanged)
    Q_PROPERTY(double imageRevealDuration READ imageRevealDuration NOTIFY revealChanged)
    Q_PROPERTY(bool isPageFullyRevealed READ isPageFullyRevealed NOTIFY revealChanged)
    Q_PROPERTY(bool cursorVisible READ cursorVisible NOTIFY cursorVisibleChanged)

public:
    static constexpr int typingIntervalMs = 25;
    static constexpr int cursorBlinkMs = 500;
    static constexpr double imageWipeSeconds = 1.5;
    static constexpr int imageWipeDoneMs = 1550;
    static constexpr double skipWipeSeconds = 0.3;
    static constexpr int skipAdvanceMs = 350;

    explicit TutorialPageReveal(QObject* parent = nullptr);

    QString levelID() const { return levelID_; }
    void setLevelID(const QString& levelID);
    // Pages given directly, for a tutorial not in the game's table.
    void setPages(std::vector<TutorialPage> pages);
    QVariantMap texts() const { return texts_; }
    void setTexts(const QVariantMap& texts);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion);

    int pageCount() const { return int(pages_.size()); }
    int currentPageIndex() const { return pageIndex_; }
    bool isLastPage() const { return pageIndex_ >= pageCount() - 1; }
    QVariantList blocks() const;
    int revealedBlockCount() const { return revealedBlocks_; }
    int revealedCharacterCount() const { return revealedCharacters_; }
    double imageRevealFraction() const { return imageFraction_; }
    double imageRevealDuration() const { return imageDuration_; }
    bool isPageFullyRevealed() const { return pageFullyRevealed_; }
    bool cursorVisible() const { return cursorVisible_; }

    // The first `count` characters of the text of a key string; the count is
    // an argument so that a binding passing revealedCharacterCount follows it.
    Q_INVOKABLE QString revealedText(const QString& keyString, int count) const;
    Q_INVOKABLE int textLength(const QString& keyString) const;

    // The overlay appeared: the reveal of the current page starts.
    Q_INVOKABLE void begin();
    Q_INVOKABLE void handleTap();
    Q_INVOKABLE void goToNextPage();
    Q_INVOKABLE void goToPreviousPage();
    // The Start button: ends the tutorial.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void stopRevealTimer();

    // One firing of the typing timer; ignored while it is stopped.
    void typewriterTick();

signals:
    void pagesChanged();
    void textsChanged();
    void reduceMotionChanged();
    void pageChanged();
    void revealChanged();
    void cursorVisibleChanged();
    // The player ended the tutorial; the owner records it as seen.
    void dismissed();

private:
    const TutorialContentBlock* currentBlock() const;
    int keyLength(L10n key) const;
    bool isSideComplete(const TutorialContentBlock& side) const;

    void revealCurrentBlock();
    void startTypewriter(L10n key, std::function<void()> completion);
    void startImageReveal();
    void finishImageReveal(bool horizontal);
    void checkHorizontalBlockComplete();
    void advanceToNextBlock();
    void skipCurrentBlock();
    void resetPageReveal();
    void setImageFraction(double fraction, double drawSeconds);
    // Runs the step later, unless the block being revealed changed meanwhile.
    void later(int ms, std::function<void()> step);

    QString levelID_;
    std::vector<TutorialPage> pages_;
    QVariantMap texts_;
    bool reduceMotion_ = false;
    int pageIndex_ = 0;
    int revealedBlocks_ = 0;
    int revealedCharacters_ = 0;
    double imageFraction_ = 0;
    double imageDuration_ = 0;
    bool pageFullyRevealed_ = false;
    bool cursorVisible_ = true;
    // Advanced whenever the block being revealed changes or the page is left.
    int revealGeneration_ = 0;
    int typingLength_ = 0;
    std::function<void()> typingCompletion_;
    QTimer typingTimer_;
    QTimer blinkTimer_;
};

} // namespace quorvane
