#include "shell/ui/preview/MediaPlayerWindow.h"

#include "core/text/PathParts.h"
#include "core/text/Sizes.h"
#include "core/ui/OwnedWindow.h"
#include "core/ui/Tooltips.h"
#include "ui_MediaPlayerWindow.h"

#include <QAudioOutput>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVideoWidget>

MediaPlayerWindow::MediaPlayerWindow(QWidget* owner)
    : QWidget(owner, OwnedWindowFlags()), ui(std::make_unique<Ui::MediaPlayerWindow>())
{
    ui->setupUi(this);
    ui->按钮播放->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    ui->按钮暂停->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    ui->按钮停止->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    ui->按钮全屏->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    setFocusPolicy(Qt::StrongFocus);
    video_ = new QVideoWidget(this);
    video_->setObjectName(QStringLiteral("视频"));
    video_->hide();
    video_->lower();
    video_->setMouseTracking(true);
    video_->installEventFilter(this);
    player_ = new QMediaPlayer(this);
    player_->setObjectName(QStringLiteral("媒体"));
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_);
    timer_.setObjectName(QStringLiteral("时钟"));

    ui->标签已进度->resize(0, ui->标签已进度->height());
    ui->按钮暂停->hide();
    ui->按钮全屏->hide();
    AddTooltip(ui->按钮播放, "播放(空格键)"_t);
    AddTooltip(ui->按钮暂停, "暂停(空格键)"_t);
    AddTooltip(ui->按钮停止, "停止(退格键)"_t);
    AddTooltip(ui->按钮全屏, "全屏/取消全屏(回车键)，右击恢复原始视频尺寸"_t);
    AddTooltip(ui->标签总进度, "总长度"_t);
    AddTooltip(ui->标签已进度, "已播放进度"_t);

    connect(ui->按钮播放, &QToolButton::clicked, this, [this] { PlayMedia(); });
    connect(ui->按钮暂停, &QToolButton::clicked, this, [this] { PauseMedia(); });
    connect(ui->按钮停止, &QToolButton::clicked, this, [this] { StopMediaPlayback(); });
    connect(ui->按钮全屏, &QToolButton::clicked, this, [this] { ToggleMediaFullScreen(); });
    ui->按钮全屏->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->按钮全屏, &QWidget::customContextMenuRequested, this, [this] { FitPlayerToVideo(); });
    connect(ui->滑块条声音, &QSlider::valueChanged, this, [this] { ApplyMediaVolume(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { OnMediaStatus(status); });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] {
        if (opening_) {
            opening_ = false;
            ui->标签信息->setText(
                QStringLiteral("打开失败！可能没有对应解码器或文件格式错误，请先安装解码器！"));
        }
    });
    connect(&timer_, &QTimer::timeout, this, [this] { OnTimerTick(); });
    for (QWidget* watched : {static_cast<QWidget*>(ui->标签总进度), static_cast<QWidget*>(ui->标签已进度),
                             static_cast<QWidget*>(ui->滑块条声音)})
        watched->installEventFilter(this);
    LayOutMediaPlayer();
}

MediaPlayerWindow::~MediaPlayerWindow() = default;

QWidget* MediaPlayerWindow::VideoWindow() const
{
    return video_;
}

void MediaPlayerWindow::OpenInMediaPlayer(const std::string& fsPath, const Text& path)
{
    if (isHidden())
        show();
    if (isMinimized())
        showNormal();
    setWindowTitle(path.empty() ? QStringLiteral("音视频播放器 - 请选择一个媒体文件播放")
                                : QStringLiteral("音视频播放器 - ") + PathNamePart(path).toQString());
    if (path.empty()) {
        ui->标签信息->setText(QStringLiteral(" 未打开"));
        return;
    }
    ui->标签信息->setText(QStringLiteral("正在打开..."));
    StopMediaPlayback();
    CloseMediaFile();
    opening_ = true;
    // The player reads the file by this name for as long as it plays: the name lives here.
    source_.emplace(fsPath);
    player_->setSource(source_->Url());
}

void MediaPlayerWindow::OnMediaStatus(int status)
{
    if (status == QMediaPlayer::InvalidMedia && opening_) {
        opening_ = false;
        ui->标签信息->setText(QStringLiteral("打开失败！可能没有对应解码器或文件格式错误，请先安装解码器！"));
    } else if (status == QMediaPlayer::LoadedMedia && opening_) {
        opening_ = false;
        ReadMediaProperties();
        PlayMedia();
    }
}

