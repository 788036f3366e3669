// SPDX-License-Identifier: MIT
// A few thousand random actions, seeded: typing any Unicode into any enabled
// box, the buttons, the tick, Tab and Enter. The window never crashes or
// hangs, input boxes change only by typing and CZYŚĆ, and after every LICZ
// the result boxes and the message say what CalculateBet says.
#include <QRandomGenerator>
#include <QTest>
#include <memory>

#include "calc/bet.h"
#include "ui_fixture.h"

namespace {

// With a fixed seed the same sequence of this many actions repeats on every run, so a failure can
// be replayed.
constexpr int kActions = 3000;

}  // namespace

class Form1RandomTest : public QObject {
  Q_OBJECT

 private:
  // Created fresh in init for each test function and destroyed in cleanup after its orphans are
  // counted.
  std::unique_ptr<Ui> ui;
  // Seeded in init from RODID_SEED when that variable is set, and from a fixed number otherwise.
  QRandomGenerator random;

  // Texts are listed in kInputBoxes order, so a snapshot taken before an action can be compared
  // index by index afterwards.
  QStringList Inputs() const {
    QStringList texts;
    for (int n : kInputBoxes) texts << ui->Text(n)->text();
    return texts;
  }

  // Gives 0 to 99, half the time followed by the separator and another 0 to 99, and one time in
  // six with a leading minus; for example, "-42", the separator, then "7".
  QString RandomNumber() {
    QString number = QString::number(random.bounded(100));
    if (random.bounded(2)) number += Ui::Separator() + QString::number(random.bounded(100));
    if (random.bounded(6) == 0) number.prepend(QLatin1Char('-'));
    return number;
  }

  // Joins one to five pieces. One time in eight a piece is a random code point; otherwise it comes
  // from the list, which mixes digits, other scripts' digits, separators, letters, invisible marks
  // and huge numbers.
  QString RandomText() {
    static const QStringList pieces = {"0",      "1",      "2",          "5",      "9",   ",",
                                       ".",      "\u066B", "e",          "E",      "+",   "-",
                                       " ",      "a",      "ą",          "Ś",      "ć",   "\u00A0",
                                       "\u0661", "\uFF11", "\U0001F600", "\u200E", "inf", "1E300"};
    QString text;
    const int length = 1 + int(random.bounded(5));
    for (int i = 0; i < length; ++i) {
      if (random.bounded(8) == 0) {
        // Any code point outside the surrogates.
        char32_t c = char32_t(0x20 + random.bounded(0x10FFFF - 0x20));
        // A lone surrogate is not a valid code point for fromUcs4, so it is replaced by a fixed
        // ordinary character.
        if (c >= 0xD800 && c <= 0xDFFF) c = 0x41;
        text += QString::fromUcs4(&c, 1);
      } else {
        text += pieces[int(random.bounded(pieces.size()))];
      }
    }
    return text;
  }

  QLineEdit* RandomEnabledBox() {
    // One call in four returns the stake box whether it is enabled or not; otherwise the pick is
    // uniform among the enabled boxes 1 to 14.
    if (random.bounded(4) == 0) return ui->Text(6);  // the stake, more often
    QList<QLineEdit*> boxes;
    for (int n = 1; n <= 14; ++n)
      if (ui->Text(n)->isEnabled()) boxes << ui->Text(n);
    return boxes[int(random.bounded(boxes.size()))];
  }

  // What LICZ must have done, from the inputs it saw.
  int successes = 0;

  // The expected outcome is computed by CalculateBet from the boxes as they are after the click.
  // Each result box must show the computed text, or keep its old text when that result is absent.
  // A success leaves no message box; a failure leaves exactly one critical BLAD box that names the
  // cause.
  void CheckCalculation(const QStringList& before, const QStringList& resultsBefore) {
    calc::BetInput input;
    for (int i = 0; i < 10; ++i)
      input.OddsTexts[size_t(i)] = ui->Text(kOddsBoxes[i])->text().toStdString();
    input.StakeText = ui->Text(6)->text().toStdString();
    input.TaxTicked = ui->Check1()->isChecked();
    const calc::BetResult result = calc::CalculateBet(input, Ui::Separator().toStdString());

    QCOMPARE(Inputs(), before);
    const QList<SeenBox> boxes = ui->TakeBoxes();
    auto expect = [](const std::optional<std::string>& text, const QString& old) {
      return text ? QString::fromStdString(*text) : old;
    };
    QCOMPARE(ui->Text(5)->text(), expect(result.TotalOdds, resultsBefore[0]));
    QCOMPARE(ui->Text(7)->text(), expect(result.PotentialWin, resultsBefore[1]));
    QCOMPARE(ui->Text(14)->text(), expect(result.TaxedWin, resultsBefore[2]));
    if (!result.MissingStake && !result.Failed) {
      ++successes;
      QVERIFY(boxes.isEmpty());
    } else {
      QCOMPARE(boxes.size(), 1);
      QCOMPARE(boxes.front().Title, QStringLiteral("BLAD"));
      QCOMPARE(boxes.front().Icon, QMessageBox::Critical);
      // A missing stake is checked before any failure cause, and any cause other than odds or
      // stake text must give the out-of-range message.
      if (result.MissingStake)
        QCOMPARE(boxes.front().Text, QStringLiteral("Uzupelnij dane!!!(STAWKA)"));
      else if (result.FailedAt == calc::Failure::OddsText)
        QCOMPARE(boxes.front().Text,
                 QStringLiteral("Niepoprawna liczba!!!(KURS %1)").arg(result.FailedSelection));
      else if (result.FailedAt == calc::Failure::StakeText)
        QCOMPARE(boxes.front().Text, QStringLiteral("Niepoprawna liczba!!!(STAWKA)"));
      else
        QCOMPARE(boxes.front().Text, QStringLiteral("Wynik poza zakresem!!!"));
    }
  }

