// Makes the files of the file-operation table of scripts/bench-fileops.sh:
//
//     bench_fileop_fixtures text FOLDER COUNT [KIB]
//                                                notes<i>.txt: about 1 KB of UTF-8 each (Chinese and
//                                                ASCII lines), the word "alpha" on every line; with
//                                                KIB, those lines repeated to KIB kibibytes
//     bench_fileop_fixtures jpeg FILE W H        one W × H JPEG photo-like picture (gradients and
//                                                noise, quality 90)
//     bench_fileop_fixtures bytes FILE MB        MB mebibytes of varied bytes
//
// Folders above are created; the exit status says whether everything was written.

#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string NoteText(int i)
{
    std::string text;
    for (int line = 0; line < 12; ++line) {
        text += "第" + std::to_string(line + 1) + "行：alpha 文件 " + std::to_string(i) +
                " 的内容, some ASCII words and alpha again.\n";
    }
    return text;
}

bool WriteTextFolder(const fs::path& folder, int count, std::size_t kibibytes)
{
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / ("notes" + std::to_string(i) + ".txt"), std::ios::binary);
        std::string text = NoteText(i);
        if (kibibytes > 0) {
            const std::string note = text;
            while (text.size() + note.size() <= kibibytes * 1024)
                text += note;
            text.append(kibibytes * 1024 - text.size(), '\n');
        }
        out << text;
        if (!out)
            return false;
    }
    return true;
}

// Smooth areas, edges and fine noise, so the encoder and the scaler work as on a photograph.
bool WriteJpeg(const fs::path& file, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 90, 180));
    sky.setColorAt(1, QColor(230, 200, 150));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        QRadialGradient blob(QPointF(width * ((i * 37) % 100) / 100.0, height * ((i * 61) % 100) / 100.0),
                             width / 12.0);
        blob.setColorAt(0, QColor::fromHsv((i * 47) % 360, 200, 220));
        blob.setColorAt(1, Qt::transparent);
        painter.fillRect(image.rect(), blob);
    }
    painter.end();
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = static_cast<int>(random() % 25) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                           std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    QImageWriter writer(QString::fromStdString(file.string()), "jpeg");
    writer.setQuality(90);
    return writer.write(image);
}

bool WriteBytes(const fs::path& file, long long mebibytes)
{
    std::ofstream out(file, std::ios::binary);
    std::mt19937_64 random(11);
    std::string block(1 << 20, '\0');
    for (long long m = 0; m < mebibytes && out; ++m) {
        for (std::size_t i = 0; i < block.size(); i += 8) {
            const std::uint64_t value = random();
            std::memcpy(block.data() + i, &value, 8);
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(
            stderr, "usage: bench_fileop_fixtures text FOLDER COUNT [KIB] | jpeg FILE W H | bytes FILE MB\n");
        return 2;
    }
    const std::string kind = argv[1];
    const fs::path target = argv[2];
    std::error_code error;
    fs::create_directories(kind == "text" ? target : target.parent_path(), error);
    if (error)
        return 1;
    if (kind == "text")
        return WriteTextFolder(target, std::atoi(argv[3]), argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 0)
                   ? 0
                   : 1;
    if (kind == "jpeg" && argc > 4)
        return WriteJpeg(target, std::atoi(argv[3]), std::atoi(argv[4])) ? 0 : 1;
    if (kind == "bytes")
        return WriteBytes(target, std::atoll(argv[3])) ? 0 : 1;
    std::fprintf(stderr, "unknown fixture %s\n", argv[1]);
    return 2;
}
