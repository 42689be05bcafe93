#pragma once
// A GUI application for a suite of engine tests that draw text or pictures (the font database
// needs one), on the offscreen platform unless the caller chose another. Made only where the test
// program has no application yet; the suite keeps the answer and drops it when it ends.

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

inline std::unique_ptr<QGuiApplication> GuiApplicationForSuite()
{
    if (QGuiApplication::instance())
        return nullptr;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}