void MediaPlayerWindow::ReadMediaProperties()
{
    timing_ = MediaTiming::For(player_->duration(), ui->标签总进度->width());
    ui->滑块条声音->setValue(static_cast<int>(audio_->volume() * 100 + 0.5));
    ApplyMediaVolume();
    hasVideo_ = player_->hasVideo();
    videoSize_ = player_->metaData().value(QMediaMetaData::Resolution).toSize();
    video_->setVisible(hasVideo_);
    if (hasVideo_ && videoSize_.isValid())
        FitPlayerToVideo();
    else
        LayOutMediaPlayer();
}

void MediaPlayerWindow::ApplyMediaVolume()
{
    const int volume = std::min(100, ui->滑块条声音->value());
    audio_->setVolume(volume / 100.0);
    ui->滑块条声音->setToolTip(QStringLiteral("音量:") + QString::number(volume));
}

void MediaPlayerWindow::FitPlayerToVideo()
{
    if (isFullScreen())
        showNormal();
    if (!videoSize_.isValid())
        return;
    const int width = videoSize_.width();
    const int height = ui->图片框操作区->height() + ui->标签信息->height() + videoSize_.height();
    const QSize frame = frameGeometry().size() - size();
    if (QSize(width, height) == size())
        LayOutMediaPlayer();
    // Keep the whole window on the screen, 30 pixels clear of its bottom.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    int left = std::max(0, x());
    int top = std::max(0, y());
    if (left + width + frame.width() > screen.width())
        left = screen.width() - width - frame.width();
    if (top + height + frame.height() > screen.height() - 30)
        top = screen.height() - height - frame.height() - 30;
    if (left < 0)
        left = screen.width() / 2 - width / 2;
    if (top < 0)
        top = screen.height() / 2 - height / 2;
    move(left, top);
    resize(width, height);
}

void MediaPlayerWindow::LayOutMediaPlayer()
{
    ui->按钮全屏->setVisible(hasVideo_);
    QWidget* panel = ui->图片框操作区;
    QLabel* info = ui->标签信息;
    if (!hasVideo_ && height() != panel->height() + info->height()) {
        resize(width(), panel->height() + info->height());
        return;  // the resize lays the window out again
    }
    panel->resize(width(), panel->height());
    QToolButton* full = ui->按钮全屏;
    if (hasVideo_)
        full->move(panel->width() - full->width() - 5, full->y());
    QSlider* volume = ui->滑块条声音;
    volume->move(panel->width() - volume->width() - (hasVideo_ ? full->width() + 5 : 0), volume->y());
    QLabel* total = ui->标签总进度;
    total->resize(std::max(0, volume->x() - total->x()), total->height());
    info->setGeometry(0, height() - info->height(), width(), info->height());
    timing_.SetBarWidth(total->width());
    if (isFullScreen()) {
        // The panel and the status line come back when the mouse nears the screen's edges.
        video_->setGeometry(0, 0, width(), height());
        panel->hide();
        info->hide();
    } else {
        video_->setGeometry(0, panel->height(), width(), info->y() - panel->height());
        panel->show();
        info->show();
    }
    panel->raise();
    info->raise();
}

void MediaPlayerWindow::ShowPlayingButtons(bool playing)
{
    ui->按钮播放->setVisible(!playing);
    ui->按钮暂停->setVisible(playing);
}

void MediaPlayerWindow::PlayMedia()
{
    if (player_->source().isEmpty())
        return;
    player_->play();
    ShowPlayingButtons(true);
    ui->按钮停止->setEnabled(true);
    timer_.start(1000);
    setFocus();
    OnTimerTick();
}

void MediaPlayerWindow::PauseMedia()
{
    player_->pause();
    ShowPlayingButtons(false);
    timer_.stop();
    ShowMediaTime();
    ui->标签信息->setText(ui->标签信息->text() + QStringLiteral("  暂停"));
}

