#include "packages/transfer_lists_widget.h"

#include "core/prompter.h"
#include "platform/controls.h"
#include "platform/paired_list.h"
#include "platform/text_list.h"
#include "tuning_files/tuning_store.h"

#include <QLabel>
#include <QPushButton>

namespace vexkor {
namespace {

TextList* makeList(QWidget* parent, const char* name, const QRect& geometry) {
    auto* list = new TextList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TransferLists makeTransferLists(QWidget* parent, const TransferLayout& l) {
    TransferLists t;
    makeControl<QLabel>(parent, "L_T", l.availableCaption, QRect(10, 62, l.availableWidth, 16));
    t.available = makeList(parent, "LB_T", QRect(10, 80, l.availableWidth, l.height));
    const auto button = [&](const char* name, const QString& caption, const char* icon, int y) {
        return makeButton(parent, name, caption,
                          QStringLiteral(":/icons/") + QLatin1String(icon) + QStringLiteral(".svg"),
                          QRect(l.buttonsX, y, l.buttonsWidth, 25));
    };
    t.add = button("BB_P", QStringLiteral("Hinzufügen"), "hinzufuegen", 80);
    t.remove = button("BB_M", QStringLiteral("Entfernen"), "entfernen", 111);
    t.up = button("BB_H", QStringLiteral("Nach oben"), "nach_oben", 160);
    t.down = button("BB_R", QStringLiteral("Nach unten"), "nach_unten", 191);
    makeControl<QLabel>(parent, l.chosenLabel, l.chosenCaption,
                        QRect(l.chosenX, 62, l.chosenWidth, 16));
    t.chosen = makeList(parent, l.chosenName, QRect(l.chosenX, 80, l.chosenWidth, l.height));
    return t;
}

QString onlyOneToMoveMessage() {
    return QStringLiteral("Es kann immer nur 1 Tuning verschoben werden.");
}

std::optional<ChosenMove> chosenMove(const TextList* chosen, int step, Prompter& prompter) {
    const QList<int> rows = selectedRows(chosen);
    if (rows.size() > 1) {
        prompter.error(onlyOneToMoveMessage());
        return std::nullopt;
    }
    if (rows.isEmpty()) {
        prompter.error(noSelectionMessage());
        return std::nullopt;
    }
    const int from = rows.constFirst();
    const int to = from + step;
    if (to < 0 || to >= chosen->count())
        return std::nullopt;
    return ChosenMove{from, to};
}

} // namespace vexkor
