#include "support/ExternalTools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tagtest {

bool HasTool(const std::string& name)
{
    return !QStandardPaths::findExecutable(QString::fromStdString(name)).isEmpty();
}

std::optional<std::string> Run(const std::string& program, const std::vector<std::string>& args,
                               int timeoutMs)
{
    QProcess process;
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromStdString(program), list);
    if (!process.waitForStarted(timeoutMs) || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

std::string MutagenPython()
{
    // The distribution's interpreter is the one its python3-mutagen package serves.
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (Run(candidate, {"-c", "import mutagen"}))
            return candidate;
    return {};
}

}  // namespace tagtest
