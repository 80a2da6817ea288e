// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoryVideoSource.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace quorvane {

// One showing of a story video: it fades in, plays once, and reports
// `completed` exactly once when it ends, is skipped, is not found or cannot
// be played. The end counts when the backend reports it, and also when the
// position has sat at the duration for half a second, since the backend
// sometimes never reports the end of a video. Its sound plays only when
// AudioOutputGate lets the output open; the picture plays either way.
class StoryVideoPlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString assetName READ assetName WRITE setAssetName NOTIFY assetNameChanged)
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY reduceMotionChanged)
    // The VideoOutput item that shows the frames.
    Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY stateChanged)
    Q_PROPERTY(bool isDismissing READ isDismissing NOTIFY stateChanged)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY stateChanged)

public:
    static constexpr int fadeOutCompletionMs = 450;
    static constexpr qint64 endToleranceMs = 50;
    static constexpr int endQuietMs = 500;

    explicit StoryVideoPlayback(QObject* parent = nullptr);
    ~StoryVideoPlayback() override;

    QString assetName() const { return assetName_; }
    void setAssetName(const QString& name);
    QObject* videoOutput() const { return videoOutput_; }
    void setVideoOutput(QObject* output);
    bool isVisible() const { return isVisible_; }
    bool isDismissing() const { return isDismissing_; }
    bool hasPlayer() const { return player_ != nullptr; }
    QMediaPlayer* player() const { return player_.get(); }
    void setVideoSource(StoryVideoSource source) { source_ = std::move(source); }

    // Whether a position counts as the end of a video of that duration.
    static bool isPositionAtEnd(qint64 position, qint64 duration);

    // The view appeared: find the video and play it from the start.
    Q_INVOKABLE void start();
    // The skip button, or the end of the video.
    Q_INVOKABLE void finish();
    // The view went away: pause and release the player; nothing is reported.
    Q_INVOKABLE void stop();

signals:
    void assetNameChanged();
    void reduceMotionChanged();
    void videoOutputChanged();
    void stateChanged();
    void completed();

private:
    void watchPosition(qint64 position);
    void reportFailure(const QString& reason);
    void releasePlayer();

    QString assetName_;
    bool reduceMotion_ = false;
    QPointer<QObject> videoOutput_;
    StoryVideoSource source_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> audio_;
    // A player released, kept stopped until this playback (and so its view)
    // goes: deleted before the video view drops its sink, it would leave that
    // sink half-stopped, and GStreamer complains as the view goes.
    std::unique_ptr<QMediaPlayer> releasedPlayer_;
    std::unique_ptr<QAudioOutput> releasedAudio_;
    bool isVisible_ = false;
    bool isDismissing_ = false;
    bool hasCompleted_ = false;
    qint64 lastPosition_ = -1;
    QTimer endWatch_;
    QTimer completionDelay_;
};

} // namespace quorvane
