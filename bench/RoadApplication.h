#pragma once
// The application object of a road benchmark: a widgets application when the run is watched by a
// shown view (offscreen), else a core application, as a program without a window would have.

#include <QApplication>
#include <QCoreApplication>

#include <memory>

inline std::unique_ptr<QCoreApplication> MakeRoadApplication(int& argc, char** argv, bool withView)
{
    if (withView)
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}
