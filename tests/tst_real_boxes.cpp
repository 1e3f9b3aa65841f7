// The real message boxes: Escape and the title bar's close give the answer that changes
// nothing, alone and in the program's questions.
#include "app/P_VX.h"
#include "core/settings_lines.h"
#include "main_window/U_VX.h"
#include "options/U_VX_Optionen.h"
#include "platform/message_boxes.h"
#include "support/test_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using namespace vexkor;
using namespace vexkor::test;

namespace {

enum class Dismiss { Escape, Close };

// Dismisses the next message box once it is open, and tells what it asked.
class BoxDismisser : public QObject {
public:
    explicit BoxDismisser(Dismiss how) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this, how] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer_.stop();
            text = box->text();
            for (QAbstractButton* b : box->buttons()) {
                if (b->isVisible())
                    buttons.append(b->text());
            }
            if (how == Dismiss::Close)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        timer_.start();
    }
    QString text;
    QStringList buttons;

private:
    QTimer timer_;
};

} // namespace

Q_DECLARE_METATYPE(Dismiss)

class TestRealBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapeAndClose_data();
    void escapeAndClose();
    void reloadQuestionKeepsTheEdits_data();
    void reloadQuestionKeepsTheEdits();
    void closeQuestionCanBeDismissed_data();
    void closeQuestionCanBeDismissed();
    void rangeQuestionDismissedWritesNothing_data();
    void rangeQuestionDismissedWritesNothing();
    void loadQuestionDismissedLoadsNothing_data();
    void loadQuestionDismissedLoadsNothing();
    void changedOnDiskQuestionDismissedWritesNothing_data();
    void changedOnDiskQuestionDismissedWritesNothing();
};

void TestRealBoxes::escapeAndClose_data() {
    QTest::addColumn<Dismiss>("how");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Button>("escape");
    QTest::addColumn<Button>("answer");
    for (Dismiss how : {Dismiss::Escape, Dismiss::Close}) {
        const char* way = how == Dismiss::Escape ? "Escape" : "close";
        QTest::addRow("%s: Ja/Nein, Ja changes nothing", way)
            << how << Buttons(Button::Yes | Button::No) << Button::Yes << Button::Yes;
        QTest::addRow("%s: Ja/Nein, Nein changes nothing", way)
            << how << Buttons(Button::Yes | Button::No) << Button::No << Button::No;
        QTest::addRow("%s: Ja/Nein/Abbruch", way)
            << how << Buttons(Button::Yes | Button::No | Button::Abort) << Button::Abort
            << Button::Abort;
        // No answer named: none of the buttons, never a "Nein" by default.
        QTest::addRow("%s: Ja/Nein, nothing named", way)
            << how << Buttons(Button::Yes | Button::No) << Button::None << Button::None;
        QTest::addRow("%s: OK alone", way)
            << how << Buttons(Button::Ok) << Button::None << Button::Ok;
    }
}

void TestRealBoxes::escapeAndClose() {
    QFETCH(Dismiss, how);
    QFETCH(Buttons, buttons);
    QFETCH(Button, escape);
    QFETCH(Button, answer);
    QtPrompter prompter;
    BoxDismisser dismisser(how);
    QCOMPARE(prompter.question(BoxKind::Confirmation, QStringLiteral("Frage?"), buttons, escape),
             answer);
    QCOMPARE(dismisser.text, QStringLiteral("Frage?"));
    int visible = 0;
    for (Button b : {Button::Yes, Button::No, Button::Ok, Button::Cancel, Button::Abort})
        visible += buttons.testFlag(b) ? 1 : 0;
    QCOMPARE(dismisser.buttons.size(), visible);
}

void TestRealBoxes::reloadQuestionKeepsTheEdits_data() {
    QTest::addColumn<Dismiss>("how");
    QTest::newRow("Escape") << Dismiss::Escape;
    QTest::newRow("close") << Dismiss::Close;
}

// "Laden" with unsaved edits, the question dismissed: the edits stay, nothing is loaded.
void TestRealBoxes::reloadQuestionKeepsTheEdits() {
    QFETCH(Dismiss, how);
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    auto program = StartProgram(QStringList(), {nullptr, &dialogs, &inputBox, {}});
    AppContext& ctx = program->context();
    QVERIFY(ctx.state.FileLoaded);
    ctx.state.SetVehicleValue(0, 1, QStringLiteral("4321,5"));
    QVERIFY(ctx.state.Modified);
    BoxDismisser dismisser(how);
    program->mainWindow().findChild<QAbstractButton*>(QStringLiteral("BB_L"))->click();
    QVERIFY(dismisser.text.startsWith(QStringLiteral("Sie haben Werte verändert")));
    QCOMPARE(dismisser.buttons, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    QVERIFY(ctx.state.Modified);
    QCOMPARE(ctx.state.GetVehicleValue(0, 1), QStringLiteral("4321,5"));
}

void TestRealBoxes::closeQuestionCanBeDismissed_data() {
    reloadQuestionKeepsTheEdits_data();
}

// Closing with unsaved edits, the question dismissed: the window stays, nothing is saved.
void TestRealBoxes::closeQuestionCanBeDismissed() {
    QFETCH(Dismiss, how);
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    auto program = StartProgram(QStringList(), {nullptr, &dialogs, &inputBox, {}});
    AppContext& ctx = program->context();
    ctx.state.SetVehicleValue(0, 1, QStringLiteral("4321,5"));
    BoxDismisser dismisser(how);
    QVERIFY(!program->mainWindow().close());
    QVERIFY(dismisser.text.startsWith(QStringLiteral("Sie haben Werte verändert")));
    QCOMPARE(dismisser.buttons, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein"),
                                             QStringLiteral("Abbruch")}));
    QVERIFY(program->mainWindow().isVisible());
    QVERIFY(ctx.state.Modified);
    QVERIFY(!ctx.state.CloseAfterSave);
    QCoreApplication::processEvents(); // no save is waiting either
    QVERIFY(!folder.exists(QStringLiteral("Kopien/Kopie von handling.cfg")));
}

