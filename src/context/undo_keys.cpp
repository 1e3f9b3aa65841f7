#include "context/undo_keys.h"

#include "handling/value_history.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

namespace vexkor {
namespace {

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::Key_Y);
const QKeySequence kRedoShift(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

bool isUndoKey(const QKeyEvent* key) {
    const QKeySequence pressed(key->keyCombination());
    return pressed == kUndo || pressed == kRedo || pressed == kRedoShift;
}

class UndoKeyPass : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Not accepting the override lets the window's shortcut have the key.
        if (event->type() == QEvent::ShortcutOverride &&
            isUndoKey(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Marks a box whose undo keys go to the window.
constexpr char kValueEditor[] = "vexkorValueEditor";

bool passesUndoKeys(const QWidget* box) {
    return box->property(kValueEditor).toBool();
}

// A text box takes the keys itself where the platform binds them to its own undo; a
// binding it lacks (Ctrl+Y is no redo key on every desktop) or a read-only box leaves the
// key to the window, which hands it back to the box: typed text is never the document's.
bool undoInTextBox(bool redo) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || passesUndoKeys(focus))
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        focus = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        redo ? line->redo() : line->undo();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        redo ? plain->redo() : plain->undo();
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        redo ? rich->redo() : rich->undo();
        return true;
    }
    return false;
}

} // namespace

void addUndoKeys(QWidget* window, ValueHistory& history) {
    auto* undo = new QShortcut(kUndo, window);
    undo->setObjectName(QStringLiteral("undoKey"));
    QObject::connect(undo, &QShortcut::activated, &history, [&history] {
        if (!undoInTextBox(false))
            history.undo();
    });
    for (const QKeySequence& keys : {kRedo, kRedoShift}) {
        auto* redo = new QShortcut(keys, window);
        redo->setObjectName(QStringLiteral("redoKey"));
        QObject::connect(redo, &QShortcut::activated, &history, [&history] {
            if (!undoInTextBox(true))
                history.redo();
        });
    }
}

void passUndoKeys(QWidget* box) {
    box->setProperty(kValueEditor, true);
    box->installEventFilter(new UndoKeyPass(box));
}

} // namespace vexkor
