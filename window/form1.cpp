// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "accessibility.h"
#include "appearance.h"
#include "calc/bet.h"
#include "football_icon.h"
#include "keys.h"
#include "steady_icons.h"
#include "wayland_frames.h"
#include "window_size.h"

namespace {

using namespace colour;

const QString kApplicationTitle = QStringLiteral("Rodid QTX");
const QString kErrorTitle = QStringLiteral("BLAD");

// Selections 1 to 10, and the order in which CZYŚĆ empties the boxes.
constexpr std::array<int, 10> kOddsBoxes = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13};
constexpr std::array<int, 14> kClearOrder = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 5, 6, 7, 14};

enum class Kind { TextBox, Label, Button, CheckBox };

enum Look : unsigned {
  kStandard = 0,
  kDisabled = 1 << 0,  // for good: a box that only shows a result is read-only too
  kNoBorder = 1 << 1,
  kFourCharacters = 1 << 2,
  kOrangeFill = 1 << 3,
  kAlignLeft = 1 << 4,    // labels are right-aligned otherwise
  kColoured = 1 << 5,     // Ink on Paper
  kTakesNumber = 1 << 6,  // the odds and the stake: the keypad types the separator
  kOddsBox = kFourCharacters | kTakesNumber,
};

// One control as it stands when the window opens. Places and sizes are in
// twips, 15 to a pixel. A label's buddy is the box its caption names; boxes
// and buttons carry a spoken name, holding their visible caption, and a
// description, where %1 stands for the user's decimal separator in words.
struct Control {
  Kind kind;
  int number;
  const char* text;  // UTF-8
  int left, top, width, height;
  Face face;
  unsigned look;
  QRgb ink, paper;
  int buddy;                // labels: the number of the text box they caption
  const char* name;         // UTF-8
  const char* description;  // UTF-8
};

#define ODDS \
  "Kurs dziesiętny zdarzenia: liczba z %1, najwyżej cztery znaki; puste pole liczy się jako 1"

