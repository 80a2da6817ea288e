// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MusicTrack.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>

namespace quorvane {

// The game's music: two background pieces that take turns while a level is
// played, and a looped layer that takes over once it is solved. Owns the
// player's on/off choice, kept in the preferences under "MusicEnabled".
//
// Stopping fades the music out and lets it go; music started during a fade-out
// is a new player and is not cut by the old one's clean-up.
class MusicPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the music player.")
    Q_PROPERTY(bool isMusicEnabled READ isMusicEnabled WRITE setMusicEnabled NOTIFY isMusicEnabledChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)

public:
    static constexpr const char* settingsKey = "MusicEnabled";
    static constexpr std::array<const char*, 2> backgroundTracks = {"music/DozodavUvavove", "music/DozodavUvavove2"};
    static constexpr const char* resultLayerTrack = "music/chapter1_result_layer";

    static constexpr float backgroundVolume = 0.3f;
    static constexpr int backgroundFadeInMilliseconds = 1000;
    static constexpr int backgroundFadeOutMilliseconds = 500;
    static constexpr float resultLayerVolume = 0.22f;
    static constexpr int resultLayerFadeInMilliseconds = 600;
    static constexpr int resultLayerFadeOutMilliseconds = 400;

    // Loads the track of an asset name, parented to the player; null when
    // there is no such asset.
    using TrackLoader = std::function<MusicTrack*(const QString& assetName, QObject* parent)>;

    // Plays the game's resources (loadResourceTrack). Starts no music.
    explicit MusicPlayer(QObject* parent = nullptr);
    explicit MusicPlayer(TrackLoader load, QObject* parent = nullptr);

    bool isMusicEnabled() const { return isMusicEnabled_; }
    // Writes the preference on every call, then starts or stops the music.
    void setMusicEnabled(bool enabled);
    bool isPlaying() const { return isPlaying_; }
    int currentTrackIndex() const { return currentTrackIndex_; }
    MusicTrack* backgroundPlayer() const { return backgroundPlayer_; }
    MusicTrack* resultLayerPlayer() const { return resultLayerPlayer_; }
    bool isResultLayerScheduled() const { return resultLayerTimer_.isActive(); }

    // Stops the result layer, then starts the current piece afresh.
    Q_INVOKABLE void startBackgroundMusic();
    // Also stops the result layer.
    Q_INVOKABLE void stopBackgroundMusic();
    Q_INVOKABLE void stopResultLayer();
    // Stops the result layer now and starts it after the delay, unless it is
    // stopped again before then.
    Q_INVOKABLE void scheduleResultLayer(int delayMilliseconds);

    // "music/X" is the resource ":/music/X.ogg"; null when it does not exist.
    static MusicTrack* loadResourceTrack(const QString& assetName, QObject* parent);

signals:
    void isMusicEnabledChanged();
    void isPlayingChanged();

private:
    void startResultLayer();
    void advanceToNextTrack(MusicTrack* finished);
    void setPlaying(bool playing);
    void fadeOutAndRelease(MusicTrack* track, int milliseconds);

    TrackLoader load_;
    bool isMusicEnabled_ = true;
    bool isPlaying_ = false;
    QPointer<MusicTrack> backgroundPlayer_;
    QPointer<MusicTrack> resultLayerPlayer_;
    QTimer resultLayerTimer_;
    int currentTrackIndex_ = 0;
};

} // namespace quorvane
