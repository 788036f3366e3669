// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <array>

class Announcer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The calculator's one window: ten odds boxes, the stake, three result
// boxes, four buttons and the check box "wygrana QTX". Every control's
// objectName is its name (Text1 to Text14, Label1 to Label15, Command1 to
// Command4, Check1).
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

 protected:
  // The window keeps its size: a window manager's maximise or fullscreen
  // (Xfce's Alt+F11, a Wayland title bar's button) is undone.
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void Form1_Load();
  void Command1_Click();  // LICZ
  void Command2_Click();  // CZYŚĆ
  void Command3_Click();  // o programie
  void Command4_Click();  // o autorze
  void Check1_Click();
  void ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text);
  QString SeparatorInWords() const;

  // Indexed by the number in the control's name; index 0 is unused.
  std::array<QLineEdit*, 15> Text{};
  std::array<QLabel*, 16> Label{};
  std::array<QPushButton*, 5> Command{};
  QCheckBox* Check1 = nullptr;
  Announcer* announcer_ = nullptr;  // speaks the results to screen readers

  // The user's decimal separator.
  QString separator_;
};
