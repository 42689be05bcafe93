// Entry point of the widget tests: a QApplication on the offscreen platform, a home of their own.
// Any Qt message about threads, and any critical message, fails the test that was running when it
// came.
#include "platform/FileLease.h"
#include "support/PrivateHome.h"

#include <QApplication>
#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

// Qt Multimedia's video window makes a raster backing store on its first paint where there is no
// GPU (as on the offscreen platform) and never deletes it, so the store, its frame-sized image
// and paint engine outlive the video widget. The only frame of the library on that allocation's
// stack is an unnamed one, so no suppression could name it without hiding leaks of our slots
// that Qt Multimedia's signals call; instead the leak checker skips what Qt allocates while it
// hands an event to a video window, where none of our code runs.
class WidgetTestApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
#if defined(__SANITIZE_ADDRESS__)
        if (receiver->inherits("QVideoWindow")) {
            __lsan::ScopedDisabler videoWindowEvent;
            return QApplication::notify(receiver, event);
        }
#endif
        return QApplication::notify(receiver, event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    platform::IgnoreLeaseBreakSignal();  // as the program does at its start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateHome home;
    qInstallMessageHandler(RecordQtMessage);
    WidgetTestApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new QtMessageGuard);
    return RUN_ALL_TESTS();
}
