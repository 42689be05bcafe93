// Entry point of the widget tests: a QApplication on the offscreen platform. Any Qt message about
// threads, and any critical message, fails the test that was running when it came.
#include <QApplication>
#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QMutex gMessagesMutex;
QStringList gBadMessages;

void RecordQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const bool aboutThreads = message.contains(QStringLiteral("thread"), Qt::CaseInsensitive);
    if (type == QtCriticalMsg || type == QtFatalMsg || (type == QtWarningMsg && aboutThreads)) {
        QMutexLocker lock(&gMessagesMutex);
        gBadMessages << message;
    }
    fprintf(stderr, "Qt: %s\n", message.toUtf8().constData());
}

class QtMessageGuard : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        QCoreApplication::processEvents();
        QMutexLocker lock(&gMessagesMutex);
        for (const QString& message : gBadMessages)
            ADD_FAILURE() << "Qt warned: " << message.toStdString();
        gBadMessages.clear();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(RecordQtMessage);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new QtMessageGuard);
    return RUN_ALL_TESTS();
}
