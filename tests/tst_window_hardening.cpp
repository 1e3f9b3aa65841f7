// What the windows do when loads fail, paths cannot be stored, dialogs are open already,
// and how the search box and the vehicle list look.
#include "analysis/U_VX_Abgleichen.h"
#include "compare/U_VX_Dateivergleich.h"
#include "compare/U_VX_Vergleichen.h"
#include "core/settings_lines.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/U_VX_Informationen.h"
#include "options/U_VX_Optionen.h"
#include "platform/file_dialogs.h"
#include "platform/search_box.h"
#include "platform/window_placement.h"
#include "saving/U_VX_Speichern.h"
#include "saving/copy_numbers.h"
#include "support/test_helpers.h"
#include "tunings/U_VX_Quicktuning.h"
#include "tunings/U_VX_Standard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace vexkor;
using namespace vexkor::test;

namespace {

QStringList intoOriginalWithBackup() {
    return settingsWith({{TitleAnimation, QStringLiteral("0")},
                         {SaveAutomatically, QStringLiteral("1")},
                         {AskEachTime, QStringLiteral("0")},
                         {SaveAsCopy, QStringLiteral("0")},
                         {SaveIntoOriginal, QStringLiteral("1")}});
}

// The dialog with its controls, which a start does not build before the first showing.
TVX_Optionen& options(TestProgram& tp) {
    tp.windows().options->ensureControls();
    return *tp.windows().options;
}

// Where a box's text lies (the pixels darker than its entry colour, within its frame) and
// how dark its darkest pixel is.
struct TextInk {
    QRect place;
    int darkest = 255;
};

TextInk textInk(QWidget& box) {
    const QImage image = box.grab().toImage();
    TextInk ink;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            const int grey = qGray(image.pixel(x, y));
            if (grey > 235)
                continue;
            ink.place |= QRect(x, y, 1, 1);
            ink.darkest = std::min(ink.darkest, grey);
        }
    }
    return ink;
}

} // namespace

class TestWindowHardening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedLoadKeepsThePathOfTheDocument();
    void pathOutsideTheCodePageIsRefused();
    void optionsWhileOpenComeToTheFront();
    void browseFilterShowsItsName();
    void vehicleListOpensWithFifteenRows();
    void searchPlaceholderLook();
    void searchPlaceholderComesBackOnlyForAnotherControl_data();
    void searchPlaceholderComesBackOnlyForAnotherControl();
    void placedInsideTheArea_data();
    void placedInsideTheArea();
    void windowsOpenInsideTheScreen_data();
    void windowsOpenInsideTheScreen();
    void windowManagerCloseIsAbbrechen_data();
    void windowManagerCloseIsAbbrechen();
};

void TestWindowHardening::placedInsideTheArea_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("placed");
    // The area is 1000 x 700 at (0, 30), below a panel.
    QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
    QTest::newRow("over the left edge") << QRect(-24, 100, 300, 200) << QRect(0, 100, 300, 200);
    QTest::newRow("under the panel") << QRect(100, 10, 300, 200) << QRect(100, 30, 300, 200);
    QTest::newRow("over the right and bottom edges")
        << QRect(800, 600, 300, 200) << QRect(700, 530, 300, 200);
    QTest::newRow("wider than the area") << QRect(-50, 100, 1200, 200) << QRect(0, 100, 1200, 200);
    QTest::newRow("higher than the area") << QRect(100, 500, 300, 900) << QRect(100, 30, 300, 900);
}

void TestWindowHardening::placedInsideTheArea() {
    QFETCH(QRect, frame);
    QFETCH(QRect, placed);
    QCOMPARE(placedInside(frame, QRect(0, 30, 1000, 700)), placed);
}

void TestWindowHardening::windowsOpenInsideTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("corner"); // where the main window stands: 0 top left, 1 bottom right
    for (const char* name : {"TVX_Aenderungen", "TVX_Speichern", "TVX_Optionen",
                             "TVX_Informationen", "TVX_Quicktuning", "TVX_Vergleichen",
                             "TVX_Abgleichen", "TVX_Standard", "TVX_Dateivergleich"}) {
        QTest::addRow("%s, main window top left", name) << QString::fromLatin1(name) << 0;
        QTest::addRow("%s, main window bottom right", name) << QString::fromLatin1(name) << 1;
    }
}