// In focus order.
// clang-format off
constexpr Control kControls[] = {
    {Kind::TextBox, 1, "", 1560, 330, 1215, 285, Face::MsSansSerif, kOddsBox, 0, 0, 0, "Kurs 1", ODDS},
    {Kind::TextBox, 2, "", 1560, 720, 1215, 285, Face::MsSansSerif, kOddsBox, 0, 0, 0, "Kurs 2", ODDS},
    {Kind::TextBox, 3, "", 1560, 1080, 1215, 285, Face::MsSansSerif, kOddsBox, 0, 0, 0, "Kurs 3", ODDS},
    {Kind::TextBox, 4, "", 1560, 1440, 1215, 285, Face::MsSansSerif, kOddsBox, 0, 0, 0, "Kurs 4", ODDS},
    {Kind::Label, 1, "1", 1320, 360, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 1, nullptr, nullptr},
    {Kind::TextBox, 5, "", 4320, 240, 1215, 375, Face::ArialBlack, kDisabled | kNoBorder | kColoured, kYellow, kRed, 0, "Ogólny kurs", "Wynik: iloczyn kursów"},
    {Kind::Label, 2, "2", 1320, 720, 135, 240, Face::Arial975Bold, kOrangeFill, 0, 0, 2, nullptr, nullptr},
    {Kind::Label, 3, "3", 1320, 1080, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 3, nullptr, nullptr},
    {Kind::Label, 4, "4", 1320, 1440, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 4, nullptr, nullptr},
    {Kind::Label, 5, "Ogolny kurs:", 3000, 240, 1215, 255, Face::Arial9Bold, kStandard, 0, 0, 5, nullptr, nullptr},
    {Kind::TextBox, 6, "", 4320, 720, 1215, 375, Face::ArialBlack, kNoBorder | kColoured | kTakesNumber, kYellow, kBlue, 0, "Stawka", "Stawka kuponu: liczba z %1"},
    {Kind::Label, 6, "Stawka:", 3000, 720, 1215, 255, Face::Arial9Bold, kStandard, 0, 0, 6, nullptr, nullptr},
    {Kind::TextBox, 7, "", 4320, 1200, 1215, 375, Face::ArialBlack, kDisabled | kNoBorder | kColoured, kRed, kLightYellow, 0, "EW Wygrana", "Wynik: ewentualna wygrana, stawka razy ogólny kurs"},
    {Kind::Label, 7, "EW Wygrana:", 3000, 1200, 1215, 255, Face::Arial9Bold, kStandard, 0, 0, 7, nullptr, nullptr},
    {Kind::Button, 1, "LICZ", 5760, 240, 3855, 1335, Face::Arial2025Bold, kStandard, 0, 0, 0, "LICZ", "Oblicz ogólny kurs i wygraną"},
    {Kind::Button, 2, "CZYŚĆ", 5760, 1680, 3855, 1335, Face::Arial2025Bold, kStandard, 0, 0, 0, "CZYŚĆ", "Opróżnij wszystkie pola"},
    {Kind::TextBox, 8, "", 1560, 1800, 1215, 285, Face::Window, kOddsBox, 0, 0, 0, "Kurs 5", ODDS},
    {Kind::TextBox, 9, "", 1560, 2160, 1215, 285, Face::Window, kOddsBox, 0, 0, 0, "Kurs 6", ODDS},
    {Kind::TextBox, 10, "", 1560, 2520, 1215, 285, Face::Window, kOddsBox, 0, 0, 0, "Kurs 7", ODDS},
    {Kind::TextBox, 11, "", 1560, 2880, 1215, 285, Face::Window, kOddsBox, 0, 0, 0, "Kurs 8", ODDS},
    {Kind::TextBox, 12, "", 1560, 3240, 1215, 285, Face::Window, kOddsBox, 0, 0, 0, "Kurs 9", ODDS},
    {Kind::TextBox, 13, "", 1560, 3600, 1215, 285, Face::Window, kOddsBox, 0, 0, 0, "Kurs 10", ODDS},
    {Kind::Label, 8, "5", 1320, 1800, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 8, nullptr, nullptr},
    {Kind::Label, 9, "6", 1320, 2160, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 9, nullptr, nullptr},
    {Kind::Label, 10, "7", 1320, 2520, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 10, nullptr, nullptr},
    {Kind::Label, 11, "8", 1320, 2880, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 11, nullptr, nullptr},
    {Kind::Label, 12, "9", 1320, 3240, 135, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 12, nullptr, nullptr},
    {Kind::Label, 13, "10", 1200, 3600, 255, 255, Face::Arial975Bold, kOrangeFill, 0, 0, 13, nullptr, nullptr},
    {Kind::Button, 3, "o programie", 3000, 2640, 1215, 495, Face::Arial9Bold, kStandard, 0, 0, 0, "o programie", "Pokaż informacje o programie"},
    {Kind::Button, 4, "o autorze", 4440, 2640, 1215, 495, Face::Arial975Bold, kStandard, 0, 0, 0, "o autorze", "Pokaż informacje o autorze"},
    {Kind::Label, 14, "", 3000, 3600, 6615, 495, Face::Window, kStandard, 0, 0, 0, nullptr, nullptr},
    {Kind::TextBox, 14, "", 4320, 1680, 1215, 375, Face::Arial975Bold, kNoBorder | kColoured, kRed, kGreen, 0, "Wygrana QTX", "Wynik: wygrana pomniejszona o dziesięć procent, gdy zaznaczono wygrana QTX"},
    {Kind::CheckBox, 1, "wygrana QTX", 3960, 2160, 1575, 255, Face::Arial9Bold, kOrangeFill, 0, 0, 0, "wygrana QTX (minus 10%)", "Zaznaczone: LICZ pokazuje też wygraną pomniejszoną o dziesięć procent"},
    {Kind::Label, 15, "Wygrana QTX:", 3000, 1680, 1215, 255, Face::Arial9Bold, kAlignLeft, 0, 0, 14, nullptr, nullptr},
};
// clang-format on

#undef ODDS

constexpr int Pixels(int twips) { return twips / 15; }

// The states a window manager or compositor may put the window in, which
// would change its size.
constexpr Qt::WindowStates kResized = Qt::WindowMaximized | Qt::WindowFullScreen;

// A message box, hidden only once its frames are settled, however it is
// closed.
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

  void setVisible(bool visible) override {
    if (!visible && isVisible()) SettleFrames(this);
    QMessageBox::setVisible(visible);
  }
};

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separator_(QLocale::system().decimalPoint()) {
  // First: Qt 6.8 makes the window's accessible interface, and keeps it, as
  // soon as its title or name is set.
  InstallAccessibleInterfaces();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Rodid QTX - Wersja Full"));
  setWindowIcon(FootballIcon());
  setFont(FontOf(Face::Window));
  Fill(this, kOrange);

  const QSize client(Pixels(9720), Pixels(4170));
  setFixedSize(client);
  if (const QScreen* where = screen()) {
    const Placement placement = PlaceOnScreen(client, where->availableGeometry());
    if (placement.byFrame)
      move(placement.place.topLeft());  // a top-level's move() places its frame
    else
      setGeometry(placement.place);
  }

  CreateControls();
  announcer_ = new Announcer(this);
  Form1_Load();
  for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    FitCaption(control);
  Text[1]->setFocus();
}

