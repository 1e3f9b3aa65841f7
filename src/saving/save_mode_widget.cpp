#include "saving/save_mode_widget.h"

#include "platform/controls.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {

SaveModeControls::SaveModeControls(QWidget* parent, const SaveModeLayout& l) : QObject(parent) {
    const int x = l.origin.x();
    const int y = l.origin.y();
    const auto row = [&](int indent, int dy, int width = 0) {
        const int left = x + 18 * indent;
        return QRect(left, y + dy, width > 0 ? width : l.right - left, 20);
    };
    RB_K = makeControl<QRadioButton>(parent, "RB_K", QStringLiteral("Als Kopie"), row(0, 0));
    RB_E = makeControl<QRadioButton>(parent, "RB_E", QStringLiteral("Alte Kopie ersetzen"),
                                     row(1, 22));
    RB_F = makeControl<QRadioButton>(parent, "RB_F", QStringLiteral("Fortlaufende Kopie-Nummer"),
                                     row(1, 44));
    CB_L = makeControl<QCheckBox>(parent, "CB_L", QStringLiteral("Lücken füllen"),
                                  row(2, 68, l.fillGapsWidth));
    BB_C = makeButton(parent, "BB_C", QStringLiteral("Aufräumen"),
                      QStringLiteral(":/icons/aufraeumen.svg"),
                      QRect(l.cleanUpX, y + 65, l.cleanUpWidth, 25));
    RB_O = makeControl<QRadioButton>(parent, "RB_O", QStringLiteral("Im Original"), row(0, 96));
    CB_SK = makeControl<QCheckBox>(parent, "CB_SK", QStringLiteral("Ohne Sicherungskopie"),
                                   row(1, 118));
    if (l.withWarning)
        CB_W = makeControl<QCheckBox>(parent, "CB_W", QStringLiteral("Warnmeldung ignorieren"),
                                      row(2, 140));
    makeGroup(parent, RB_K, RB_O);
    makeGroup(parent, RB_E, RB_F);
    RB_K->setChecked(true);
    RB_E->setChecked(true);
    CB_L->setChecked(true);
}

void SaveModeControls::updateEnabledStates(bool groupOn) {
    const bool asCopy = groupOn && RB_K->isChecked();
    const bool original = groupOn && RB_O->isChecked();
    RB_K->setEnabled(groupOn);
    RB_O->setEnabled(groupOn);
    RB_E->setEnabled(asCopy);
    RB_F->setEnabled(asCopy);
    CB_L->setEnabled(asCopy && RB_F->isChecked());
    CB_SK->setEnabled(original);
    if (CB_W)
        CB_W->setEnabled(original && CB_SK->isChecked());
}

} // namespace vexkor
