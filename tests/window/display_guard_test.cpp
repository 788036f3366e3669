// SPDX-License-Identifier: MIT
// The display guard, in child processes of this test: what the toolkit says
// while the display opens is held and passed on once it has opened; a
// missing display gives our line, then the toolkit's reason, and exit code
// 1; any other fatal error passes on what was held, then the fatal text,
// before Qt ends the program.
#include "window/display_guard.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcXcb, "qt.qpa.xcb")

// What the child does with the guard alive, by name.
int Child(const char* what) {
  std::optional<DisplayGuard> guard(std::in_place);
  qCWarning(lcXcb, "could not connect to display :7");
  qWarning("held while the display opens");
  if (std::strcmp(what, "opened") == 0) {
    std::fputs("the display is open\n", stderr);
    guard.reset();
    std::fputs("the window is shown\n", stderr);
    return 0;
  }
  if (std::strcmp(what, "no-display") == 0)
    qFatal(
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
        "xcb.");
  qFatal("some other failure");
}

struct Run {
  QProcess::ExitStatus status;
  int code;
  QStringList lines;  // stderr
};

Run RunChild(const QString& what) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
  environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), what});
  if (!child.waitForFinished(60000)) qFatal("the child did not end");
  const QString err = QString::fromLocal8Bit(child.readAllStandardError());
  return {child.exitStatus(), child.exitCode(), err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

}  // namespace

class DisplayGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void heldUntilTheDisplayOpens() {
    const Run run = RunChild(QStringLiteral("opened"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.lines,
             (QStringList{"the display is open", "qt.qpa.xcb: could not connect to display :7",
                          "held while the display opens", "the window is shown"}));
  }

  void noDisplay() {
    const Run run = RunChild(QStringLiteral("no-display"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 1);
    QCOMPARE(run.lines.join('\n') + '\n',
             QString::fromUtf8(DisplayGuard::kNoDisplay) +
                 QStringLiteral("qt.qpa.xcb: could not connect to display :7\n"
                                "held while the display opens\n"));
  }

  void otherFatalError() {
    const Run run = RunChild(QStringLiteral("other"));
    QCOMPARE(run.status, QProcess::CrashExit);  // Qt aborts
    const QStringList expected = {"qt.qpa.xcb: could not connect to display :7",
                                  "held while the display opens", "some other failure"};
    QVERIFY2(run.lines.size() >= expected.size(), qPrintable(run.lines.join('\n')));
    QCOMPARE(run.lines.mid(0, expected.size()), expected);
    QVERIFY(!run.lines.join('\n').contains(QLatin1String("brak ekranu")));
  }
};

int main(int argc, char* argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(argv[2]);
  QCoreApplication application(argc, argv);
  DisplayGuardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "display_guard_test.moc"
