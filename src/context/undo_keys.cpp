#include "context/undo_keys.h"

#include "handling/value_history.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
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

} // namespace

void addUndoKeys(QWidget* window, ValueHistory& history) {
    auto* undo = new QShortcut(kUndo, window);
    undo->setObjectName(QStringLiteral("undoKey"));
    QObject::connect(undo, &QShortcut::activated, &history, &ValueHistory::undo);
    for (const QKeySequence& keys : {kRedo, kRedoShift}) {
        auto* redo = new QShortcut(keys, window);
        redo->setObjectName(QStringLiteral("redoKey"));
        QObject::connect(redo, &QShortcut::activated, &history, &ValueHistory::redo);
    }
}

void passUndoKeys(QWidget* box) {
    box->installEventFilter(new UndoKeyPass(box));
}

} // namespace vexkor
