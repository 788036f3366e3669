// SPDX-License-Identifier: MIT
#include "steady_icons.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace {

// Qt 6.4's styles build a new QIcon, from newly loaded pixmaps, at every
// standardIcon() call. Each message box's icon and OK button then add
// QPixmapCache entries under keys made of those pixmaps' serial numbers,
// never looked up again: the entries stay until the cache's 10 MB fill, and
// their string keys are never dropped. Handing out one icon per kind keeps
// one entry per icon.
class SteadyIcons : public QProxyStyle {
 public:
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

void InstallSteadyIcons() {
  if (!dynamic_cast<SteadyIcons*>(QApplication::style())) QApplication::setStyle(new SteadyIcons);
}