 private slots:
  void init() {
    const QByteArray seed = qgetenv("RODID_SEED");
    random.seed(seed.isEmpty() ? 20041210u : seed.toUInt());
    ui = std::make_unique<Ui>();
  }
  void cleanup() {
    // The orphan count is read before reset, since afterwards there is no Ui. It is compared only
    // after reset, so the window is torn down even when the comparison fails.
    const int orphans = ui->Orphans();
    ui.reset();
    QCOMPARE(orphans, 0);
  }

  void randomUse() {
    int calculations = 0, typed = 0, boxesSeen = 0;
    for (int step = 0; step < kActions; ++step) {
      const QStringList before = Inputs();
      const QStringList resultsBefore = {ui->Text(5)->text(), ui->Text(7)->text(),
                                         ui->Text(14)->text()};
      // 0 to 8 types, 9 backspaces, 10 to 14 press LICZ, 15 and 16 press CZYŚĆ, 17 clicks the
      // tick, 18 presses an about button, and 19 sends Tab or Return to the focused widget.
      const int action = int(random.bounded(20));
      if (action < 9) {
        QLineEdit* box = RandomEnabledBox();
        // Five times in six the box is erased and given a number; otherwise random text is added
        // to what it already holds.
        if (random.bounded(6)) {
          ui->Erase(box);
          ui->Type(box, RandomNumber());
        } else {
          ui->Type(box, RandomText());
        }
        ++typed;
        // Typing into one box must leave every other input box unchanged.
        for (int i = 0; i < 11; ++i)
          if (ui->Text(kInputBoxes[i]) != box) QCOMPARE(Inputs()[i], before[i]);
      } else if (action < 10) {
        QLineEdit* box = RandomEnabledBox();
        ui->Click(box);
        QTest::keyClick(box, Qt::Key_Backspace);
      } else if (action < 15) {
        ui->Click(ui->Command(1));
        ++calculations;
        CheckCalculation(before, resultsBefore);
      } else if (action < 17) {
        ui->Click(ui->Command(2));
        for (int n = 1; n <= 14; ++n) QVERIFY(ui->Text(n)->text().isEmpty());
      } else if (action == 17) {
        ui->Click(ui->Check1());
        QCOMPARE(ui->Text(14)->isEnabled(), ui->Check1()->isChecked());
        QCOMPARE(Inputs(), before);
      } else if (action == 18) {
        ui->Click(ui->Command(3 + int(random.bounded(2))));
        QCOMPARE(ui->TakeBoxes().size(), 1);
        ++boxesSeen;
        QCOMPARE(Inputs(), before);
      } else {
        QWidget* focus = ui->Form().focusWidget();
        QVERIFY(focus);
        const bool tab = random.bounded(2);
        QTest::keyClick(focus, tab ? Qt::Key_Tab : Qt::Key_Return);
        // Return presses a focused button and nothing else.
        if (!tab && focus == ui->Command(1)) {
          ++calculations;
          CheckCalculation(before, resultsBefore);
        } else if (!tab && focus == ui->Command(2)) {
          for (int n = 1; n <= 14; ++n) QVERIFY(ui->Text(n)->text().isEmpty());
        } else {
          if (!tab && (focus == ui->Command(3) || focus == ui->Command(4))) {
            QCOMPARE(ui->TakeBoxes().size(), 1);
            ++boxesSeen;
          }
          QCOMPARE(Inputs(), before);
        }
      }
      // These checks follow every action: no message box is left unanswered, no stray windows
      // exist and the form is still shown.
      QVERIFY(!ui->Unanswered());
      QCOMPARE(ui->Strays(), 0);
      QVERIFY(ui->Form().isVisible());
      // A failed check inside CheckCalculation returns only from that helper, so the loop stops
      // here and reports the step.
      if (QTest::currentTestFailed()) {
        qWarning("failed at step %d", step);
        return;
      }
    }
    qInfo("%d actions: %d typings, %d calculations (%d with results), %d about boxes", kActions,
          typed, calculations, successes, boxesSeen);
  }
};

RODID_TEST_MAIN(Form1RandomTest)
#include "form1_random_test.moc"