// A main window pushed against a corner of the screen: every window it opens stays whole on
// the screen.
void TestWindowHardening::windowsOpenInsideTheScreen() {
    QFETCH(QString, window);
    QFETCH(int, corner);
    ProgramFolder folder;
    prepareFolder(folder, sampleHandlingBytes());
    writeShippedTunings(folder);
    TestProgram tp(folder);
    tp.start();
    const QRect area = tp.main().screen()->availableGeometry();
    // Half of the main window off the screen, as a user may leave it.
    const QSize size = tp.main().frameGeometry().size();
    tp.main().move(corner == 0 ? area.topLeft() - QPoint(size.width() / 2, 0)
                               : area.bottomRight() - QPoint(size.width() / 2, size.height() / 2));
    const ProgramWindows& w = tp.windows();
    QWidget* shown = nullptr;
    for (QWidget* candidate :
         std::initializer_list<QWidget*>{w.changes, w.save, w.options, w.about, w.quicktuning,
                                         w.compare, w.reconcile, w.standard, w.fileComparison}) {
        if (candidate->objectName() == window)
            shown = candidate;
    }
    QVERIFY(shown);
    dynamic_cast<ToolWindowApi&>(*shown).showWindow();
    QVERIFY(shown->isVisible());
    QVERIFY2(area.contains(shown->frameGeometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6,%7 %8x%9")
                            .arg(window)
                            .arg(shown->frameGeometry().x())
                            .arg(shown->frameGeometry().y())
                            .arg(shown->frameGeometry().width())
                            .arg(shown->frameGeometry().height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
    VERIFY_BOXES(tp.prompter);
}

void TestWindowHardening::windowManagerCloseIsAbbrechen_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("Optionen") << QStringLiteral("TVX_Optionen");
    QTest::newRow("Speichern") << QStringLiteral("TVX_Speichern");
}

// The window manager's close (the frame's close box, Alt+F4) comes as a close of the
// platform window: it does what "Abbrechen" does, and nothing else.
void TestWindowHardening::windowManagerCloseIsAbbrechen() {
    QFETCH(QString, window);
    ProgramFolder folder;
    prepareFolder(folder, sampleHandlingBytes());
    TestProgram tp(folder);
    tp.start();
    const QByteArray settingsBefore = folder.read(QStringLiteral("optionen.ini"));
    QWidget* dialog = nullptr;
    if (window == QLatin1String("TVX_Optionen")) {
        TVX_Optionen& o = options(tp);
        o.showDialog();
        // A change the close must take back.
        child<QCheckBox>(o, "CB_T")->toggle();
        dialog = &o;
    } else {
        tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("4321,5"));
        tp.windows().save->showDialog();
        dialog = tp.windows().save;
    }
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->windowHandle());
    dialog->windowHandle()->close();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(folder.read(QStringLiteral("optionen.ini")), settingsBefore);
    QVERIFY(!folder.exists(kFixedCopyFileName));
    if (window == QLatin1String("TVX_Optionen")) {
        // Shown again, it shows the settings as they are.
        options(tp).showDialog();
        QCOMPARE(child<QCheckBox>(options(tp), "CB_T")->isChecked(), false);
    } else {
        QVERIFY(tp.ctx().state.Modified());
    }
    VERIFY_BOXES(tp.prompter);
}

// The path box names a file that is not there yet; "Laden" fails; the file appears; the
// save into the original goes to the file the document came from, not over the new one.
void TestWindowHardening::failedLoadKeepsThePathOfTheDocument() {
    ProgramFolder folder;
    folder.write(kSampleHandlingFile, sampleHandlingBytes());
    folder.writeSettings(intoOriginalWithBackup());
    TestProgram tp(folder);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    ProgramState& s = tp.ctx().state;
    s.SetVehicleValue(0, 1, QStringLiteral("4321,5"));
    QVERIFY(s.Modified());
    child<QLineEdit>(options(tp), "E_DP")->setText(QStringLiteral("later/handling.cfg"));
    tp.prompter.expect(BoxKind::Confirmation,
                       QStringLiteral("Sie haben Werte verändert und diese "
                                      "Änderungen noch nicht gespeichert."
                                      "\n\rDurch erneutes Laden der Daten "
                                      "gehen diese Änderungen verloren."
                                      "\n\rMöchten Sie speichern bevor "
                                      "Sie die Daten neu laden?"),
                       Button::No);
    tp.prompter.expect(BoxKind::Error,
                       QStringLiteral("Die angegebene Handling-Datei konnte nicht gefunden "
                                      "werden.\n\rBitte geben Sie unter Optionen den korrekten "
                                      "Pfad an."));
    child<QPushButton>(tp.main(), "BB_L")->click();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(s.HandlingPath(), kSampleHandlingFile);
    QVERIFY(s.FileLoaded());
    const QByteArray later = "LATER 1\r\n";
    folder.write(QStringLiteral("later/handling.cfg"), later);
    child<QLineEdit>(options(tp), "E_DP")
        ->setText(QStringLiteral("later/handling.cfg ")); // re-checks FileLoaded
    child<QLineEdit>(options(tp), "E_DP")->setText(QStringLiteral("later/handling.cfg"));
    s.SetVehicleValue(0, 1, QStringLiteral("4321,5"));
    child<QPushButton>(tp.main(), "BB_S")->click();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(folder.read(QStringLiteral("later/handling.cfg")), later);
    QVERIFY(folder.read(kSampleHandlingFile).contains("4321.5"));
    QVERIFY(!s.Modified());
}