void Form1::CreateControls() {
  new HeldKeys(this);
  auto* keys = new KeyFilter(separator_, this);
  auto* menuKey = new ContextMenuKey(this);
  QWidget* previous = nullptr;
  for (const Control& c : kControls) {
    const QString text = QString::fromUtf8(c.text);
    QWidget* widget = nullptr;
    switch (c.kind) {
      case Kind::TextBox: {
        auto* box = new QLineEdit(text, this);
        if (c.look & kFourCharacters) box->setMaxLength(4);
        box->setReadOnly(c.look & kDisabled);
        box->setFrame(!(c.look & kNoBorder));
        Text[static_cast<std::size_t>(c.number)] = box;
        widget = box;
        break;
      }
      case Kind::Label: {
        auto* label = new QLabel(text, this);
        label->setAlignment((c.look & kAlignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        Label[static_cast<std::size_t>(c.number)] = label;
        widget = label;
        break;
      }
      case Kind::Button: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        button->setDefault(false);
        Command[static_cast<std::size_t>(c.number)] = button;
        widget = button;
        break;
      }
      case Kind::CheckBox:
        Check1 = new QCheckBox(text, this);
        widget = Check1;
        break;
    }
    widget->setObjectName(QStringLiteral("%1%2")
                              .arg(c.kind == Kind::TextBox  ? "Text"
                                   : c.kind == Kind::Label  ? "Label"
                                   : c.kind == Kind::Button ? "Command"
                                                            : "Check")
                              .arg(c.number));
    widget->setGeometry(Pixels(c.left), Pixels(c.top), Pixels(c.width), Pixels(c.height));
    if (c.face != Face::Window) widget->setFont(FontOf(c.face));
    if (c.look & kColoured) Colour(widget, c.ink, c.paper);
    if (c.look & kOrangeFill) Fill(widget, kOrange);
    if (c.look & kDisabled) widget->setEnabled(false);
    if (c.name) widget->setAccessibleName(QString::fromUtf8(c.name));
    if (c.description) {
      QString description = QString::fromUtf8(c.description);
      if (c.look & kTakesNumber) description = description.arg(SeparatorInWords());
      widget->setAccessibleDescription(description);
#ifdef Q_OS_WIN
      // UI Automation's help text, which Narrator reads, is Qt's "What's
      // This?" text (Shift+F1 shows it too). Not elsewhere: AT-SPI passes
      // it on as well, and Orca would say each description twice.
      widget->setWhatsThis(description);
#endif
    }

    if (c.kind == Kind::Button || (c.look & kTakesNumber)) widget->installEventFilter(keys);
    if (c.kind != Kind::Label) widget->installEventFilter(menuKey);

    if (c.kind != Kind::Label) {
      if (previous) setTabOrder(previous, widget);
      previous = widget;
    }
  }

  for (const Control& c : kControls)
    if (c.buddy)
      Label[static_cast<std::size_t>(c.number)]->setBuddy(Text[static_cast<std::size_t>(c.buddy)]);

  connect(Command[1], &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(Command[2], &QPushButton::clicked, this, &Form1::Command2_Click);
  connect(Command[3], &QPushButton::clicked, this, &Form1::Command3_Click);
  connect(Command[4], &QPushButton::clicked, this, &Form1::Command4_Click);
  connect(Check1, &QCheckBox::toggled, this, &Form1::Check1_Click);
}

void Form1::Form1_Load() {
  Label[14]->setText(QStringLiteral(" Rodid QTX ver. 1.0 \nby Zoq"));
  if (!Check1->isChecked()) Text[14]->setEnabled(false);
}

void Form1::Command1_Click() {
  calc::BetInput input;
  for (std::size_t i = 0; i < kOddsBoxes.size(); ++i)
    input.OddsTexts[i] = Text[static_cast<std::size_t>(kOddsBoxes[i])]->text().toStdString();
  input.StakeText = Text[6]->text().toStdString();
  input.TaxTicked = Check1->isChecked();

  const calc::BetResult result = calc::CalculateBet(input, separator_.toStdString());

  if (result.TotalOdds) Text[5]->setText(QString::fromStdString(*result.TotalOdds));
  if (result.PotentialWin) Text[7]->setText(QString::fromStdString(*result.PotentialWin));
  if (result.MissingStake) {
    ShowMessage(QMessageBox::Critical, kErrorTitle, QStringLiteral("Uzupelnij dane!!!(STAWKA)"));
    Text[6]->setFocus();
  }

  if (result.Failed) {
    QLineEdit* culprit = nullptr;
    QString message = QStringLiteral("Wynik poza zakresem!!!");
    if (result.FailedAt == calc::Failure::OddsText) {
      culprit = Text[static_cast<std::size_t>(kOddsBoxes[result.FailedSelection - 1])];
      message = QStringLiteral("Niepoprawna liczba!!!(KURS %1)").arg(result.FailedSelection);
    } else if (result.FailedAt == calc::Failure::StakeText) {
      culprit = Text[6];
      message = QStringLiteral("Niepoprawna liczba!!!(STAWKA)");
    }
    ShowMessage(QMessageBox::Critical, kErrorTitle, message);
    if (culprit) {
      culprit->setFocus();
      culprit->selectAll();
    }
    return;
  }

  if (result.TaxedWin) Text[14]->setText(QString::fromStdString(*result.TaxedWin));

  // The results, spoken with their captions, as one short message.
  if (!result.MissingStake) {
    QStringList spoken;
    for (QLineEdit* box : {Text[5], Text[7], Text[14]})
      if (box != Text[14] || input.TaxTicked)
        spoken << box->accessibleName() + QLatin1Char(' ') + box->text();
    announcer_->Say(spoken.join(QLatin1String(", ")) + QLatin1Char('.'));
  }
}

void Form1::Command2_Click() {
  for (int number : kClearOrder) Text[static_cast<std::size_t>(number)]->clear();
}

void Form1::Command3_Click() {
  ShowMessage(QMessageBox::NoIcon, kApplicationTitle,
              QStringLiteral("Darmowy program wsomagający liczenie kursów bukmacherskich\n\n"
                             "Wersja 1.0\n10.12.2004\n\n"));
}

void Form1::Command4_Click() { ShowMessage(QMessageBox::NoIcon, kApplicationTitle, QString()); }

void Form1::Check1_Click() { Text[14]->setEnabled(Check1->isChecked()); }

void Form1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && (windowState() & kResized)) {
    // Queued, so that the window system's change is taken in first.
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() & ~kResized); }, Qt::QueuedConnection);
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  SettleFrames(this);
  QWidget::closeEvent(event);
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // Qt 6.4 on Wayland holds a fixed-size window to its size even where the
  // compositor has made it maximised, which the protocol forbids: weston
  // then ends the program (its title bar's maximise button is enough). The
  // window system's limit is lifted there; the widget keeps its own, and
  // changeEvent() returns the window to normal. Qt 6.8 does not need it.
  if (QGuiApplication::platformName() == QLatin1String("wayland") && windowHandle())
    windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
