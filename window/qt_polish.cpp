// SPDX-License-Identifier: MIT
#include "qt_polish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtPolish() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Qt's own place for it, or beside the program, as the Windows package
  // lays it out.
  for (const QString& directory :
       {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")})
    if (translator->load(QStringLiteral("qtbase_pl"), directory))
      return QCoreApplication::installTranslator(translator);
  delete translator;
  return false;
}
