// SPDX-License-Identifier: MIT
#include "steady_icons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Qt 6.4's styles build a new QIcon, from newly loaded pixmaps, at every
// standardIcon() call. Each message box's icon and OK button then add
// QPixmapCache entries under keys made of those pixmaps' serial numbers,
// never looked up again: the entries stay until the cache's 10 MB fill, and
// their string keys are never dropped. Handing out one icon of each kind
// keeps one entry per icon.
class SteadyIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap kind, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option || !Steady(kind)) return QProxyStyle::standardIcon(kind, option, widget);
    auto found = icons_.constFind(kind);
    if (found == icons_.cend())
      found = icons_.insert(kind, QProxyStyle::standardIcon(kind, nullptr, nullptr));
    return *found;
  }

 private:
  // The message boxes' icons and the dialog buttons', which depend on
  // nothing but the style.
  static bool Steady(StandardPixmap kind) {
    return (kind >= SP_MessageBoxInformation && kind <= SP_MessageBoxQuestion) ||
           (kind >= SP_DialogOkButton && kind <= SP_DialogNoButton) ||
           (kind >= SP_DialogYesToAllButton && kind <= SP_DialogIgnoreButton);
  }

  mutable QHash<StandardPixmap, QIcon> icons_;
};

}  // namespace

void SteadyIcons(QMessageBox* box) {
  // Made at the first box, on a style of the application's own kind, so
  // that start-up pays nothing for it.
  static QStyle* const style = [] {
    auto* made = new SteadyIconStyle(QStyleFactory::create(QApplication::style()->name()));
    made->setParent(QCoreApplication::instance());
    return made;
  }();
  box->setStyle(style);
  // The button box asks its own style for the buttons' icons.
  for (QDialogButtonBox* buttons : box->findChildren<QDialogButtonBox*>()) buttons->setStyle(style);
}