void MediaPlayerWindow::StopMediaPlayback()
{
    // Stopping rewinds, also a medium that stopped by itself at its end.
    player_->stop();
    player_->setPosition(0);
    ShowPlayingButtons(false);
    timer_.stop();
    ui->标签信息->setText(QStringLiteral("已停止"));
    if (!player_->source().isEmpty())
        ShowMediaTime();
    if (isFullScreen())
        ToggleMediaFullScreen();
}

void MediaPlayerWindow::CloseMediaFile()
{
    player_->setSource(QUrl());
    source_.reset();
}

void MediaPlayerWindow::ShowMediaTime()
{
    const qint64 position = player_->position();
    if (position < 0) {
        ui->标签已进度->resize(0, ui->标签已进度->height());
        return;
    }
    ui->标签已进度->resize(timing_.ProgressWidth(position), ui->标签已进度->height());
    ui->标签信息->setText(timing_.TimeLine(position).toQString());
}

void MediaPlayerWindow::OnTimerTick()
{
    // A medium that played to its end has stopped by itself.
    if (player_->playbackState() == QMediaPlayer::StoppedState)
        StopMediaPlayback();
    else
        ShowMediaTime();
}

void MediaPlayerWindow::SeekMediaToSlider()
{
    player_->setPosition(timing_.PositionAtPixel(ui->标签已进度->width()));
    ShowMediaTime();
}

void MediaPlayerWindow::SeekMediaSeconds(int64_t seconds)
{
    ui->标签已进度->resize(std::max(0, timing_.PixelOfSeconds(std::max<int64_t>(0, seconds))),
                           ui->标签已进度->height());
    SeekMediaToSlider();
}

void MediaPlayerWindow::UpdateSeekTooltip(int x, QWidget* label)
{
    const Text tip = FormatSecondsHms(static_cast<int64_t>(x * timing_.msPerPixel / timing_.msPerSecond));
    if (tip == lastSeekTip_)
        return;
    lastSeekTip_ = tip;
    label->setToolTip(tip.toQString());
}

void MediaPlayerWindow::ToggleMediaFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void MediaPlayerWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isFullScreen()) {
        ToggleMediaFullScreen();
        return;
    }
    hide();
    StopMediaPlayback();
    CloseMediaFile();
}

void MediaPlayerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutMediaPlayer();
}

void MediaPlayerWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Entering or leaving full-screen mode need not change the size the window reports.
    if (event->type() == QEvent::WindowStateChange)
        LayOutMediaPlayer();
}

void MediaPlayerWindow::keyPressEvent(QKeyEvent* event)
{
    const int64_t elapsed = timing_.ElapsedSeconds(std::max<qint64>(0, player_->position()));
    switch (event->key()) {
        case Qt::Key_Backspace:
            StopMediaPlayback();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ToggleMediaFullScreen();
            break;
        case Qt::Key_Space:
            if (player_->playbackState() == QMediaPlayer::PlayingState)
                PauseMedia();
            else
                PlayMedia();
            break;
        case Qt::Key_Left:
            SeekMediaSeconds(elapsed - 10);
            break;
        case Qt::Key_Right:
            SeekMediaSeconds(elapsed + 10);
            break;
        case Qt::Key_Up:
            ui->滑块条声音->setValue(ui->滑块条声音->value() - 5);
            break;
        case Qt::Key_Down:
            ui->滑块条声音->setValue(ui->滑块条声音->value() + 5);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

bool MediaPlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == video_ && event->type() == QEvent::MouseMove && isFullScreen()) {
        const int y = static_cast<int>(static_cast<QMouseEvent*>(event)->position().y());
        const bool nearEdge = y < ui->图片框操作区->height() || y > height() - ui->标签信息->height();
        ui->图片框操作区->setVisible(nearEdge);
        ui->标签信息->setVisible(nearEdge);
        return false;
    }
    if (watched == ui->滑块条声音) {
        // The keys keep reaching the window.
        if (event->type() == QEvent::FocusIn)
            setFocus();
        return false;
    }
    if (watched == video_)
        return false;
    auto* label = static_cast<QWidget*>(watched);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const int x = static_cast<int>(mouse->position().x());
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        ui->标签已进度->resize(std::max(0, x), ui->标签已进度->height());
        SeekMediaToSlider();
        return true;
    }
    if (event->type() == QEvent::MouseMove)
        UpdateSeekTooltip(x, label);
    return false;
}
