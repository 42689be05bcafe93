// Pictures whose names are GBK bytes, or bytes that no encoding reads, are measured like any other
// in the list's tip and its sorting: the reader gets the file, not a UTF-8 name that is not there.
#include "browser/list/HoverInfo.h"
#include "browser/list/ListSorter.h"
#include "browser/list/RowBuilder.h"
#include "browser/list/RowStore.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(NamesNotUtf8Pictures, TheTipAndTheSortingMeasureTheRealFile)
{
    TempDir dir;
    const std::pair<std::string, QSize> pictures[] = {
        {"\xB8\xE8\xC7\xFA.png", QSize(40, 10)},  // 歌曲 in GBK
        {"a\xFF\xFE.png", QSize(10, 30)},
        {"图片.png", QSize(24, 24)},
    };
    RowBuilder builder(ListColumnFlags{});
    RowStore rows;
    for (const auto& [name, size] : pictures) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(QString::fromUtf8((dir / "p.png").c_str())));
        std::filesystem::rename(dir / "p.png", dir / name);
        const std::string path = (dir / name).string();
        EXPECT_EQ(PictureSizeText(path), "宽："_t + Text::FromUtf8(std::to_string(size.width())) +
                                             "   高："_t + Text::FromUtf8(std::to_string(size.height())));
        rows.push_back(builder.BuildPath(path, false));
    }
    EXPECT_EQ(SortedRowOrder(rows, {SortKind::PictureWidth, kColumnName, true}), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(SortedRowOrder(rows, {SortKind::PictureHeight, kColumnName, true}),
              (std::vector<int>{0, 2, 1}));
}
