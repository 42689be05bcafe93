#pragma once
// The media player 音视频播放器: plays an audio or video file with play, pause and stop, a progress
// bar of two labels that seeks where it is clicked, a volume slider, full-screen mode and keyboard
// control. The window fits itself to the video. Closing hides it and stops the medium.

#include "core/text/Text.h"
#include "platform/QtPath.h"
#include "shell/preview/MediaTiming.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace Ui {
class MediaPlayerWindow;
}

class MediaPlayerWindow : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayerWindow(QWidget* owner);
    ~MediaPlayerWindow() override;

    // `fsPath` is the file's real name, `path` its text. The medium plays once it is loaded.
    void OpenInMediaPlayer(const std::string& fsPath, const Text& path);
    QMediaPlayer* Player() const { return player_; }
    QWidget* VideoWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnMediaStatus(int status);
    void ReadMediaProperties();
    void ApplyMediaVolume();
    void FitPlayerToVideo();
    void LayOutMediaPlayer();
    void PlayMedia();
    void PauseMedia();
    void StopMediaPlayback();
    void CloseMediaFile();
    void ShowMediaTime();
    void OnTimerTick();
    void SeekMediaToSlider();
    void SeekMediaSeconds(int64_t seconds);
    void UpdateSeekTooltip(int x, QWidget* label);
    void ToggleMediaFullScreen();
    void ShowPlayingButtons(bool playing);

    std::unique_ptr<Ui::MediaPlayerWindow> ui;
    QMediaPlayer* player_ = nullptr;  // 媒体
    QAudioOutput* audio_ = nullptr;
    QVideoWidget* video_ = nullptr;
    std::optional<platform::QtPath> source_;  // the name of the file the player reads
    QTimer timer_;                            // 时钟
    MediaTiming timing_;
    bool hasVideo_ = false;
    bool opening_ = false;  // a file was asked for and has not loaded yet
    QSize videoSize_;
    Text lastSeekTip_;
};
