// What the real message boxes show.
#include "platform/message_boxes.h"

#include <QTest>

using namespace vexkor;

class TestMessageBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayText_data();
    void displayText();
};

void TestMessageBoxes::displayText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LF CR is one break") << "a\n\rb\n\rc"
                                        << "a\nb\nc";
    QTest::newRow("plain") << "Es wurde noch keine Datei geladen."
                           << "Es wurde noch keine Datei geladen.";
    const QString longName(1024 * 1024, QLatin1Char('X'));
    QTest::newRow("runaway line cut")
        << "Achtung\n\r'" + longName + "'."
        << "Achtung\n'" + longName.left(kMaxBoxLineLength - 1) + QChar(0x2026);
}

void TestMessageBoxes::displayText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(boxDisplayText(text), shown);
}

QTEST_APPLESS_MAIN(TestMessageBoxes)
#include "tst_message_boxes.moc"