#endif
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Back from maximised or fullscreen, a window system may leave the window
  // at another size: where only the widget holds it to its size (above), at
  // the size it had; Qt 6.11 on Wayland gives it its former frame's size,
  // the title bar's height less. A drag of its frame may resize it too
  // where only the widget holds it. It returns to its own, while it is
  // normal, and still normal once the window system's change is taken in
  // whole: Qt 6.11 reports a compositor's maximised size before the state,
  // and a maximised window keeps the compositor's size until it is normal
  // again (Wayland forbids another, and weston ends the program).
  if (size() == minimumSize() || (windowState() & kResized)) return;
  const auto restore = [this] {
    if (size() != minimumSize() && !(windowState() & kResized)) ResizeInPlace(this, minimumSize());
  };
  QMetaObject::invokeMethod(this, restore, Qt::QueuedConnection);
}

QString Form1::SeparatorInWords() const {
  if (separator_ == QLatin1String(",")) return QStringLiteral("przecinkiem");
  if (separator_ == QLatin1String(".")) return QStringLiteral("kropką");
  return QStringLiteral("separatorem ") + separator_;
}

void Form1::ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  MessageBox box(this);
  SteadyIcons(&box);  // before the icon and the button are made
  box.setIcon(icon);
  box.setWindowTitle(title);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  activateWindow();  // back to the window, whatever the window manager does
}
