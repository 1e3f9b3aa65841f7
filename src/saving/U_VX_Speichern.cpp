#include "saving/U_VX_Speichern.h"

#include "app/app_context.h"
#include "main_window/U_VX.h"
#include "options/U_VX_Optionen.h"
#include "platform/controls.h"
#include "platform/window_placement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {
namespace {} // namespace

TVX_Speichern::TVX_Speichern(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Speichern"));
    setWindowTitle(QStringLiteral("Speichern"));
    useProgramFont(this);
    setFixedSize(280, 200);
    buildControls();
}

void TVX_Speichern::buildControls() {
    RB_K = makeControl<QRadioButton>(this, "RB_K", QStringLiteral("Als Kopie"),
                                     QRect(12, 10, 250, 20));
    RB_E = makeControl<QRadioButton>(this, "RB_E", QStringLiteral("Alte Kopie ersetzen"),
                                     QRect(30, 32, 235, 20));
    RB_F = makeControl<QRadioButton>(this, "RB_F", QStringLiteral("Fortlaufende Kopie-Nummer"),
                                     QRect(30, 54, 235, 20));
    CB_L = makeControl<QCheckBox>(this, "CB_L", QStringLiteral("Lücken füllen"),
                                  QRect(48, 78, 110, 20));
    BB_C = makeButton(this, "BB_C", QStringLiteral("Aufräumen"),
                      QStringLiteral(":/icons/aufraeumen.svg"), QRect(163, 75, 105, 25));
    RB_O = makeControl<QRadioButton>(this, "RB_O", QStringLiteral("Im Original"),
                                     QRect(12, 108, 250, 20));
    CB_SK = makeControl<QCheckBox>(this, "CB_SK", QStringLiteral("Ohne Sicherungskopie"),
                                   QRect(30, 130, 235, 20));
    BB_S = makeButton(this, "BB_S", QStringLiteral("Speichern"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(52, 164, 105, 25));
    BB_A = makeButton(this, "BB_A", QStringLiteral("Abbrechen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect(163, 164, 105, 25));

    makeGroup(this, RB_K, RB_O);
    makeGroup(this, RB_E, RB_F);
    RB_K->setChecked(true);
    RB_E->setChecked(true);
    CB_L->setChecked(true);
    CB_L->setEnabled(false);
    CB_SK->setEnabled(false);
    BB_S->setDefault(true);

    connect(RB_K, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_KClick();
    });
    connect(RB_E, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_EClick();
    });
    connect(RB_F, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_FClick();
    });
    connect(RB_O, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_OClick();
    });
    connect(BB_C, &QPushButton::clicked, this, &TVX_Speichern::BB_CClick);
    connect(BB_S, &QPushButton::clicked, this, &TVX_Speichern::BB_SClick);
    connect(BB_A, &QPushButton::clicked, this, &TVX_Speichern::BB_AClick);
}

void TVX_Speichern::RB_KClick() {
    RB_E->setEnabled(true);
    RB_F->setEnabled(true);
    CB_L->setEnabled(RB_F->isChecked());
    CB_SK->setEnabled(false);
}

void TVX_Speichern::RB_EClick() {
    CB_L->setEnabled(false);
}

void TVX_Speichern::RB_FClick() {
    CB_L->setEnabled(true);
}

void TVX_Speichern::RB_OClick() {
    CB_SK->setEnabled(true);
    RB_E->setEnabled(false);
    RB_F->setEnabled(false);
    CB_L->setEnabled(false);
}

void TVX_Speichern::BB_CClick() {
    ctx_.windows.options->BB_CClick();
}

void TVX_Speichern::BB_SClick() {
    const SaveOutcome outcome = SaveFromDialog(ctx_.state, choices(), ctx_.prompter, ctx_.clock);
    // Closed in every case, also after a message or "Nein".
    hide();
    if (outcome == SaveOutcome::Saved)
        ctx_.windows.main->saveSucceeded();
}

void TVX_Speichern::BB_AClick() {
    hide();
}

SaveDialogChoices TVX_Speichern::choices() const {
    SaveDialogChoices c;
    c.asCopy = RB_K->isChecked();
    c.replaceOldCopy = RB_E->isChecked();
    c.fillGaps = CB_L->isChecked();
    c.withoutBackup = CB_SK->isChecked();
    return c;
}

void TVX_Speichern::showDialog() {
    showCentredOn(this, ctx_.windows.main);
}

void TVX_Speichern::closeEvent(QCloseEvent* event) {
    refuseWindowManagerClose(event);
}

} // namespace vexkor
