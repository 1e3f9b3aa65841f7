#include "main_window/U_VX.h"
#include "platform/long_work.h"
#include "platform/message_boxes.h"
#include "saving/save_logic.h"
#include "support/started_program.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace vexkor;
using namespace vexkor::test;

namespace {

bool waitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

QProgressDialog* shownDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(top); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// A vehicle line without its last values: the load warns about it while it is still going.
QByteArray withIncompleteLine(const QByteArray& bytes) {
    return bytes + "ZZUNVOLL 1500.0 4000.0\r\n";
}

} // namespace

class TestLongWork : public QObject {
    Q_OBJECT
private slots:
    void judgedBySizeAtOnce_data();
    void judgedBySizeAtOnce();
    void longerThanExpectedShowsItself();
    void workThatCannotTellGetsItsDialog();
    void aBoxShowsTheNormalPointer();
    void loadOfABigFileShowsTheWaitCursor_data();
    void loadOfABigFileShowsTheWaitCursor();
    void saveShowsItsDialogOnceTheQuestionIsAnswered();
};

// What the user sees the moment the work starts, from its expected length alone.
void TestLongWork::judgedBySizeAtOnce_data() {
    QTest::addColumn<qint64>("expectedMs");
    QTest::addColumn<bool>("cursor");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("a few milliseconds: nothing") << qint64{10} << false << false;
    QTest::newRow("just a tenth of a second: nothing") << qint64{100} << false << false;
    QTest::newRow("a fifth of a second: the cursor") << qint64{200} << true << false;
    QTest::newRow("just half a second: the cursor") << qint64{500} << true << false;
    QTest::newRow("two seconds: the cursor and the dialog") << qint64{2000} << true << true;
}

void TestLongWork::judgedBySizeAtOnce() {
    QFETCH(qint64, expectedMs);
    QFETCH(bool, cursor);
    QFETCH(bool, dialog);
    QWidget parent;
    parent.show();
    {
        LongWork work(&parent, QStringLiteral("Laden"),
                      QStringLiteral("Die Handling-Datei wird geladen …"),
                      LongWork::Cancel::Offered, expectedMs);
        QCOMPARE(waitCursorShown(), cursor);
        QProgressDialog* shown = shownDialog();
        QCOMPARE(shown != nullptr, dialog);
        QCOMPARE(work.showsDialog(), dialog);
        if (shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Laden"));
            QCOMPARE(shown->labelText(), QStringLiteral("Die Handling-Datei wird geladen …"));
            QCOMPARE(shown->windowModality(), Qt::ApplicationModal);
        }
        // A report of short work changes nothing of it.
        QVERIFY(work.progress(1, 2));
        QCOMPARE(waitCursorShown(), cursor);
        QCOMPARE(shownDialog() != nullptr, dialog);
    }
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!shownDialog());
}

// Expected short, the work is slower: its first report after a tenth of a second brings the
// cursor, and as it shows it will take far longer than half a second, the dialog.
void TestLongWork::longerThanExpectedShowsItself() {
    LongWork work(nullptr, QStringLiteral("Abgleichen"),
                  QStringLiteral("Die Werte werden abgeglichen …"), LongWork::Cancel::Offered, 5);
    QVERIFY(!waitCursorShown());
    QVERIFY(work.progress(0, 100));
    QThread::msleep(150);
    QVERIFY(work.progress(1, 100));
    QVERIFY(waitCursorShown());
    QVERIFY(shownDialog());
}

// Work whose reports cannot tell how far it is gets the dialog once it has gone on for 0.3 s.
void TestLongWork::workThatCannotTellGetsItsDialog() {
    LongWork work(nullptr, QStringLiteral("Speichern"), QStringLiteral("…"),
                  LongWork::Cancel::NotOffered, 0);
    QThread::msleep(150);
    QVERIFY(work.progress(0, 0));
    QVERIFY(waitCursorShown());
    QVERIFY(!shownDialog());
    QThread::msleep(200);
    QVERIFY(work.progress(0, 0));
    QVERIFY(shownDialog());
}

