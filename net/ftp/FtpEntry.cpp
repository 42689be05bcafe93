#include "net/ftp/FtpEntry.h"

QDateTime FtpZeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

Text FtpNameFromServer(std::string_view bytes, FtpNameEncoding encoding)
{
    if (encoding == FtpNameEncoding::Utf8) {
        if (auto text = Text::TryFromUtf8(bytes))
            return *text;
    }
    return Text::FromBytes(std::string(bytes));
}

std::string FtpNameToServer(const Text& name, FtpNameEncoding encoding)
{
    if (encoding == FtpNameEncoding::Utf8) {
        if (auto utf8 = name.TryToUtf8())
            return *utf8;
    }
    return name.bytes();
}

bool IsUsableFtpName(const Text& name)
{
    if (name.empty() || name == Text(".") || name == Text(".."))
        return false;
    for (const char c : name.view())
        if (c == '/' || c == '\0' || c == '\r' || c == '\n')
            return false;
    return true;
}