// optionen.ini is Windows-1252: a path it cannot hold is refused when it is chosen.
void TestWindowHardening::pathOutsideTheCodePageIsRefused() {
    ProgramFolder folder;
    folder.write(kSampleHandlingFile, sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    const QString chosen =
        QDir::toNativeSeparators(folder.file(QStringLiteral("游戏/handling.cfg")));
    folder.write(QStringLiteral("游戏/handling.cfg"), sampleHandlingBytes());
    tp.dialogs.answers.push_back(chosen);
    tp.prompter.expect(BoxKind::Error, pathNotStorableMessage(chosen));
    child<QPushButton>(tp.main(), "BB_O")->click();
    options(tp).findChild<QPushButton*>(QStringLiteral("BB_D"))->click();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(child<QLineEdit>(options(tp), "E_DP")->text(), kSampleHandlingFile);
    QCOMPARE(tp.ctx().settings.line(HandlingFile), kSampleHandlingFile);
    // Umlauts and the euro sign are in the code page and pass.
    const QString umlauts =
        QDir::toNativeSeparators(folder.file(QStringLiteral("Spiele €/Grün/handling.cfg")));
    folder.write(QStringLiteral("Spiele €/Grün/handling.cfg"), sampleHandlingBytes());
    tp.dialogs.answers.push_back(umlauts);
    options(tp).findChild<QPushButton*>(QStringLiteral("BB_D"))->click();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(child<QLineEdit>(options(tp), "E_DP")->text(), umlauts);
    // Typed by hand: "OK" refuses to write it and the dialog stays open.
    const QByteArray before = folder.read(kSettingsFileName);
    child<QLineEdit>(options(tp), "E_DP")->setText(QStringLiteral("spiel\u4e2d/handling.cfg"));
    tp.prompter.expect(BoxKind::Error,
                       pathNotStorableMessage(QStringLiteral("spiel\u4e2d/handling.cfg")));
    options(tp).findChild<QPushButton*>(QStringLiteral("BB_OK"))->click();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(options(tp).isVisible());
    QCOMPARE(folder.read(kSettingsFileName), before);
}

// "Optionen" while the dialog is open: it comes to the front with the user's browse
// choice (and the toggle's caption) as they were.
void TestWindowHardening::optionsWhileOpenComeToTheFront() {
    ProgramFolder folder;
    folder.write(kSampleHandlingFile, sampleHandlingBytes());
    folder.write(QStringLiteral("gta/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    TVX_Optionen& dialog = options(tp);
    child<QPushButton>(tp.main(), "BB_O")->click();
    QVERIFY(dialog.isVisible());
    const QString other = QDir::toNativeSeparators(folder.file(QStringLiteral("gta/handling.cfg")));
    tp.dialogs.answers.push_back(other);
    dialog.findChild<QPushButton*>(QStringLiteral("BB_D"))->click();
    QVERIFY(dialog.NewFileChosen);
    const QString caption = dialog.findChild<QPushButton*>(QStringLiteral("BB_ARP"))->text();
    child<QPushButton>(tp.main(), "BB_O")->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.NewFileChosen);
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("BB_ARP"))->text(), caption);
    QCOMPARE(child<QLineEdit>(dialog, "E_DP")->text(), other);
    // Shown anew after closing, it starts afresh.
    dialog.hide();
    child<QPushButton>(tp.main(), "BB_O")->click();
    QVERIFY(!dialog.NewFileChosen);
}

// The real dialog shows the filter's name as written, without the pattern once more.
void TestWindowHardening::browseFilterShowsItsName() {
    QtFileDialogs dialogs(true);
    FileDialogRequest request;
    request.title = QStringLiteral("Handling-Datei wählen");
    request.filter = QStringLiteral("GTA:SA-Handling-Datei (handling.cfg) (*handling.cfg)");
    request.hidePattern = true;
    QStringList shown;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer.stop();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; types && i < types->count(); ++i)
            shown.append(types->itemText(i));
        dialog->reject();
    });
    timer.start();
    QVERIFY(!dialogs.openFile(nullptr, request));
    QCOMPARE(shown, QStringList{QStringLiteral("GTA:SA-Handling-Datei (handling.cfg)")});
}