void TestRealBoxes::rangeQuestionDismissedWritesNothing_data() {
    reloadQuestionKeepsTheEdits_data();
}

// A save with a value the game cannot take, the question dismissed: nothing is written.
void TestRealBoxes::rangeQuestionDismissedWritesNothing() {
    QFETCH(Dismiss, how);
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{SaveAutomatically, QStringLiteral("1")},
                                       {AskEachTime, QStringLiteral("0")},
                                       {TitleAnimation, QStringLiteral("0")}}));
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    auto program = StartProgram(QStringList(), {nullptr, &dialogs, &inputBox, {}});
    AppContext& ctx = program->context();
    ctx.state.SetVehicleValue(0, 1, QStringLiteral("0"));
    BoxDismisser dismisser(how);
    program->mainWindow().findChild<QAbstractButton*>(QStringLiteral("BB_S"))->click();
    QVERIFY(dismisser.text.startsWith(QStringLiteral("Diese geänderten Werte")));
    QVERIFY(dismisser.text.endsWith(QStringLiteral("Trotzdem speichern?")));
    QCOMPARE(dismisser.buttons, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    QVERIFY(!folder.exists(QStringLiteral("Kopien/Kopie von handling.cfg")));
    QVERIFY(ctx.state.Modified);
}

void TestRealBoxes::loadQuestionDismissedLoadsNothing_data() {
    reloadQuestionKeepsTheEdits_data();
}

// "OK" in Optionen after the path changed: the offer to load it, dismissed, loads nothing.
void TestRealBoxes::loadQuestionDismissedLoadsNothing() {
    QFETCH(Dismiss, how);
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.write(QStringLiteral("spiel/handling.cfg"),
                 fixtureBytes(QStringLiteral("main/handling.cfg")));
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    auto program = StartProgram(QStringList(), {nullptr, &dialogs, &inputBox, {}});
    TVX& main = program->mainWindow();
    main.findChild<QAbstractButton*>(QStringLiteral("BB_O"))->click();
    TVX_Optionen* options = program->windows().options;
    options->findChild<QLineEdit*>(QStringLiteral("E_DP"))
        ->setText(QStringLiteral("spiel/handling.cfg"));
    BoxDismisser dismisser(how);
    options->findChild<QAbstractButton*>(QStringLiteral("BB_OK"))->click();
    QCOMPARE(dismisser.text,
             QStringLiteral("Die Datei '%1' jetzt laden?")
                 .arg(QDir::toNativeSeparators(folder.file(QStringLiteral("spiel/handling.cfg")))));
    QCOMPARE(dismisser.buttons, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    QCOMPARE(program->context().state.HandlingPath, QStringLiteral("data/handling.cfg"));
    QVERIFY(!options->isVisible());
}

void TestRealBoxes::changedOnDiskQuestionDismissedWritesNothing_data() {
    reloadQuestionKeepsTheEdits_data();
}

// Another program rewrote the handling file after the load; the save into the original asks,
// and the question dismissed writes nothing: no backup, the other program's bytes stay.
void TestRealBoxes::changedOnDiskQuestionDismissedWritesNothing() {
    QFETCH(Dismiss, how);
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{SaveAutomatically, QStringLiteral("1")},
                                       {AskEachTime, QStringLiteral("0")},
                                       {SaveAsCopy, QStringLiteral("0")},
                                       {SaveIntoOriginal, QStringLiteral("1")},
                                       {TitleAnimation, QStringLiteral("0")}}));
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    auto program = StartProgram(QStringList(), {nullptr, &dialogs, &inputBox, {}});
    AppContext& ctx = program->context();
    ctx.state.SetVehicleValue(0, 1, QStringLiteral("1234,5"));
    const QByteArray theirs = sampleHandlingBytes() + "; von einem anderen Programm\r\n";
    folder.write(QStringLiteral("data/handling.cfg"), theirs);
    BoxDismisser dismisser(how);
    program->mainWindow().findChild<QAbstractButton*>(QStringLiteral("BB_S"))->click();
    QVERIFY2(dismisser.text.endsWith(QStringLiteral(
                 "wurde seit dem Laden von einem anderen Programm geändert. Trotzdem speichern?")),
             qPrintable(dismisser.text));
    QCOMPARE(dismisser.buttons, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
    QCOMPARE(folder.read(QStringLiteral("data/handling.cfg")), theirs);
    QVERIFY(!folder.exists(QStringLiteral("Sicherungskopien")) ||
            QDir(folder.file(QStringLiteral("Sicherungskopien"))).isEmpty());
    QVERIFY(ctx.state.Modified);
}

QTEST_MAIN(TestRealBoxes)
#include "tst_real_boxes.moc"
