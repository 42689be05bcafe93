// The media player as the user meets it: a sound played to its end and a video that sizes the
// window. Runs without a sound card: the GStreamer backend plays into a silent sink then.

#include "PreviewKit.h"

#include "shell/ui/preview/ItemPreview.h"
#include "shell/ui/preview/MediaPlayerWindow.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Media play in real time: the waits are longer than the usual ones.
bool WaitLong(const std::function<bool()>& condition)
{
    return WaitUntil(condition, 20000);
}

bool BackendPresent()
{
    return QMediaPlayer().isAvailable();
}

MediaPlayerWindow* OpenPlayer(PreviewSession& session, int row)
{
    session.ClickRow(row);
    session.window->Preview().ShowItemPreview(true);
    return session.window->Preview().MediaPlayer();
}

QString Status(MediaPlayerWindow* player)
{
    return player->findChild<QLabel*>(QStringLiteral("标签信息"))->text();
}

}  // namespace

TEST(MediaPlayer, ASoundPlaysToItsEndAndTheButtonsReturnToStopped)
{
    if (!ToolPresent("sox"))
        GTEST_SKIP() << "sox is not installed";
    if (!BackendPresent())
        GTEST_SKIP() << "Qt Multimedia has no backend here (install the GStreamer plugins)";
    TempDir files;
    ASSERT_TRUE(ToolOutput({"sox", "-n", "-r", "8000", "-c", "1", (files / "tone.wav").string(), "synth",
                            "5.5", "sine", "440"}));
    PreviewSession session({files / "tone.wav"});
    MediaPlayerWindow* player = OpenPlayer(session, 0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->windowTitle(), QStringLiteral("音视频播放器 - tone.wav"));
    ASSERT_TRUE(WaitLong([player] { return Status(player).startsWith(QStringLiteral("总时间 00:00:05")); }))
        << Status(player).toStdString();
    auto* play = player->findChild<QToolButton*>(QStringLiteral("按钮播放"));
    auto* pause = player->findChild<QToolButton*>(QStringLiteral("按钮暂停"));
    EXPECT_TRUE(pause->isVisible());
    EXPECT_FALSE(play->isVisible());
    EXPECT_FALSE(player->findChild<QToolButton*>(QStringLiteral("按钮全屏"))->isVisible()) << "no video";
    EXPECT_EQ(player->size().height(), 72) << "the panel and the status line only";

    // Space pauses and plays on.
    QTest::keyClick(player, Qt::Key_Space);
    EXPECT_TRUE(play->isVisible());
    EXPECT_TRUE(Status(player).endsWith(QStringLiteral("  暂停"))) << Status(player).toStdString();
    QTest::keyClick(player, Qt::Key_Space);
    EXPECT_TRUE(pause->isVisible());

    ASSERT_TRUE(WaitLong([play] { return play->isVisible(); })) << "stopped at the end";
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(Status(player), QStringLiteral("总时间 00:00:05 已时间 00:00:00")) << "rewound";
}

TEST(MediaPlayer, AVideoSizesTheWindowToItselfPlusPanelAndStatusLine)
{
    if (!ToolPresent("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    if (!BackendPresent())
        GTEST_SKIP() << "Qt Multimedia has no backend here (install the GStreamer plugins)";
    TempDir files;
    ASSERT_TRUE(
        ToolOutput({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=10",
                    "-t", "2", "-pix_fmt", "yuv420p", (files / "clip.mkv").string()}));
    PreviewSession session({files / "clip.mkv"});
    MediaPlayerWindow* player = OpenPlayer(session, 0);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(WaitLong([player] { return player->size() == QSize(640, 48 + 360 + 24); }))
        << player->size().width() << "x" << player->size().height();
    EXPECT_EQ(player->VideoWindow()->geometry(), QRect(0, 48, 640, 360));
    EXPECT_TRUE(player->findChild<QToolButton*>(QStringLiteral("按钮全屏"))->isVisible());

    // Enter toggles full-screen mode; a close there only leaves it.
    QTest::keyClick(player, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([player] { return player->isFullScreen(); }));
    EXPECT_FALSE(player->findChild<QLabel*>(QStringLiteral("标签信息"))->isVisible())
        << "until the mouse nears it";
    player->close();
    ASSERT_TRUE(WaitUntil([player] { return !player->isFullScreen(); }));
    EXPECT_TRUE(player->isVisible());
    player->close();
    EXPECT_FALSE(player->isVisible()) << "closing hides";
    EXPECT_EQ(player->Player()->playbackState(), QMediaPlayer::StoppedState);
}
