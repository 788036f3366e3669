// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "accessibility.h"
#include "calc/bet.h"
#include "football_icon.h"

namespace {

const QString kApplicationTitle = QStringLiteral("Rodid QTX");
const QString kErrorTitle = QStringLiteral("BLAD");

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kOrange = qRgb(255, 128, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kLightYellow = qRgb(255, 255, 128);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);

// Selections 1 to 10, and the order in which CZYŚĆ empties the boxes.
constexpr std::array<int, 10> kOddsBoxes = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13};
constexpr std::array<int, 14> kClearOrder = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 5, 6, 7, 14};

enum class Kind { TextBox, Label, Button, CheckBox };

enum class Face { Window, MsSansSerif, ArialBlack, Arial975Bold, Arial9Bold, Arial2025Bold };

enum Look : unsigned {
  kStandard = 0,
  kDisabled = 1 << 0,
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

// The family itself where it is installed; where it is missing, the first
// installed of its metric twins, so that "Arial Black" still looks heavy in
// its black weight. Resolved once: Qt matches a missing family through a
// fontconfig search for every font that names it.
QString Family(const char* wanted) {
  static const QStringList installed = QFontDatabase::families();
  const QString family = QString::fromLatin1(wanted);
  if (installed.contains(family, Qt::CaseInsensitive)) return family;
  for (const char* twin : {"Liberation Sans", "Arimo", "DejaVu Sans"})
    if (installed.contains(QString::fromLatin1(twin), Qt::CaseInsensitive))
      return QString::fromLatin1(twin);
  return family;
}

QFont FontOf(Face face) {
  auto make = [](const char* family, qreal points, QFont::Weight weight) {
    QFont font(Family(family));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
  };
  switch (face) {
    case Face::MsSansSerif:
      return make("MS Sans Serif", 8.25, QFont::Normal);
    case Face::ArialBlack:
      return make("Arial Black", 9.75, QFont::Black);
    case Face::Arial975Bold:
      return make("Arial", 9.75, QFont::Bold);
    case Face::Arial9Bold:
      return make("Arial", 9, QFont::Bold);
    case Face::Arial2025Bold:
      return make("Arial", 20.25, QFont::Bold);
    case Face::Window:
      break;
  }
  return make("Arial", 9, QFont::Normal);
}

// A filled background of its own, and the window's black ink on it whatever
// the desktop's colour scheme: a dark theme's light text is unreadable on
// orange.
void Fill(QWidget* widget, QRgb paper, QRgb ink = kBlack) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, paper);
  palette.setColor(QPalette::WindowText, ink);
  widget->setPalette(palette);
  widget->setBackgroundRole(QPalette::Window);  // buttons would fill with Button
  widget->setAutoFillBackground(true);
}

// Ink and paper in every state, disabled included, so results stay legible.
void Colour(QWidget* widget, QRgb ink, QRgb paper) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, ink);
  palette.setColor(QPalette::Base, paper);
  widget->setPalette(palette);
  Fill(widget, paper, ink);
}

// The width a control has for each line of its caption.
qreal CaptionRoom(const QWidget* widget) {
  if (qobject_cast<const QLabel*>(widget)) return widget->contentsRect().width();
  QStyleOptionButton option;
  option.initFrom(widget);
  const bool check = qobject_cast<const QCheckBox*>(widget);
  return widget->style()
      ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
                       widget)
      .width();
}

bool Fits(const QFont& font, const QStringList& lines, qreal room) {
  const QFontMetricsF metrics(font);
  for (const QString& line : lines)
    if (metrics.horizontalAdvance(line) > room) return false;
  return true;
}

// Where the font standing in for the one asked for is wider (DejaVu for
// Arial), a label's or button's caption is narrowed in small steps, then made smaller, until
// it fits its control; never below 7 points. The control keeps its size.
void FitCaption(QWidget* widget) {
  constexpr qreal kSmallest = 7.0;
  const auto* label = qobject_cast<const QLabel*>(widget);
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (!label && !button) return;
  const QStringList lines = (label ? label->text() : button->text()).split(QLatin1Char('\n'));
  const qreal room = CaptionRoom(widget);
  QFont font = widget->font();
  if (Fits(font, lines, room)) return;
  for (int stretch = 96; stretch >= 84 && !Fits(font, lines, room); stretch -= 4)
    font.setStretch(stretch);
  while (!Fits(font, lines, room) && font.pointSizeF() - 0.25 >= kSmallest)
    font.setPointSizeF(font.pointSizeF() - 0.25);
  widget->setFont(font);
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      separator_(QLocale::system().decimalPoint()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Rodid QTX - Wersja Full"));
  setWindowIcon(FootballIcon());
  setFont(FontOf(Face::Window));
  Fill(this, kOrange);

  const QSize client(Pixels(9720), Pixels(4170));
  setFixedSize(client);
  if (const QScreen* where = screen()) {
    // Centred; where the screen is too small for that (a high scale on a
    // small screen), its top left corner stays on the screen.
    const QRect available = where->availableGeometry();
    QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client, available);
    place.moveLeft(
        std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(
        std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    setGeometry(place);
  }

  InstallAccessibleInterfaces();
  CreateControls();
  announcer_ = new Announcer(this);
  Form1_Load();
  for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    FitCaption(control);
  Text[1]->setFocus();
}

void Form1::CreateControls() {
  QWidget* previous = nullptr;
  for (const Control& c : kControls) {
    const QString text = QString::fromUtf8(c.text);
    QWidget* widget = nullptr;
    switch (c.kind) {
      case Kind::TextBox: {
        auto* box = new QLineEdit(text, this);
        if (c.look & kFourCharacters) box->setMaxLength(4);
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
    }

    if (c.kind == Kind::Button || (c.look & kTakesNumber)) widget->installEventFilter(this);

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

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (auto* button = qobject_cast<QPushButton*>(watched)) {
    // Return and Enter press the focused button, as Space does.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      button->click();
      return true;
    }
    return false;
  }
  // The keypad's decimal key types the user's separator, whatever the
  // keyboard layout sends, as a key press of its own (the length limit holds).
  if ((key->modifiers() & Qt::KeypadModifier) &&
      (key->text() == QLatin1String(".") || key->text() == QLatin1String(","))) {
    QKeyEvent separator(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::KeypadModifier,
                        separator_, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(watched, &separator);
    return true;
  }
  return false;
}

QString Form1::SeparatorInWords() const {
  if (separator_ == QLatin1String(",")) return QStringLiteral("przecinkiem");
  if (separator_ == QLatin1String(".")) return QStringLiteral("kropką");
  return QStringLiteral("separatorem ") + separator_;
}

void Form1::ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, this);
  box.exec();
  activateWindow();  // back to the window, whatever the window manager does
}