void TestWindowHardening::vehicleListOpensWithFifteenRows() {
    ProgramFolder folder;
    QByteArray many;
    for (int i = 0; i < 200; ++i)
        many += "CAR" + QByteArray::number(i) +
                " 1700.0 4000.0 2.0 0.0 0.3 -0.1 75 0.75 0.85 0.5 5 200.0 10.0 10.0 R P 8.0 "
                "0.5 0 30.0 1.0 0.1 0.0 0.3 -0.15 0.5 0.0 0.2 0.5 35000 40000000 10200000 1 1 "
                "0\r\n";
    folder.write(kSampleHandlingFile, many);
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    tp.main().show();
    QComboBox* box = child<QComboBox>(tp.main(), "CB_A");
    QCOMPARE(box->count(), 200);
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    box->hidePopup();
    QCOMPARE(rows, 15);
}

// Restored after a click and a leaving, the placeholder is grey again, not black, and in
// italics where an edit box puts its text.
void TestWindowHardening::searchPlaceholderLook() {
    QWidget window;
    auto* box = new SearchBox(QStringLiteral("Suche"), &window);
    box->setGeometry(10, 10, 91, 23);
    const QPalette normal = QApplication::palette(box);
    const QColor grey = normal.color(QPalette::Disabled, QPalette::Text);
    QVERIFY(qGray(grey.rgb()) > 100);
    // The look the placeholder had as an italic text of the edit box itself.
    auto* italic = new QLineEdit(QStringLiteral("Suche"), &window);
    italic->setGeometry(10, 40, 91, 23);
    QFont font = italic->font();
    font.setItalic(true);
    italic->setFont(font);
    QPalette greyText = italic->palette();
    greyText.setColor(QPalette::Text, grey);
    italic->setPalette(greyText);
    window.show();
    const TextInk expected = textInk(*italic);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(box->placeholderLook());
        const TextInk placeholder = textInk(*box);
        QVERIFY2(qAbs(placeholder.darkest - qGray(grey.rgb())) < 40,
                 qPrintable(QString::number(placeholder.darkest)));
        QVERIFY(qAbs(placeholder.place.left() - expected.place.left()) <= 1);
        QVERIFY(qAbs(placeholder.place.top() - expected.place.top()) <= 1);
        QVERIFY(qAbs(placeholder.place.bottom() - expected.place.bottom()) <= 1);
        QVERIFY(qAbs(placeholder.place.right() - expected.place.right()) <= 2);
        box->startTyping();
        QVERIFY(!box->placeholderLook());
        QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text),
                 normal.color(QPalette::Active, QPalette::Text));
        QVERIFY(!box->font().italic());
        box->insert(QStringLiteral("ab"));
        QVERIFY(textInk(*box).darkest < 60);
        box->clear();
        box->showPlaceholder();
    }
    // With the focus, the line edit draws the placeholder itself, for its cursor and a
    // selection; without, it is drawn again as before.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(box->font().italic());
    QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text), grey);
    italic->setFocus(Qt::TabFocusReason);
    QVERIFY(!box->font().italic());
    QVERIFY(qAbs(textInk(*box).darkest - qGray(grey.rgb())) < 40);
}

void TestWindowHardening::searchPlaceholderComesBackOnlyForAnotherControl_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab to another control") << int(Qt::TabFocusReason) << true;
    QTest::newRow("click on another control") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("other program") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("right-click menu") << int(Qt::PopupFocusReason) << false;
}

void TestWindowHardening::searchPlaceholderComesBackOnlyForAnotherControl() {
    QFETCH(int, reason);
    QFETCH(bool, back);
    ProgramFolder folder;
    folder.write(kSampleHandlingFile, sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    SearchBox* box = child<SearchBox>(main, "E_S");
    box->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), QString());
    if (reason == Qt::TabFocusReason || reason == Qt::MouseFocusReason) {
        child<QComboBox>(main, "CB_A")->setFocus(static_cast<Qt::FocusReason>(reason));
    } else {
        // What the platform sends when the window loses the focus or a menu opens.
        QFocusEvent out(QEvent::FocusOut, static_cast<Qt::FocusReason>(reason));
        QApplication::sendEvent(box, &out);
    }
    QCOMPARE(box->text(), back ? QStringLiteral("Suche") : QString());
}

QTEST_MAIN(TestWindowHardening)
#include "tst_window_hardening.moc"
