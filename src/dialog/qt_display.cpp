// Display probing of the Qt backend: the application object is made only when a
// display can be reached, without Qt aborting the process or complaining on the way.

#include "dialog/qt_display.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLatin1String>
#include <QtGlobal>

#include "dialog/dialog_widgets.h"
#include "dialog/qt_font.h"

namespace zl {
namespace {

// Created by StartQtApplication; lives until the process ends.
QApplication*& Application() {
  static QApplication* application = nullptr;
  return application;
}

}  // namespace

// Once per process: the run loop quits only through PostQuitMessage, and the dialog
// font is loaded.
void PrepareQtApplication() {
  static bool prepared = false;
  if (prepared) {
    return;
  }
  prepared = true;
  QApplication::setQuitOnLastWindowClosed(false);
  LoadDialogFontFile();
}

bool StartQtApplication(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      return false;  // an application object without widgets
    }
    PrepareQtApplication();
    return true;
  }
  // A window needs a display: a platform named by the user, or an X or Wayland display.
  const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
  const bool hasX = !qgetenv("DISPLAY").isEmpty();
  const bool hasWayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
  if (requested.isEmpty() && !hasX && !hasWayland) {
    return false;
  }
  // An unreachable display must not abort the process: "minimal" is the last resort,
  // and ending up on it means no window can be made.
  const bool minimalRequested = requested.contains("minimal");
  if (!minimalRequested) {
    QByteArray platforms = requested;
    if (platforms.isEmpty()) {
      platforms = hasWayland ? "wayland;xcb" : "xcb";
    }
    qputenv("QT_QPA_PLATFORM", platforms + ";minimal");
  }
  // Qt's own complaints about an unreachable display stay quiet: the caller says it.
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa")) {
          return;
        }
        if (previous != nullptr) {
          previous(type, context, text);
        }
      });
  Application() = new QApplication(argc, argv);
  qInstallMessageHandler(previous);
  if (!minimalRequested) {
    if (requested.isEmpty()) {
      qunsetenv("QT_QPA_PLATFORM");
    } else {
      qputenv("QT_QPA_PLATFORM", requested);
    }
    if (QGuiApplication::platformName() == QLatin1String("minimal")) {
      delete Application();
      Application() = nullptr;
      return false;
    }
  }
  PrepareQtApplication();
  return true;
}

bool QtApplicationAvailable() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

double DialogScale() {
  const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return application != nullptr ? application->devicePixelRatio() : 1.0;
}

}  // namespace zl