// A question asked in the middle of long work is answered with the normal pointer; the wait
// cursor comes back when the box closes. Without long work a box changes no cursor.
void TestLongWork::aBoxShowsTheNormalPointer() {
    QtPrompter prompter;
    std::optional<Qt::CursorShape> duringBox;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QCursor* cursor = QApplication::overrideCursor();
        duringBox = cursor ? cursor->shape() : Qt::BitmapCursor;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    closer.start();
    {
        const WaitCursor busy;
        QCOMPARE(prompter.question(BoxKind::Warning, QStringLiteral("Trotzdem speichern?"),
                                   Button::Yes | Button::No, Button::No),
                 Button::No);
        QCOMPARE(duringBox, std::optional(Qt::ArrowCursor));
        QVERIFY(waitCursorShown());
    }
    QVERIFY(!QApplication::overrideCursor());
    duringBox.reset();
    prompter.information(QStringLiteral("Gespeichert."));
    QCOMPARE(duringBox, std::optional(Qt::BitmapCursor)); // no override cursor at all
}

// The main window's load judges the file by its size: some 40 MB, the cursor is there when
// the load's first warning opens; the sample's 25 KB load without any. (Between the two, a
// load shows it only once it turns out to take longer than 0.1 s, as in a sanitizer's build.)
void TestLongWork::loadOfABigFileShowsTheWaitCursor_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("cursor");
    QTest::newRow("the sample") << 1 << false;
    QTest::newRow("the sample 1,600 times") << 1600 << true;
}

void TestLongWork::loadOfABigFileShowsTheWaitCursor() {
    QFETCH(int, copies);
    QFETCH(bool, cursor);
    StartedProgram p;
    const QByteArray sample = readFileBytes(QStringLiteral(VEXKOR_DATA "/handling.cfg"));
    QByteArray bytes;
    for (int i = 0; i < copies; ++i)
        bytes += sample;
    const QString path = p.folder.file(QStringLiteral("gross/handling.cfg"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFileBytes(path, withIncompleteLine(bytes));
    ScriptedPrompter& prompter = p.tp->prompter;
    prompter.reset();
    prompter.allow(QStringLiteral("Achtung: Vermutlich unvollständige"));
    prompter.allow(QStringLiteral("Für die Fahrzeuge"));
    std::optional<bool> atWarning;
    prompter.whenShown = [&](BoxKind, const QString& text) {
        if (text.startsWith(QStringLiteral("Achtung")))
            atWarning = waitCursorShown();
    };
    p.main().openHandlingFile(path);
    prompter.whenShown = {};
    VERIFY_BOXES(prompter);
    QCOMPARE(atWarning, std::optional(cursor));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(p.state().doc.vehicleCount() > 0, true);
}

// "Speichern unter" over a file that is there: the question comes first, without any dialog
// behind it, and the writing after the answer shows its progress (at once here).
void TestLongWork::saveShowsItsDialogOnceTheQuestionIsAnswered() {
    StartedProgram p;
    const QString target = p.folder.file(QStringLiteral("Kopie.cfg"));
    writeFileBytes(target, "alt\r\n");
    p.tp->dialogs.answers.push_back(target);
    ScriptedPrompter& prompter = p.tp->prompter;
    prompter.reset();
    prompter.expect(BoxKind::Warning, replaceFileQuestion(target), Button::Yes,
                    Button::Yes | Button::No);
    std::optional<bool> dialogAtQuestion;
    prompter.whenShown = [&](BoxKind, const QString&) {
        dialogAtQuestion = shownDialog() != nullptr;
    };
    bool dialogWhileWriting = false;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this,
            [&] { dialogWhileWriting = dialogWhileWriting || shownDialog(); });
    watcher.start();
    LongWork::setShowAfter(0);
    p.main().saveCopyWithDialog();
    LongWork::setShowAfter(500);
    watcher.stop();
    prompter.whenShown = {};
    VERIFY_BOXES(prompter);
    QCOMPARE(dialogAtQuestion, std::optional(false));
    QVERIFY(dialogWhileWriting);
    QCOMPARE(readFileBytes(target),
             readFileBytes(p.folder.file(QStringLiteral("data/handling.cfg"))));
    QVERIFY(!shownDialog());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestLongWork)
#include "tst_long_work.moc"
