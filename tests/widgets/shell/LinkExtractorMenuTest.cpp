// The tools menu opens the download-address extractor as a window of its own over the main
// window; closing it destroys it.

#include "MainWindowSession.h"

#include "net/ui/LinkExtractorWindow.h"

#include <QAction>
#include <QPointer>

#include <gtest/gtest.h>

TEST(LinkExtractorMenu, TheToolsMenuOpensTheExtractor)
{
    MainWindowSession session;
    auto* item = Child<QAction>(*session.window, "下载地址提取器");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QPointer<LinkExtractorWindow> extractor = session.window->findChild<LinkExtractorWindow*>();
    ASSERT_FALSE(extractor.isNull());
    EXPECT_TRUE(extractor->isVisible());
    EXPECT_TRUE(extractor->isWindow());
    EXPECT_EQ(extractor->windowTitle(), QStringLiteral("地址批量提取器 v1.0(可提取下载或播放的直接地址)"));
    extractor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(extractor.isNull());
}
