#include "core/ui/DropTarget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

namespace {

struct Call {
    int count;
    int index;
    std::string fsPath;
    Text path;
    Text extension;
    bool operator==(const Call&) const = default;
};

// Delivers a drop of these URLs onto the widget as the window system would.
bool Drop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST(DropTarget, EachFileReachesTheCallbackInOrder)
{
    QTableView list;  // drops land on a list's viewport
    DropTarget target;
    std::vector<Call> calls;
    target.Register(
        &list, [&](int count, int index, const std::string& fsPath, const Text& path, const Text& extension) {
            calls.push_back({count, index, fsPath, path, extension});
        });
    EXPECT_TRUE(list.viewport()->acceptDrops());

    ASSERT_TRUE(Drop(list.viewport(), {QUrl::fromLocalFile(QStringLiteral("/m/歌曲.mp3")),
                                       QUrl(QStringLiteral("https://example.org/x.html")),
                                       QUrl::fromLocalFile(QStringLiteral("/m/data.2020/folder/")),
                                       QUrl::fromLocalFile(QStringLiteral("/m/README")),
                                       // 歌曲 in GBK bytes, as a file manager sends such a name
                                       QUrl(QStringLiteral("file:///m/%B8%E8%C7%FA.mp3"))}));
    const std::vector<Call> expected{
        {5, 1, "/m/歌曲.mp3", "/m/歌曲.mp3"_t, Text("mp3")},
        {5, 3, "/m/data.2020/folder", Text("/m/data.2020/folder"), Text("2020/folder")},
        {5, 4, "/m/README", Text("/m/README"), Text("/m/README")},
        {5, 5, "/m/\xB8\xE8\xC7\xFA.mp3", "/m/歌曲.mp3"_t, Text("mp3")},
    };
    EXPECT_EQ(calls, expected);
}

TEST(DropTarget, RegistrationKeepsTheFirstCallbackAndUndoes)
{
    QWidget widget;
    DropTarget target;
    int first = 0, second = 0;
    target.Register(&widget, [&](int, int, const std::string&, const Text&, const Text&) { ++first; });
    target.Register(&widget, [&](int, int, const std::string&, const Text&, const Text&) { ++second; });
    EXPECT_EQ(target.Find(&widget), 1);
    Drop(&widget, {QUrl::fromLocalFile(QStringLiteral("/a"))});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    EXPECT_EQ(target.Unregister(&widget), 1);
    EXPECT_FALSE(widget.acceptDrops());
    EXPECT_EQ(target.Find(&widget), 0);
    EXPECT_FALSE(Drop(&widget, {QUrl::fromLocalFile(QStringLiteral("/a"))}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(target.Unregister(&widget), 0);
}

TEST(DropTarget, DragsWithoutFilesAreNotTaken)
{
    QWidget widget;
    DropTarget target;
    target.Register(&widget, [](int, int, const std::string&, const Text&, const Text&) {});
    QMimeData data;
    data.setText(QStringLiteral("plain"));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&widget, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
