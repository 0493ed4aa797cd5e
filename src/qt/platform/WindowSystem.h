#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

namespace Velmora::QtPlatform {

// True under a QGuiApplication: there are fonts to draw with and a desktop
// to hand files to. The headless app runs a QCoreApplication.
inline bool HasWindowSystem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace Velmora::QtPlatform
