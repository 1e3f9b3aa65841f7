#include "core/prompter.h"

namespace vexkor {

QString boxTitle(BoxKind kind) {
    switch (kind) {
    case BoxKind::Error:
        return QStringLiteral("Fehler");
    case BoxKind::Warning:
        return QStringLiteral("Warnung");
    case BoxKind::Information:
        return QStringLiteral("Informationen");
    case BoxKind::Confirmation:
        return QStringLiteral("Bestätigen");
    }
    return {};
}

QString buttonText(Button button) {
    switch (button) {
    case Button::Ok:
        return QStringLiteral("OK");
    case Button::Yes:
        return QStringLiteral("Ja");
    case Button::No:
        return QStringLiteral("Nein");
    case Button::Cancel:
        return QStringLiteral("Abbrechen");
    case Button::Abort:
        return QStringLiteral("Abbruch");
    case Button::None:
        break;
    }
    return {};
}

} // namespace vexkor
