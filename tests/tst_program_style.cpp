// The program's own drawing of group boxes: the faint frame and face as they look, drawn
// without the thread pool Qt uses for translucent fills over many rows.
#include "platform/controls.h"
#include "platform/program_style.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace vexkor;

namespace {

// A window of the program's colour holding a group box with another inside it.
struct Boxes {
    Boxes() {
        useProgramLook(&window, QColor(0xF0, 0xF0, 0xF0));
        window.resize(300, 400);
        outer = new QGroupBox(&window);
        outer->setGeometry(10, 10, 280, 380);
        inner = new QGroupBox(outer);
        inner->setGeometry(20, 40, 240, 300);
    }
    QImage picture() { return window.grab().toImage(); }
    QWidget window;
    QGroupBox* outer;
    QGroupBox* inner;
};

int grey(const QImage& image, QPoint at) {
    return qRed(image.pixel(at));
}

// As the painter blends `top` at `alpha` over `below`, give or take its rounding.
bool blended(int actual, int top, int alpha, int below) {
    return qAbs(actual - (top * alpha + below * (255 - alpha) + 127) / 255) <= 1;
}

int threadsOfThisProcess() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

} // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useProgramStyle(); }
    void groupBoxLooksAsTheFaintColoursOverTheWindow();
    void paintingAPageStartsNoThreads();
    void buttonsLookAsThePlatformStyleDrawsThem();
};

// The window's 240 grey: each face three levels darker, one inside the other; the edge the
// grey 0x75 at 0x32 over what lies around the box, the corner pixels at 0x0d, the line inside
// the edge black at 7 over the face.
void TestProgramStyle::groupBoxLooksAsTheFaintColoursOverTheWindow() {
    Boxes b;
    const QImage image = b.picture();
    const QPoint outerAt = b.outer->geometry().topLeft();
    const QRect innerFrame = b.inner->geometry().translated(outerAt);
    QCOMPARE(grey(image, QPoint(5, 5)), 240);
    QVERIFY(blended(grey(image, outerAt + QPoint(10, 20)), 0, 3, 240));
    QVERIFY(blended(grey(image, innerFrame.center()), 0, 3, 237));
    // The inner box's frame begins a few rows below its top, under the title's place.
    const QRect inner = b.inner->geometry();
    int top = -1;
    for (int y = 0; y < inner.height() && top < 0; ++y) {
        if (!blended(grey(image, innerFrame.topLeft() + QPoint(inner.width() / 2, y)), 0, 3, 240))
            top = y;
    }
    QVERIFY(top > 0);
    const QPoint edge = innerFrame.topLeft() + QPoint(inner.width() / 2, top);
    QVERIFY(blended(grey(image, edge), 0x75, 0x32, 237));
    QVERIFY(blended(grey(image, edge + QPoint(0, 1)), 0, 7, 234));
    QVERIFY(blended(grey(image, QPoint(innerFrame.left() + 1, edge.y())), 0x75, 0x0d, 237));
}

// Qt blends translucent colours over a hundred rows and more on a pool of threads, which a
// start would first have to make: a page of group boxes is painted without one.
void TestProgramStyle::paintingAPageStartsNoThreads() {
#ifdef Q_OS_LINUX
    const int before = threadsOfThisProcess();
    Boxes b;
    b.picture();
    QCOMPARE(threadsOfThisProcess(), before);
#else
    QSKIP("counts the threads in /proc");
#endif
}

// Buttons of one size and state share their drawn face where their colours are equal; one
// of other colours, a disabled one and one with the focus still look as each would alone.
void TestProgramStyle::buttonsLookAsThePlatformStyleDrawsThem() {
    QWidget window;
    useProgramLook(&window, QColor(0xF0, 0xF0, 0xF0));
    window.resize(400, 200);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(QStringLiteral("Knopf"), &window);
        button->setGeometry(10, 10 + 30 * i, 91, 25);
        buttons.append(button);
    }
    QPalette red = buttons[2]->palette();
    red.setColor(QPalette::Button, QColor(0xE0, 0x40, 0x40));
    buttons[2]->setPalette(red);
    buttons[3]->setEnabled(false);
    window.show();
    buttons[4]->setFocus();
    QList<QImage> shared;
    for (QPushButton* button : buttons)
        shared.append(button->grab().toImage());
    QVERIFY(shared[0] != shared[2]);
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(platform);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        buttons[i]->setStyle(platform.get());
        QCOMPARE(shared[i], buttons[i]->grab().toImage());
    }
    for (QPushButton* button : buttons)
        button->setStyle(nullptr);
}

QTEST_MAIN(TestProgramStyle)
#include "tst_program_style.moc"
